#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** One person's eight knobs. The knobs are children of the editor, not of the row. */
struct PersonKnobRow
{
    juce::Slider pitchShiftKnob;
    juce::Slider pitchModGainKnob;
    juce::Slider pitchModSpeedKnob;
    juce::Slider delayTimeKnob;
    juce::Slider delayModGainKnob;
    juce::Slider delayModSpeedKnob;
    juce::Slider panKnob;
    juce::Slider gainKnob;
};

/** A row's knobs in member order, which is also the order of the person's parameters. */
inline std::array<juce::Slider*, 8> knobsOf (PersonKnobRow& row)
{
    return { &row.pitchShiftKnob, &row.pitchModGainKnob, &row.pitchModSpeedKnob, &row.delayTimeKnob,
             &row.delayModGainKnob, &row.delayModSpeedKnob, &row.panKnob, &row.gainKnob };
}
