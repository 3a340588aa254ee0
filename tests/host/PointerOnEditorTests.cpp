#include "CloseHostedEditor.h"
#include "HostedPlugin.h"
#include "XTestScreen.h"
#include "tests/support/DifferingPixels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <vector>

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
constexpr unsigned int boxGround = 0x1e334c;

int countOf (float normalised)
{
    return juce::roundToInt (normalised * 60.0f);
}

/** A message box of the plug-in as the screen shows it: the area of its ground and the
    middles of its buttons' texts, from left to right. */
struct BoxOnScreen
{
    juce::Rectangle<int> bounds;
    std::vector<juce::Point<int>> buttons;
};

bool isBright (unsigned int colour)
{
    return ((colour >> 16) & 0xff) > 180 && ((colour >> 8) & 0xff) > 180 && (colour & 0xff) > 180;
}

std::optional<BoxOnScreen> findBox (XTestScreen& screen)
{
    const auto shot = screen.capture();
    BoxOnScreen box;
    int groundPixels = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.at (x, y) == boxGround)
            {
                box.bounds = groundPixels++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : box.bounds.getUnion ({ x, y, 1, 1 });
            }
    if (groundPixels < 10000)
        return {};

    // The buttons' texts stand in its last rows, apart by more than the gaps between words.
    const auto strip = box.bounds.withTop (box.bounds.getBottom() - 60);
    int first = -1, last = -1, top = strip.getBottom(), bottom = strip.getY();
    const auto endButton = [&]
    {
        if (first >= 0)
            box.buttons.push_back ({ (first + last) / 2, (top + bottom) / 2 });
        first = -1;
        top = strip.getBottom();
        bottom = strip.getY();
    };
    for (int x = strip.getX(); x < strip.getRight(); ++x)
    {
        bool ink = false;
        for (int y = strip.getY(); y < strip.getBottom(); ++y)
            if (isBright (shot.at (x, y)))
            {
                ink = true;
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }
        if (ink)
        {
            if (first >= 0 && x - last > 20)
                endButton();
            if (first < 0)
                first = x;
            last = x;
        }
    }
    endButton();
    return box;
}

/** The host's own interface at work: a 50 ms timer of the host's, and the longest it waited. */
struct HostTimer : private juce::Timer
{
    HostTimer() { startTimer (50); }
    ~HostTimer() override { stopTimer(); }

    void restart()
    {
        ticks = 0;
        longestGap = 0;
        lastTick = juce::Time::getMillisecondCounter();
    }

    juce::uint32 sinceLastTick() const { return juce::Time::getMillisecondCounter() - lastTick; }
    juce::uint32 longestGapUntilNow() const { return juce::jmax (longestGap, sinceLastTick()); }

    int ticks = 0;

private:
    void timerCallback() override
    {
        const auto now = juce::Time::getMillisecondCounter();
        longestGap = juce::jmax (longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
    }

    std::atomic<juce::uint32> lastTick { juce::Time::getMillisecondCounter() };
    juce::uint32 longestGap = 0;
};

/** Answers "NO", from a thread of its own, on a box of the plug-in while the host's timer has
    not run for longer than a person would wait: a box that holds the host's message loop in
    a loop of its own can be answered by nothing else. Records where the boxes it answered
    stood. */
class BoxWatch : private juce::Thread
{
public:
    explicit BoxWatch (const HostTimer& timerOfTheHost) : juce::Thread ("box watch"), hostTimer (timerOfTheHost)
    {
        startThread();
    }

    ~BoxWatch() override { stopThread (5000); }

    static constexpr int patienceMilliseconds = 3000;

    std::vector<juce::Rectangle<int>> answered() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return answeredBoxes;
    }

private:
    void run() override
    {
        XTestScreen screen;
        while (! threadShouldExit())
        {
            if (hostTimer.sinceLastTick() > (juce::uint32) patienceMilliseconds)
            {
                const auto box = findBox (screen);
                if (box.has_value() && ! box->buttons.empty())
                {
                    const auto no = box->buttons.back();
                    screen.moveTo (no.x, no.y);
                    wait (100);
                    screen.pressLeftButton();
                    wait (100);
                    screen.releaseLeftButton();
                    const std::lock_guard<std::mutex> lock (mutex);
                    answeredBoxes.push_back (box->bounds);
                }
            }
            wait (100);
        }
    }

