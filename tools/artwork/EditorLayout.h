#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor puts its controls, in pixels of the 1024 x 712 background.
// The background must have its knob bodies, fields and button places exactly
// here; these are the editor's own layout numbers.
namespace artwork::layout
{
constexpr int width = 1024;
constexpr int height = 712;

// At full size the editor rounds every half-pixel coordinate to the even
// neighbour, so the knob bodies are painted where the knobs really land.
inline juce::Rectangle<float> placed (float x, float y, float w, float h)
{
    return { (float) juce::roundToInt (x), (float) juce::roundToInt (y),
             (float) juce::roundToInt (w), (float) juce::roundToInt (h) };
}

inline const juce::Rectangle<float> personDisplay { 6.0f, 6.0f, 556.0f, 439.0f };

// Global knobs.
inline const auto wetKnob = placed (942.5f, 526.5f, 53.0f, 53.0f);
inline const auto dryKnob = placed (839.5f, 526.5f, 53.0f, 53.0f);
inline const auto randLowerKnob = placed (322.5f, 565.5f, 43.0f, 43.0f);
inline const auto randUpperKnob = placed (394.5f, 565.5f, 43.0f, 43.0f);
inline const auto spreadKnob = placed (512.5f, 526.5f, 53.0f, 53.0f);
inline const auto pitchAllKnob = placed (621.5f, 526.5f, 53.0f, 53.0f);
inline const auto reverbWetKnob = placed (871.5f, 80.5f, 53.0f, 53.0f);
inline const auto reverbSizeKnob = placed (942.5f, 80.5f, 53.0f, 53.0f);
inline const auto reverbLowCutKnob = placed (871.5f, 224.5f, 53.0f, 53.0f);
inline const auto reverbHighCutKnob = placed (942.5f, 224.5f, 53.0f, 53.0f);

// The selected person's knobs.
inline const auto pitchShiftKnob = placed (604.5f, 139.5f, 53.0f, 53.0f);
inline const auto pitchModGainKnob = placed (692.5f, 139.5f, 53.0f, 53.0f);
inline const auto pitchModSpeedKnob = placed (764.5f, 139.5f, 53.0f, 53.0f);
inline const auto delayTimeKnob = placed (604.5f, 251.5f, 53.0f, 53.0f);
inline const auto delayModGainKnob = placed (692.5f, 251.5f, 53.0f, 53.0f);
inline const auto delayModSpeedKnob = placed (764.5f, 251.5f, 53.0f, 53.0f);
inline const auto panKnob = placed (604.5f, 361.5f, 53.0f, 53.0f);
inline const auto gainKnob = placed (708.5f, 361.5f, 53.0f, 53.0f);

// Text fields: labels and combo boxes.
inline const juce::Rectangle<float> axisBox { 156.0f, 487.0f, 298.0f, 28.0f };
inline const juce::Rectangle<float> randomiseWhatBox { 25.0f, 592.0f, 240.0f, 28.0f };
inline const juce::Rectangle<float> selectedLabel { 706.0f, 66.0f, 48.0f, 28.0f };
inline const juce::Rectangle<float> populationLabel { 17.0f, 488.0f, 48.0f, 28.0f };
inline const juce::Rectangle<float> programNameLabel { 160.0f, 666.0f, 300.0f, 28.0f };

// Image buttons.
inline const juce::Rectangle<float> soloButton { 649.0f, 66.0f, 48.0f, 28.0f };
inline const juce::Rectangle<float> nextPersonButton { 793.0f, 66.0f, 28.0f, 28.0f };
inline const juce::Rectangle<float> prevPersonButton { 761.0f, 66.0f, 28.0f, 28.0f };
inline const juce::Rectangle<float> addPersonButton { 104.0f, 488.0f, 28.0f, 28.0f };
inline const juce::Rectangle<float> removePersonButton { 73.0f, 488.0f, 28.0f, 28.0f };
inline const juce::Rectangle<float> activeButton { 738.0f, 545.0f, 32.0f, 16.0f };
inline const juce::Rectangle<float> bassCutButton { 786.0f, 545.0f, 32.0f, 16.0f };
inline const juce::Rectangle<float> randomiseButton { 161.0f, 560.0f, 104.0f, 28.0f };
inline const juce::Rectangle<float> randomiseAllToggle { 25.0f, 560.0f, 120.0f, 28.0f };
inline const juce::Rectangle<float> clipLed { 909.0f, 543.0f, 20.0f, 20.0f };
inline const juce::Rectangle<float> prevProgramButton { 90.0f, 666.0f, 28.0f, 28.0f };
inline const juce::Rectangle<float> nextProgramButton { 122.0f, 666.0f, 28.0f, 28.0f };
inline const juce::Rectangle<float> presetsButton { 13.0f, 666.0f, 70.0f, 28.0f };
} // namespace artwork::layout
