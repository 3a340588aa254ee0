#include "HostedPlugin.h"
#include "XTestScreen.h"
#include "tests/support/DifferingPixels.h"

#include <gtest/gtest.h>

#include <functional>

// Each built deliverable's editor in a host's window, used with the display server's own
// mouse: the server sends the plug-in's window the events a person's clicks and drags make.
// What changed is read from the host's side: its program and its parameters.

namespace
{
// Host parameter indexes (creation order) and a person's parameters within its eight.
constexpr int populationIndex = 0;
constexpr int selectedIndex = 1;
constexpr int wetIndex = 2;
constexpr int firstPersonIndex = 16;
constexpr int pitchShiftOffset = 0;
constexpr int panOffset = 6;

// Places in the editor's layout, in background pixels (the window's width is 1024 of them).
const juce::Point<float> nextProgramButton { 122 + 14, 666 + 14 };
const juce::Point<float> addPersonButton { 104 + 14, 488 + 14 };
const juce::Point<float> wetKnob { 942.5f + 26.5f, 526.5f + 26.5f };
const juce::Point<float> nextPersonButton { 793 + 14, 66 + 14 };
const juce::Rectangle<float> selectedLabel { 706, 66, 48, 28 };
const juce::Rectangle<float> display { 6, 6, 556, 439 };
constexpr unsigned int displayGround = 0x101b29;

int countOf (float normalised)
{
    return juce::roundToInt (normalised * 60.0f);
}

class PointerOnHostedEditor : public ::testing::TestWithParam<Deliverable>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (screen.isAvailable()) << "no display with the XTest extension";
        ASSERT_NE (host.getDescription(), nullptr) << "nothing found at " << GetParam().path;
        openOnScreen (plugin, editor, { 40, 30 });
        if (! HasFatalFailure())
            settle (100);
    }

    /** A new instance, prepared, its editor open with its top left at a place of the screen. */
    void openOnScreen (std::unique_ptr<juce::AudioPluginInstance>& instance,
                       std::unique_ptr<juce::AudioProcessorEditor>& view, juce::Point<int> topLeft)
    {
        juce::String error;
        instance = host.createInstance (error);
        ASSERT_NE (instance, nullptr) << error;
        instance->prepareToPlay (48000.0, 512);

        view.reset (instance->createEditorIfNeeded());
        ASSERT_NE (view, nullptr);
        view->setTopLeftPosition (topLeft);
        view->addToDesktop (0);
        view->setVisible (true);
        ASSERT_TRUE (runUntil ([&] { return view->isShowing() && view->getWidth() == 681; }));

        // The plug-in's own window is on the screen once its display's dark ground shows.
        const auto ground = onScreen (display.getTopLeft() + juce::Point<float> (12, 12), *view);
        ASSERT_TRUE (runUntil ([&] { return screen.colourAt (ground.x, ground.y) == displayGround; }))
            << std::hex << screen.colourAt (ground.x, ground.y);
    }

    void TearDown() override
    {
        editor.reset();
        settle (50);
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    /** Runs the host: its message loop, and a silent block now and then as each instance's audio. */
    void runHostFor (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        juce::AudioBuffer<float> silence (2, 512);
        juce::MidiBuffer midi;
        for (auto* instance : { plugin.get(), secondPlugin.get() })
        {
            silence.clear();
            if (instance != nullptr)
                instance->processBlock (silence, midi);
        }
    }

    void settle (int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 10)
            runHostFor (10);
    }

    bool runUntil (const std::function<bool()>& condition)
    {
        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (! condition() && juce::Time::getMillisecondCounter() < end)
            runHostFor (10);
        return condition();
    }

    /** A place of the layout on the screen, in the editor or in another. */
    juce::Point<int> onScreen (juce::Point<float> layout) const { return onScreen (layout, *editor); }

    static juce::Point<int> onScreen (juce::Point<float> layout, const juce::Component& on)
    {
        return on.getScreenPosition() + (layout * ((float) on.getWidth() / 1024.0f)).roundToInt();
    }

    void click (juce::Point<int> at)
    {
        screen.moveTo (at.x, at.y);
        settle (100);
        screen.pressLeftButton();
        settle (100);
        screen.releaseLeftButton();
        settle (100);
    }

    void drag (juce::Point<int> from, juce::Point<int> by)
    {
        screen.moveTo (from.x, from.y);
        settle (100);
        screen.pressLeftButton();
        settle (100);
        for (int step = 1; step <= 10; ++step)
        {
            const auto at = from + by * step / 10;
            screen.moveTo (at.x, at.y);
            settle (30);
        }
        screen.releaseLeftButton();
        settle (100);
    }

    float hostValue (int index) const { return plugin->getParameters()[index]->getValue(); }

    /** A place in the display where no person stands: a press there picks no one, and the drag
        that follows moves the selected person. */
    juce::Point<float> emptyGroundInDisplay() const
    {
        const auto population = countOf (hostValue (populationIndex));
        for (float y = 0.1f; y < 1.0f; y += 0.1f)
            for (float x = 0.1f; x < 1.0f; x += 0.1f)
            {
                bool clear = true;
                for (int person = 0; person < population && clear; ++person)
                {
                    const auto px = hostValue (firstPersonIndex + 8 * person + panOffset);
                    const auto py = hostValue (firstPersonIndex + 8 * person + pitchShiftOffset);
                    clear = std::abs (px - x) > 0.15f || std::abs (py - y) > 0.15f;
                }
                if (clear)
                    return { display.getX() + x * display.getWidth(), display.getY() + (1.0f - y) * display.getHeight() };
            }
        return {};
    }

    XTestScreen screen;
    HostedPlugin host { GetParam() };
    std::unique_ptr<juce::AudioPluginInstance> plugin, secondPlugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

