// The mapping's formulas as pure functions of a value and the rate, with their exact figures.

#include "engine/ControlMapping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float pi = 3.14159265358979f;

// A pan value and the left and right gains it must give.
struct PanCase
{
    float value, left, right;
};

struct DelayCase
{
    float value;
    float sampleRate;
    int samples;
};
} // namespace

TEST (MappingFormulas, PanLaw)
{
    for (const auto c : { PanCase { 0.0f, 1.0f, 0.0f }, PanCase { 0.25f, 0.9140625f, 0.3671875f },
                          PanCase { 0.5f, 0.6875f, 0.6875f }, PanCase { 1.0f, 0.0f, 1.0f } })
    {
        // The left gain is panGain of the mirrored value. At 0.25 the left gain is panGain(0.75) =
        // 0.9140625 and the right gain is panGain(0.25) = 0.3671875, and at 0.5 both are 0.6875.
        EXPECT_EQ (mapping::panGain (1.0f - c.value), c.left) << "pan " << c.value;
        EXPECT_EQ (mapping::panGain (c.value), c.right) << "pan " << c.value;
    }
}

TEST (MappingFormulas, DelayTimeIsJustBelowAThirdOfTheRate)
{
    // For example, 1.0 at 44100 Hz gives 14699, one sample below the 14700 that a third of the
    // rate would give, and 0.5 gives 7349 rather than 7350.
    for (const auto c : { DelayCase { 1.0f, 44100.0f, 14699 }, DelayCase { 1.0f, 48000.0f, 15999 },
                          DelayCase { 1.0f, 96000.0f, 31999 }, DelayCase { 1.0f, 192000.0f, 63999 },
                          DelayCase { 0.5f, 44100.0f, 7349 } })
        EXPECT_EQ (mapping::delaySamples (c.value, c.sampleRate), c.samples) << c.value << " at " << c.sampleRate << " Hz";
}

// The depths and the fade step are given at 44.1 kHz; other rates scale them (see MappingAtNewRate).
TEST (MappingFormulas, DepthsAndStepsAt44100)
{
    // These are compared with EXPECT_EQ, so the formulas must produce these floats exactly, not
    // just closely.
    EXPECT_EQ (mapping::pitchModDepthCoefficient (1.0f, 44100.0f), 0.01f);
    EXPECT_EQ (mapping::pitchModDepthCoefficient (0.5f, 44100.0f), 0.005f);
    EXPECT_EQ (mapping::delayModDepthSamples (1.0f, 44100.0f), 550.0f);
    EXPECT_EQ (mapping::delayModDepthSamples (0.5f, 44100.0f), 275.0f);
    EXPECT_EQ (mapping::delayFadeStep (44100.0f), 0.0002f);
    // A step of 4/rate per sample takes a full fade from 0 to 1 in a quarter second, which is
    // 11025 samples at 44100 Hz.
    EXPECT_EQ (mapping::activeStepSize (44100.0f), 4.0f / 44100.0f);
    EXPECT_EQ (mapping::personGain (0.0f), 0.1f);
    EXPECT_EQ (mapping::personGain (1.0f), 0.5f);
    EXPECT_EQ (mapping::outputGain (0.5f), 1.0f);
}

TEST (MappingFormulas, CentredShiftsAreExactlyZero)
{
    // The centre must give exactly zero, so a centred control adds no shift at all rather than a
    // rounding residue.
    EXPECT_EQ (mapping::shiftCoefficient (0.5f, 44100.0f), 0.0f);
    EXPECT_EQ (mapping::pitchAllCoefficient (0.5f, 44100.0f), 0.0f);

    // The full ranges: +-80 Hz per person, +-440 Hz in common.
    EXPECT_FLOAT_EQ (mapping::shiftCoefficient (1.0f, 44100.0f), 2.0f * std::sin (pi * 80.0f / 44100.0f));
    EXPECT_FLOAT_EQ (mapping::pitchAllCoefficient (0.0f, 44100.0f), -2.0f * std::sin (pi * 440.0f / 44100.0f));
}

