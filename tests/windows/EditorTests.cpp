#include "tests/host/HostedPlugin.h"
#include "tests/support/DifferingPixels.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <functional>

// The editor of each deliverable opens in a host window on the desktop: the plug-in puts its
// own window into the host's, at the size the host gave its editor. What it shows is read from
// the screen, and it has to show what it paints by itself: Wine has no vertical blank to pace
// repaints by.

namespace
{
// Places in the editor's layout, in background pixels (the window's width is 1024 of them).
const juce::Point<float> nextPersonButton { 793 + 14, 66 + 14 };
const juce::Rectangle<float> selectedLabel { 706, 66, 48, 28 };
const juce::Rectangle<float> display { 6, 6, 556, 439 };
constexpr unsigned int displayGround = 0x101b29;
constexpr int selectedIndex = 1;

/** Runs the host's message loop until a condition holds or a few seconds have passed. */
bool runUntil (const std::function<bool()>& condition)
{
    const auto end = juce::Time::getMillisecondCounter() + 5000;
    while (! condition() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    return condition();
}

/** What the screen shows of a rectangle of a window's client area, row by row, as 0xRRGGBB:
    read from the screen, so that nothing is asked to paint. */
std::vector<unsigned int> shownIn (HWND window, juce::Rectangle<int> area)
{
    POINT origin { area.getX(), area.getY() };
    ClientToScreen (window, &origin);

    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);
    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof (format.bmiHeader);
    format.bmiHeader.biWidth = area.getWidth();
    format.bmiHeader.biHeight = -area.getHeight(); // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    auto* bitmap = CreateDIBSection (memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);

    std::vector<unsigned int> shown;
    if (bitmap != nullptr)
    {
        auto* previous = SelectObject (memory, bitmap);
        if (BitBlt (memory, 0, 0, area.getWidth(), area.getHeight(), screen, origin.x, origin.y, SRCCOPY))
        {
            const auto* pixels = static_cast<const unsigned int*> (bits);
            for (int i = 0; i < area.getWidth() * area.getHeight(); ++i)
                shown.push_back (pixels[i] & 0xffffffu);
        }
        SelectObject (memory, previous);
        DeleteObject (bitmap);
    }
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return shown;
}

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

/** The editor open in a host window, its first picture on the screen. */
class EditorOnTheScreen : public HostedEditor
{
protected:
    void SetUp() override
    {
        juce::String error;
        plugin = host.createInstance (error);
        ASSERT_NE (plugin, nullptr) << error;
        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        ASSERT_TRUE (runUntil ([&] { return (window = pluginWindowIn ((HWND) editor->getPeer()->getNativeHandle())) != nullptr; }))
            << "the plug-in made no window";
        // The display's dark ground, near its top left corner.
        const auto ground = layoutArea ({ 18, 18, 1, 1 }).withSize (1, 1);
        ASSERT_TRUE (runUntil ([&] { return shownIn (window, ground) == std::vector<unsigned int> { displayGround }; }))
            << "no first picture";
    }

    void TearDown() override
    {
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        plugin.reset();
    }

    /** The window's size on the screen. */
    juce::Rectangle<int> clientArea() const
    {
        RECT area {};
        GetClientRect (window, &area);
        return { area.right, area.bottom };
    }

    /** A rectangle of the layout in the window's pixels. */
    juce::Rectangle<int> layoutArea (juce::Rectangle<float> layout) const
    {
        return (layout * ((float) clientArea().getWidth() / 1024.0f)).getSmallestIntegerContainer();
    }

    /** The person at the screen: the pointer moved onto a place of the layout and clicked. */
    void click (juce::Point<float> layout)
    {
        const auto place = (layout * ((float) clientArea().getWidth() / 1024.0f)).roundToInt();
        POINT at { place.x, place.y };
        ClientToScreen (window, &at);

        INPUT pointer {};
        pointer.type = INPUT_MOUSE;
        pointer.mi.dx = (LONG) std::lround (at.x * 65535.0 / (GetSystemMetrics (SM_CXSCREEN) - 1));
        pointer.mi.dy = (LONG) std::lround (at.y * 65535.0 / (GetSystemMetrics (SM_CYSCREEN) - 1));
        for (const DWORD action : { DWORD (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE), DWORD (MOUSEEVENTF_LEFTDOWN), DWORD (MOUSEEVENTF_LEFTUP) })
        {
            pointer.mi.dwFlags = action;
            SendInput (1, &pointer, sizeof (pointer));
            juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        }
    }

    /** The window's whole picture but its person display, where the selected person waves. */
    std::vector<unsigned int> shownAroundTheDisplay() const
    {
        const auto area = clientArea();
        auto shown = shownIn (window, area);
        if (shown.empty())
            return shown;

        const auto moving = layoutArea (display.expanded (2)).getIntersection (area);
        for (int y = moving.getY(); y < moving.getBottom(); ++y)
            for (int x = moving.getX(); x < moving.getRight(); ++x)
                shown[(size_t) (y * area.getWidth() + x)] = 0;
        return shown;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    HWND window = nullptr;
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

TEST_P (EditorOnTheScreen, AClickShowsWithoutTheHostForcingARedraw)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    const auto selected = plugin->getParameters()[selectedIndex]->getValue();
    const auto labelBefore = shownIn (window, layoutArea (selectedLabel));

    click (nextPersonButton);
    ASSERT_TRUE (runUntil ([&] { return plugin->getParameters()[selectedIndex]->getValue() != selected; }))
        << "the click did not select the next person";
    EXPECT_TRUE (runUntil ([&] { return differing (labelBefore, shownIn (window, layoutArea (selectedLabel))) > 0; }))
        << "the new selection is not on the screen";
}

TEST_P (EditorOnTheScreen, AResizedEditorShowsOneCleanPicture)
{
    // Grown step by step, as a drag of its corner does, to its largest size.
    for (int height = 474; height <= 712; height += 17)
    {
        ASSERT_TRUE (restoreStateWithHeight (*plugin, height));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }
    ASSERT_TRUE (restoreStateWithHeight (*plugin, 712));
    ASSERT_TRUE (runUntil ([&] { return clientArea() == juce::Rectangle<int> (1024, 712); }))
        << clientArea().toString();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    // What it shows by itself against what it shows once the host has it all painted again.
    const auto shown = shownAroundTheDisplay();
    RedrawWindow (window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    EXPECT_EQ (differing (shown, shownAroundTheDisplay()), 0u) << "pixels of other sizes left on the screen";
}

std::string deliverableLabel (const ::testing::TestParamInfo<Deliverable>& test)
{
    return test.param.label;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, HostedEditor, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
INSTANTIATE_TEST_SUITE_P (Deliverables, EditorOnTheScreen, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
} // namespace
