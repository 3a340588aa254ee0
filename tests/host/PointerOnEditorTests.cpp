#include "HostedPlugin.h"
#include "XTestScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
        juce::String error;
        plugin = host.createInstance (error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->prepareToPlay (48000.0, 512);

        openEditor();
        ASSERT_NE (editor, nullptr);
        ASSERT_TRUE (runUntil ([&] { return editor->isShowing() && editor->getWidth() == 681; }));

        // The plug-in's own window is on the screen once its display's dark ground shows.
        const auto ground = onScreen (display.getTopLeft() + juce::Point<float> (12, 12));
        ASSERT_TRUE (runUntil ([&] { return screen.colourAt (ground.x, ground.y) == displayGround; }))
            << std::hex << screen.colourAt (ground.x, ground.y);
        settle (100);
    }

    void TearDown() override
    {
        editor.reset();
        settle (50);
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    /** The editor in a window of the host's on the screen. */
    void openEditor()
    {
        editor.reset (plugin->createEditorIfNeeded());
        if (editor == nullptr)
            return;
        editor->setTopLeftPosition (40, 30);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    /** Runs the host: its message loop, and a silent block now and then as its audio. */
    void runHostFor (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
        juce::AudioBuffer<float> silence (2, 512);
        silence.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (silence, midi);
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

    /** A place of the layout on the screen, the layout lying in an area of the window (the
        whole window when it has the layout's shape). */
    juce::Point<int> onScreen (juce::Point<float> layout, juce::Rectangle<int> area) const
    {
        return editor->getScreenPosition() + area.getPosition() + (layout * ((float) area.getWidth() / 1024.0f)).roundToInt();
    }

    juce::Point<int> onScreen (juce::Point<float> layout) const { return onScreen (layout, editor->getLocalBounds()); }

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
    std::unique_ptr<juce::AudioPluginInstance> plugin;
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

        const auto inDisplay = onScreen (display.getTopLeft() + juce::Point<float> (12, 12), area);
        EXPECT_TRUE (runUntil ([&] { return screen.colourAt (inDisplay.x, inDisplay.y) == displayGround; }))
            << std::hex << screen.colourAt (inDisplay.x, inDisplay.y);

        const auto persons = countOf (hostValue (populationIndex));
        click (onScreen (addPersonButton, area));
        EXPECT_TRUE (runUntil ([&] { return countOf (hostValue (populationIndex)) == persons + 1; }))
            << persons << " -> " << countOf (hostValue (populationIndex));
    }

    // What the window keeps for its next opening is the layout's height, at the layout's shape.
    editor.reset();
    settle (50);
    openEditor();
    EXPECT_TRUE (runUntil ([&] { return editor->getWidth() == 700 && editor->getHeight() == 487; }))
        << editor->getWidth() << " x " << editor->getHeight();
}

std::string deliverableLabel (const ::testing::TestParamInfo<Deliverable>& info)
{
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, PointerOnHostedEditor, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
} // namespace