TEST_P (PointerOnHostedEditor, ClicksAndDragsChangeTheProgramAndParametersTheHostSees)
{
    ASSERT_EQ (plugin->getCurrentProgram(), 0);
    ASSERT_EQ (countOf (hostValue (populationIndex)), 50);

    // A fresh instance has no edits: the next program loads without a question.
    click (onScreen (nextProgramButton));
    EXPECT_TRUE (runUntil ([&] { return plugin->getCurrentProgram() == 1; })) << plugin->getCurrentProgram();
    EXPECT_TRUE (runUntil ([&] { return countOf (hostValue (populationIndex)) == 32; })) << "Thronged Hall's persons";

    click (onScreen (addPersonButton));
    EXPECT_TRUE (runUntil ([&] { return countOf (hostValue (populationIndex)) == 33; }))
        << countOf (hostValue (populationIndex));

    // The output's wet knob, dragged up (down when it stands high).
    const auto wetBefore = hostValue (wetIndex);
    const auto up = wetBefore < 0.5f;
    drag (onScreen (wetKnob), { 0, up ? -60 : 60 });
    EXPECT_TRUE (runUntil ([&] { return up ? hostValue (wetIndex) > wetBefore + 0.05f : hostValue (wetIndex) < wetBefore - 0.05f; }))
        << wetBefore << " -> " << hostValue (wetIndex);

    // The selected person dragged across the display (pan across, shift up or down), towards
    // its middle, from where no one stands.
    const auto selected = countOf (hostValue (selectedIndex));
    const auto panIndex = firstPersonIndex + 8 * selected + panOffset;
    const auto shiftIndex = firstPersonIndex + 8 * selected + pitchShiftOffset;
    const auto panBefore = hostValue (panIndex);
    const auto shiftBefore = hostValue (shiftIndex);
    const auto right = panBefore < 0.5f;
    const auto upwards = shiftBefore < 0.5f;
    const auto ground = emptyGroundInDisplay();
    ASSERT_FALSE (ground.isOrigin()) << "no free place in the display";
    drag (onScreen (ground), { right ? 30 : -30, upwards ? -25 : 25 });

    const auto movedBy = [&] (int index, float before, bool increase)
    { return increase ? hostValue (index) > before + 0.03f : hostValue (index) < before - 0.03f; };
    EXPECT_TRUE (runUntil ([&] { return movedBy (panIndex, panBefore, right) && movedBy (shiftIndex, shiftBefore, upwards); }))
        << "pan " << panBefore << " -> " << hostValue (panIndex) << ", shift " << shiftBefore << " -> "
        << hostValue (shiftIndex);
    EXPECT_EQ (countOf (hostValue (selectedIndex)), selected);
}

