#include "editor/RotaryTick.h"

#include <gtest/gtest.h>

#include <cmath>

// The knob pointer, painted by a real slider: a black bar from 0.15 to 0.5 of the knob's
// size out from the centre, a goldenrod tip near its end, shadows down and to the right.

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

class KnobPointer : public ::testing::Test
{
protected:
    KnobPointer()
    {
        look.setColour (juce::Slider::thumbColourId, juce::Colours::goldenrod);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setRange (0.0, 1.0);
        knob.setLookAndFeel (&look);
    }

    ~KnobPointer() override { knob.setLookAndFeel (nullptr); }

    juce::Image paintAt (double position, int width = 53, int height = 53)
    {
        knob.setBounds (0, 0, width, height);
        knob.setValue (position, juce::dontSendNotification);
        return knob.createComponentSnapshot (knob.getLocalBounds(), true, 1.0f);
    }

    /** The pixel at a distance along the pointer for an angle (0 up, clockwise). */
    static juce::Colour along (const juce::Image& image, float angle, float distance, float centreX = 26.5f,
                               float centreY = 26.5f)
    {
        return image.getPixelAt ((int) std::floor (centreX + distance * std::sin (angle)),
                                 (int) std::floor (centreY - distance * std::cos (angle)));
    }

    RotaryTick look;
    juce::Slider knob;
};

TEST_F (KnobPointer, PointsFromLowerLeftThroughUpToLowerRight)
{
    const struct
    {
        double position;
        float angle;
    } cases[] = { { 0.0, 1.2f * pi }, { 0.5, 2.0f * pi }, { 1.0, 2.8f * pi } };

    for (const auto& c : cases)
    {
        const auto image = paintAt (c.position);
        const auto size = 53.0f;

        EXPECT_EQ (along (image, c.angle, 0.25f * size), juce::Colours::black) << c.position;
        EXPECT_EQ (along (image, c.angle, 0.33f * size), juce::Colours::black) << c.position;
        EXPECT_EQ (along (image, c.angle, 0.425f * size), juce::Colours::goldenrod) << c.position;

        // Nothing near the centre, nothing on the opposite side.
        EXPECT_EQ (along (image, c.angle, 0.05f * size).getAlpha(), 0) << c.position;
        EXPECT_EQ (along (image, c.angle + pi, 0.3f * size).getAlpha(), 0) << c.position;
    }
}

TEST_F (KnobPointer, CastsItsShadowsDownAndToTheRight)
{
    // Pointing up, the bar spans x 23.2 to 29.8; the shadows reach 1.3 and 2.7 further right.
    const auto image = paintAt (0.5);

    const auto rightOfBar = image.getPixelAt (31, 12);
    EXPECT_EQ (rightOfBar.getRed(), 0);
    EXPECT_GT (rightOfBar.getAlpha(), 25);
    EXPECT_LT (rightOfBar.getAlpha(), 100);

    EXPECT_EQ (image.getPixelAt (33, 12).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (21, 12).getAlpha(), 0) << "no shadow to the left";

    // Below the bar's inner end: the shadows only.
    EXPECT_GT (image.getPixelAt (28, 19).getAlpha(), 25);
    EXPECT_EQ (image.getPixelAt (24, 21).getAlpha(), 0);
}

TEST_F (KnobPointer, MeasuresFromTheSmallerSideAndTheMiddleOfTheArea)
{
    // 53 wide, 43 high: size 43 and centre (26.5, 21.5); a size of 53 would put the tip
    // outside the area.
    for (const auto& [position, angle] : { std::pair { 0.5, 0.0f }, std::pair { 0.0, 1.2f * pi } })
    {
        const auto image = paintAt (position, 53, 43);
        EXPECT_EQ (along (image, angle, 0.425f * 43.0f, 26.5f, 21.5f), juce::Colours::goldenrod) << position;
        EXPECT_EQ (along (image, angle, 0.3f * 43.0f, 26.5f, 21.5f), juce::Colours::black) << position;
    }
}

TEST_F (KnobPointer, TakesTheTipColourFromTheLookNotTheSlider)
{
    knob.setColour (juce::Slider::thumbColourId, juce::Colours::red);
    EXPECT_EQ (along (paintAt (0.5), 0.0f, 0.425f * 53.0f), juce::Colours::goldenrod);

    look.setColour (juce::Slider::thumbColourId, juce::Colours::cyan);
    EXPECT_EQ (along (paintAt (0.5), 0.0f, 0.425f * 53.0f), juce::Colours::cyan);
}
} // namespace
