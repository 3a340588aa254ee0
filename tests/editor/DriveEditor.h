#pragma once

#include "OpenEditor.h"

#include <memory>

// Driving an open editor as a user does, through its controls and the message loop.

/** Runs the message loop until everything posted so far, and what that posted in turn, has
    been handled: the controls' asynchronous notifications, clicks and the editor's re-lays. */
inline void handlePostedMessages (int rounds = 3)
{
    for (int round = 0; round < rounds; ++round)
    {
        auto done = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([done] { *done = true; });

        const auto end = juce::Time::getMillisecondCounter() + 5000;
        while (! *done && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }
}

/** A click as the button gets it from the mouse: posted, then handled by the message loop. */
inline void click (juce::Button& button)
{
    button.triggerClick();
    handlePostedMessages();
}

/** Types text into a label's editor and finishes the edit, as a user pressing return does. */
inline void typeInto (juce::Label& label, const juce::String& text)
{
    label.showEditor();
    if (auto* textEditor = label.getCurrentTextEditor())
        textEditor->setText (text, true);
    label.hideEditor (false);
}

/** Where the display places a person's icon from its parameters. */
inline juce::Rectangle<int> expectedIconBounds (VelmoraAudioProcessorEditor& editor, int person)
{
    const auto& display = *editor.personDisplay;
    const auto position = editor.audioProcessor.getPersonXY (person);
    const auto cx = position.x * (float) display.getWidth();
    const auto cy = (1.0f - position.y) * (float) display.getHeight();
    return { (int) (cx - (float) (display.zombieWidth / 2)), (int) (cy - (float) (display.zombieHeight / 2)),
             display.zombieWidth, display.zombieHeight };
}

/** An editor whose timer the test ticks itself. */
struct TickedEditor
{
    explicit TickedEditor (VelmoraAudioProcessor& owner) : open (owner) { open->stopTimer(); }

    void tick() { open->timerCallback(); }

    VelmoraAudioProcessorEditor* operator->() const { return open.operator->(); }
    VelmoraAudioProcessorEditor& operator*() const { return *open; }

    OpenEditor open;
};