//==============================================================================
/** A second instance of the VST3 in the same host, both editors open one above the other.
    JUCE's VST3 hosting hands every view the same run loop, as hosts built on the framework do. */
class TwoEditorsInOneHost : public PointerOnHostedEditor
{
protected:
    void SetUp() override
    {
        PointerOnHostedEditor::SetUp();
        if (HasFatalFailure())
            return;
        openOnScreen (secondPlugin, secondEditor, { 40, 530 });
        if (! HasFatalFailure())
            settle (500);
    }

    void TearDown() override
    {
        secondEditor.reset();
        settle (50);
        if (secondPlugin != nullptr)
            secondPlugin->releaseResources();
        secondPlugin.reset();
        PointerOnHostedEditor::TearDown();
    }

    /** What an editor shows of a rectangle of its layout. */
    std::vector<unsigned int> shownIn (const juce::Component& on, juce::Rectangle<float> layout)
    {
        const auto topLeft = onScreen (layout.getTopLeft(), on);
        const auto size = onScreen (layout.getBottomRight(), on) - topLeft;
        return screen.coloursIn (topLeft.x, topLeft.y, size.x, size.y);
    }

    /** What an editor shows outside its person display, where nothing moves by itself. */
    std::vector<unsigned int> shownAroundTheDisplay (const juce::Component& on)
    {
        const auto width = on.getWidth();
        const auto topLeft = on.getScreenPosition();
        auto shown = screen.coloursIn (topLeft.x, topLeft.y, width, on.getHeight());
        if (shown.empty())
            return shown;
        const auto moving = (display.expanded (2) * ((float) width / 1024.0f)).getSmallestIntegerContainer();
        for (int y = moving.getY(); y < moving.getBottom(); ++y)
            for (int x = moving.getX(); x < moving.getRight(); ++x)
                shown[(size_t) (y * width + x)] = 0;
        return shown;
    }

    /** Closes one editor; the other one has to look as it did, wave its selected person and take
        a click on its next-person arrow, which the host and the screen both show. */
    void closeOneAndUseTheOther (std::unique_ptr<juce::AudioProcessorEditor>& closing,
                                 const juce::AudioProcessorEditor& survivor, juce::AudioPluginInstance& survivorPlugin)
    {
        const auto lookBefore = shownAroundTheDisplay (survivor);
        closing.reset();
        settle (1000);
        EXPECT_EQ (differing (lookBefore, shownAroundTheDisplay (survivor)), 0u) << "pixels restyled or gone";

        // Its selected person waves, a picture every tenth of a second.
        const auto figureBefore = shownIn (survivor, display);
        EXPECT_TRUE (runUntil ([&] { return differing (figureBefore, shownIn (survivor, display)) > 0; }))
            << "the display no longer moves";

        const auto selected = survivorPlugin.getParameters()[selectedIndex]->getValue();
        const auto labelBefore = shownIn (survivor, selectedLabel);
        click (onScreen (nextPersonButton, survivor));
        EXPECT_TRUE (runUntil ([&] { return survivorPlugin.getParameters()[selectedIndex]->getValue() != selected; }))
            << "the click did not select the next person";
        EXPECT_TRUE (runUntil ([&] { return differing (labelBefore, shownIn (survivor, selectedLabel)) > 0; }))
            << "the new selection is not on the screen";
    }

    std::unique_ptr<juce::AudioProcessorEditor> secondEditor;
};

TEST_P (TwoEditorsInOneHost, ClosingTheFirstLeavesTheSecondWorkingInItsOwnLook)
{
    closeOneAndUseTheOther (editor, *secondEditor, *secondPlugin);
}

TEST_P (TwoEditorsInOneHost, ClosingTheSecondLeavesTheFirstWorkingInItsOwnLook)
{
    closeOneAndUseTheOther (secondEditor, *editor, *plugin);
}

std::string deliverableLabel (const ::testing::TestParamInfo<Deliverable>& info)
{
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, PointerOnHostedEditor, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
INSTANTIATE_TEST_SUITE_P (Deliverables, TwoEditorsInOneHost, ::testing::ValuesIn (builtDeliverablesIn ("VST3")), deliverableLabel);
} // namespace