    const HostTimer& hostTimer;
    mutable std::mutex mutex;
    std::vector<juce::Rectangle<int>> answeredBoxes;
};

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

        openEditor (*instance, view, topLeft);
        ASSERT_NE (view, nullptr);
        ASSERT_TRUE (runUntil ([&] { return view->isShowing() && view->getWidth() == 681; }));

        // The plug-in's own window is on the screen once its display's dark ground shows.
        const auto ground = onScreen (display.getTopLeft() + juce::Point<float> (12, 12), *view);
        ASSERT_TRUE (runUntil ([&] { return screen.colourAt (ground.x, ground.y) == displayGround; }))
            << std::hex << screen.colourAt (ground.x, ground.y);
    }

    void TearDown() override
    {
        closeHostedEditor (editor);
        settle (50);
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    /** An instance's editor in a window of the host's on the screen. */
    static void openEditor (juce::AudioPluginInstance& instance, std::unique_ptr<juce::AudioProcessorEditor>& view,
                            juce::Point<int> topLeft)
    {
        view.reset (instance.createEditorIfNeeded());
        if (view == nullptr)
            return;
        view->setTopLeftPosition (topLeft);
        view->addToDesktop (0);
        view->setVisible (true);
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
        return onScreen (layout, on, on.getLocalBounds());
    }

    /** The same where the layout lies in an area of the window (the whole window when it has the
        layout's shape). */
    static juce::Point<int> onScreen (juce::Point<float> layout, const juce::Component& on, juce::Rectangle<int> area)
    {
        return on.getScreenPosition() + area.getPosition() + (layout * ((float) area.getWidth() / 1024.0f)).roundToInt();
    }

    bool isVst3() const { return juce::String (GetParam().formatName) == "VST3"; }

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

    /** Moves the wet knob: an edit that a program change would discard. */
    void editWet()
    {
        const auto before = hostValue (wetIndex);
        const auto up = before < 0.5f;
        drag (onScreen (wetKnob), { 0, up ? -60 : 60 });
        ASSERT_TRUE (runUntil ([&] { return std::abs (hostValue (wetIndex) - before) > 0.05f; }));
    }

    /** Clicks the next-program button after an edit and waits for the question. */
    std::optional<BoxOnScreen> askForTheNextProgram()
    {
        click (onScreen (nextProgramButton));
        std::optional<BoxOnScreen> box;
        runUntil ([&] { return (box = findBox (screen)).has_value() && box->buttons.size() == 3; });
        return box;
    }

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

// A host may size its window to any shape. The VST 2 plug-in's window takes it as it is, and the
// layout keeps its shape inside, centred, with the ground around it; the VST3 view is asked
// first and gives the host the layout's shape. Either way each control is where it is drawn.
TEST_P (PointerOnHostedEditor, InAWindowOfAnotherShapeTheControlsStayOnTheirFields)
{
    const struct
    {
        juce::Point<int> asked;
        juce::Rectangle<int> area; // where the layout lies in a window of the asked size
        juce::Point<int> ground;   // a place of that window outside it
    } shapes[] = {
        { { 1000, 500 }, { 140, 0, 719, 500 }, { 70, 250 } },
        { { 700, 700 }, { 0, 106, 700, 487 }, { 350, 50 } },
    };
    constexpr unsigned int groundColour = 0x0c1117;

    // Within a pixel of 1024 : 712.
    const auto hasLayoutShape = [this]
    { return std::abs (editor->getWidth() * 712 - editor->getHeight() * 1024) < 1024; };

    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (::testing::Message() << shape.asked.x << " x " << shape.asked.y);
        editor->setSize (shape.asked.x, shape.asked.y);

        juce::Rectangle<int> area;
        if (isVst3())
        {
            ASSERT_TRUE (runUntil (hasLayoutShape)) << editor->getWidth() << " x " << editor->getHeight();
            EXPECT_EQ (editor->getHeight(), shape.area.getHeight());
            area = editor->getLocalBounds();
        }
        else
        {
            // The plug-in's window has taken the host's once the ground shows beside the layout.
            const auto ground = editor->getScreenPosition() + shape.ground;
            EXPECT_TRUE (runUntil ([&] { return screen.colourAt (ground.x, ground.y) == groundColour; }))
                << std::hex << screen.colourAt (ground.x, ground.y);
            EXPECT_EQ (editor->getBounds().getWidth(), shape.asked.x);
            area = shape.area;
        }

        const auto inDisplay = onScreen (display.getTopLeft() + juce::Point<float> (12, 12), *editor, area);
        EXPECT_TRUE (runUntil ([&] { return screen.colourAt (inDisplay.x, inDisplay.y) == displayGround; }))
            << std::hex << screen.colourAt (inDisplay.x, inDisplay.y);

        const auto persons = countOf (hostValue (populationIndex));
        click (onScreen (addPersonButton, *editor, area));
        EXPECT_TRUE (runUntil ([&] { return countOf (hostValue (populationIndex)) == persons + 1; }))
            << persons << " -> " << countOf (hostValue (populationIndex));
    }

    // What the window keeps for its next opening is the layout's height, at the layout's shape.
    closeHostedEditor (editor);
    settle (50);
    openEditor (*plugin, editor, { 40, 30 });
    EXPECT_TRUE (runUntil ([&] { return editor->getWidth() == 700 && editor->getHeight() == 487; }))
        << editor->getWidth() << " x " << editor->getHeight();
}

