#include "tests/host/HostedPlugin.h"

#include <gtest/gtest.h>

#include <windows.h>

// The editor of each deliverable opens in a host window on the desktop: the plug-in puts its
// own window into the host's, at the size the host gave its editor.

namespace
{
/** The first window inside `parent` of a window class that another module registered: the
    plug-in's own window (the host's windows are all of this program's classes). */
HWND pluginWindowIn (HWND parent)
{
    HWND found = nullptr;
    EnumChildWindows (parent, [] (HWND window, LPARAM result) -> BOOL {
        if ((HMODULE) GetClassLongPtrW (window, GCLP_HMODULE) == GetModuleHandleW (nullptr))
            return TRUE;
        *reinterpret_cast<HWND*> (result) = window;
        return FALSE;
    }, reinterpret_cast<LPARAM> (&found));
    return found;
}

class HostedEditor : public ::testing::TestWithParam<Deliverable>
{
protected:
    HostedPlugin host { GetParam() };
};

TEST_P (HostedEditor, OpensInsideTheHostsWindow)
{
    juce::String error;
    auto plugin = host.createInstance (error);
    ASSERT_NE (plugin, nullptr) << error;
    ASSERT_TRUE (plugin->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    ASSERT_TRUE (editor->isShowing());
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    const auto pluginWindow = pluginWindowIn ((HWND) peer->getNativeHandle());
    ASSERT_NE (pluginWindow, nullptr) << "the plug-in made no window";
    EXPECT_TRUE (IsWindowVisible (pluginWindow));

    RECT area {};
    ASSERT_TRUE (GetClientRect (pluginWindow, &area));
    EXPECT_GT (area.right, 100);
    EXPECT_GT (area.bottom, 100);
    EXPECT_EQ (juce::Rectangle<int> (area.right, area.bottom), editor->getLocalBounds() * peer->getPlatformScaleFactor());
    std::cout << "[ editor   ] " << GetParam().label << ": " << area.right << " x " << area.bottom << "\n";

    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

std::string deliverableLabel (const ::testing::TestParamInfo<Deliverable>& test)
{
    return test.param.label;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, HostedEditor, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
} // namespace
