#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The knobs' look: the knob bodies are in the background image, so only a pointer bar
    with a coloured tip and two soft shadows is drawn, turned to the knob's value. */
class RotaryTick : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
