#include "editor/RotaryTick.h"

void RotaryTick::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                   float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    const auto size = (float) juce::jmin (width, height);
    const auto centreX = (float) (x + width) * 0.5f;
    const auto centreY = (float) (y + height) * 0.5f;
    const auto angle = (rotaryEndAngle - rotaryStartAngle) * sliderPos + rotaryStartAngle;
    const auto knob = juce::AffineTransform::rotation (angle).translated (centreX, centreY);

    // In knob units, pointing straight up from the centre before the turn.
    const auto bar = juce::Rectangle<float> (-0.0625f, -0.5f, 0.125f, 0.35f) * size;
    const auto tip = juce::Rectangle<float> (-0.0375f, -0.475f, 0.075f, 0.1f) * size;

    // The shadows are offset after the turn, so they always fall down and to the right.
    for (const auto& [offset, opacity] : { std::pair { 0.025f, 0.2f }, std::pair { 0.05f, 0.15f } })
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (knob.translated (offset * size, offset * size));
        g.setColour (juce::Colours::black.withAlpha (opacity));
        g.fillRect (bar);
    }

    g.setColour (juce::Colours::black);
    g.addTransform (knob);
    g.fillRect (bar);

    // The tip colour comes from this look-and-feel, not from the slider.
    g.setColour (findColour (juce::Slider::thumbColourId));
    g.fillRoundedRectangle (tip, 1.0f);
}