TEST_P (PointerOnHostedEditor, TheQuestionBeforeAProgramChangeSitsOverTheEditorWhileTheHostRuns)
{
    HostTimer hostTimer;
    const BoxWatch watch { hostTimer };
    ASSERT_FALSE (findBox (screen).has_value()) << "the editor shows no box's ground of its own";
    ASSERT_NO_FATAL_FAILURE (editWet());
    const auto editedWet = hostValue (wetIndex);

    hostTimer.restart();
    auto box = askForTheNextProgram();
    const auto answeredByTheWatch = watch.answered();
    ASSERT_TRUE (box.has_value()) << "no box up after the click; the host's timer waited "
                                  << hostTimer.longestGapUntilNow() << " ms; boxes answered by the watch: "
                                  << answeredByTheWatch.size()
                                  << (answeredByTheWatch.empty() ? "" : ", the first at " + answeredByTheWatch[0].toString());

    // Over the editor: the box's middle is the editor's.
    const auto editorCentre = editor->getScreenBounds().getCentre();
    EXPECT_NEAR (box->bounds.getCentreX(), editorCentre.x, 2) << box->bounds.toString();
    EXPECT_NEAR (box->bounds.getCentreY(), editorCentre.y, 2) << box->bounds.toString();

    // While it waits, the host runs (its timer goes on ticking, where a modal box's own loop
    // stopped it until the watch answered) and the program waits for the answer.
    hostTimer.restart();
    settle (1000);
    EXPECT_GE (hostTimer.ticks, 5);
    EXPECT_TRUE (watch.answered().empty()) << "the host's timer stopped while the box was up";
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    std::cout << "[ question ] " << GetParam().label << ": the box's middle " << box->bounds.getCentre().toString()
              << ", the editor's " << editorCentre.toString() << "; the host's 50 ms timer waited at most "
              << hostTimer.longestGapUntilNow() << " ms\n";

    // "NO" keeps the edit; asked again, "YES" changes the program.
    click (box->buttons.back());
    EXPECT_TRUE (runUntil ([&] { return ! findBox (screen).has_value(); })) << "the box went";
    settle (300);
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    EXPECT_EQ (hostValue (wetIndex), editedWet);

    box = askForTheNextProgram();
    ASSERT_TRUE (box.has_value());
    click (box->buttons.front());
    EXPECT_TRUE (runUntil ([&] { return plugin->getCurrentProgram() == 1; })) << plugin->getCurrentProgram();
    EXPECT_TRUE (runUntil ([&] { return ! findBox (screen).has_value(); })) << "the box went";
    EXPECT_TRUE (watch.answered().empty());
}

TEST_P (PointerOnHostedEditor, TheEscapeKeyAnswersTheQuestionNo)
{
    const HostTimer hostTimer;
    const BoxWatch watch { hostTimer };
    ASSERT_NO_FATAL_FAILURE (editWet());
    const auto editedWet = hostValue (wetIndex);
    const auto box = askForTheNextProgram();
    ASSERT_TRUE (box.has_value());

    // The box takes the keyboard as it comes up: the key goes to it with no click first. On a
    // busy machine the box can show before the display server has moved the focus to it.
    const auto centre = box->bounds.getCentre();
    ASSERT_TRUE (runUntil ([&] { return screen.focusIsAt (centre.x, centre.y); })) << "the box never took the keyboard";
    screen.tapEscapeKey();
    EXPECT_TRUE (runUntil ([&] { return ! findBox (screen).has_value(); })) << "the box went";
    settle (300);
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    EXPECT_EQ (hostValue (wetIndex), editedWet);
    EXPECT_TRUE (watch.answered().empty());
}

TEST_P (PointerOnHostedEditor, TheQuestionGoesWithTheEditor)
{
    const HostTimer hostTimer;
    const BoxWatch watch { hostTimer };
    ASSERT_NO_FATAL_FAILURE (editWet());
    ASSERT_TRUE (askForTheNextProgram().has_value());

    closeHostedEditor (editor);
    settle (300);
    EXPECT_FALSE (findBox (screen).has_value());
    EXPECT_EQ (plugin->getCurrentProgram(), 0);
    EXPECT_TRUE (watch.answered().empty());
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
        closeHostedEditor (secondEditor);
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
        closeHostedEditor (closing);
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
