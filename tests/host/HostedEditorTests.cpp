#include "CloseHostedEditor.h"
#include "HostedPlugin.h"

#include <gtest/gtest.h>

#include <functional>

// The editor of each built deliverable, opened the way a host opens it: in a window of the
// host's own, on the screen (a display server is needed). It opens at its default size,
// follows a restored state's stored height within its limits, and closes.

namespace
{
/** Runs the message loop until a condition holds or a few seconds have passed. */
bool runUntil (const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return condition();
}

class HostedEditor : public ::testing::TestWithParam<Deliverable>
{
protected:
    void SetUp() override
    {
        ASSERT_NE (host.getDescription(), nullptr) << "nothing found at " << GetParam().path;
        juce::String error;
        plugin = host.createInstance (error);
        ASSERT_NE (plugin, nullptr) << error;
    }

    void TearDown() override
    {
        close();
        plugin.reset();
    }

    /** Opens the editor in a window of its own on the screen. */
    juce::AudioProcessorEditor* open()
    {
        editor.reset (plugin->createEditorIfNeeded());
        if (editor != nullptr)
        {
            editor->addToDesktop (juce::ComponentPeer::windowIsResizable);
            editor->setVisible (true);
        }
        return editor.get();
    }

    void close()
    {
        closeHostedEditor (editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    /** Restores a state with a stored editor height, as a host reloading a project does. */
    void restoreStateWithHeight (int uiHeight)
    {
        ASSERT_TRUE (::restoreStateWithHeight (*plugin, uiHeight));
    }

    bool hasSize (int width, int height)
    {
        return runUntil ([&] { return editor->getWidth() == width && editor->getHeight() == height; });
    }

    HostedPlugin host { GetParam() };
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

TEST_P (HostedEditor, OpensAtItsDefaultSize)
{
    ASSERT_TRUE (plugin->hasEditor());
    ASSERT_NE (open(), nullptr);
    EXPECT_TRUE (hasSize (681, 474)) << editor->getWidth() << " x " << editor->getHeight();
}

TEST_P (HostedEditor, TakesARestoredHeightWithinItsLimits)
{
    ASSERT_NE (open(), nullptr);
    ASSERT_TRUE (hasSize (681, 474));

    const struct
    {
        int uiHeight, width, height;
    } cases[] = { { 712, 1024, 712 }, { 356, 512, 356 }, { 20000, 1024, 712 }, { 150, 512, 356 }, { 600, 862, 600 } };

    for (const auto& c : cases)
    {
        restoreStateWithHeight (c.uiHeight);
        EXPECT_TRUE (hasSize (c.width, c.height))
            << "stored " << c.uiHeight << ": " << editor->getWidth() << " x " << editor->getHeight();
    }
}

// A VST3 host asks the view before it sizes its window, and the view keeps within its limits;
// a VST 2 plug-in's window takes whatever size its host gives it (host.PointerOnTheEditor).
class HostResizedEditor : public HostedEditor
{
};

TEST_P (HostResizedEditor, StaysWithinTheLimitsAndOpensAgainAtTheLastSize)
{
    ASSERT_NE (open(), nullptr);
    ASSERT_TRUE (hasSize (681, 474));

    editor->setSize (5000, 5000);
    EXPECT_TRUE (hasSize (1024, 712)) << editor->getWidth() << " x " << editor->getHeight();

    editor->setSize (10, 10);
    EXPECT_TRUE (hasSize (512, 356)) << editor->getWidth() << " x " << editor->getHeight();

    close();
    ASSERT_NE (open(), nullptr);
    EXPECT_TRUE (hasSize (512, 356)) << editor->getWidth() << " x " << editor->getHeight();
}

TEST_P (HostedEditor, ClosesAndOpensAgainAtTheSizeItWasLeftAt)
{
    ASSERT_NE (open(), nullptr);
    ASSERT_TRUE (hasSize (681, 474));
    restoreStateWithHeight (600);
    ASSERT_TRUE (hasSize (862, 600));
    close();

    ASSERT_NE (open(), nullptr);
    EXPECT_TRUE (hasSize (862, 600)) << editor->getWidth() << " x " << editor->getHeight();
    close();

    // A block still runs with the editor gone.
    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    plugin->releaseResources();
}

std::string deliverableLabel (const ::testing::TestParamInfo<Deliverable>& info)
{
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, HostedEditor, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
INSTANTIATE_TEST_SUITE_P (Deliverables, HostResizedEditor, ::testing::ValuesIn (builtDeliverablesIn ("VST3")), deliverableLabel);
} // namespace
