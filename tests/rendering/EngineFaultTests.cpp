// Faults a host or a user can provoke, one row each: long delays at high rates, the
// frequency-shift oscillators under automation, input samples that are not numbers, and a
// reset after the engine's own memories hold some.
// Each row renders a small fixture and measures one figure that must lie in its range.

#include "RenderingHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace
{
/** Seconds from the start of a tone, after silence, until the output first reaches 0.05. */
double heardDelay (double rate, float delayTime, float delayModGain)
{
    RenderingHarness harness;
    harness.useOnePlainPerson();
    harness.setPerson (0, "parDelayTime", delayTime);
    harness.setPerson (0, "parDelayModGain", delayModGain);
    harness.setPerson (0, "parDelayModSpeed", 0.0f);
    harness.prepare (rate, 512);

    const double toneStart = 0.05;
    auto audio = makeSine (2, (int) (0.45 * rate), 1000.0, rate, 0.2f);
    audio.clear (0, (int) (toneStart * rate));
    audio.clear (1, (int) (toneStart * rate));
    harness.render (audio, 512);

    for (int i = 0; i < audio.getNumSamples(); ++i)
        if (std::abs (audio.getSample (0, i)) >= 0.05f)
            return i / rate - toneStart;

    return -1.0;
}

/** RMS of the left channel over its last second, in dB. */
double lastSecondLevel (const juce::AudioBuffer<float>& audio, double rate)
{
    const int length = (int) rate;
    return juce::Decibels::gainToDecibels ((double) audio.getRMSLevel (0, audio.getNumSamples() - length, length), -400.0);
}

/** A steady tone through one shifted, pitch-modulated person, with "Everyone Frequency"
    stepped to a new random value every 16-sample block for 20 s: the level of its last second
    less the level of the same render with the value held, in dB. */
double levelChangeUnderShiftAutomation()
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 16;
    double levels[2] = {};

    for (const bool stepped : { false, true })
    {
        RenderingHarness harness;
        harness.useOnePlainPerson();
        harness.setPerson (0, "parPitchShift", 0.8f);
        harness.setPerson (0, "parPitchModGain", 0.5f);
        harness.setPerson (0, "parPitchModSpeed", 0.5f);
        harness.set ("parPitchAll", 0.7f);
        harness.prepare (rate, blockSize, 1);

        // Held, the level settles at once; a few seconds show it.
        auto audio = makeSine (1, (int) ((stepped ? 20.0 : 3.0) * rate), 1000.0, rate, 0.2f);
        juce::MidiBuffer midi;
        std::minstd_rand random (1);

        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            if (stepped)
                harness.set ("parPitchAll", std::uniform_real_distribution<float> (0.0f, 1.0f) (random));

            const int length = juce::jmin (blockSize, audio.getNumSamples() - start);
            juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 1, start, length);
            harness.processor.processBlock (block, midi);
        }

        levels[stepped ? 1 : 0] = lastSecondLevel (audio, rate);
    }

    return levels[1] - levels[0];
}

/** Program 0 with one not-a-number and one infinite input sample in each channel: the number
    of output samples that are not finite, from that block on, through a program change,
    "Active" off and on, and a new prepareToPlay. The ensemble must still be heard at the end. */
double nonFiniteOutputsAfterBadInput()
{
    constexpr double rate = 48000.0;
    RenderingHarness harness;
    harness.processor.setCurrentProgram (0);
    harness.prepare (rate, 512);

    auto warm = makeNoise (2, 2000, 0.3f);
    harness.render (warm, 512);

    int nonFinite = 0;
    const auto renderAndCount = [&] (juce::AudioBuffer<float>& audio)
    {
        harness.render (audio, 512);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < audio.getNumSamples(); ++i)
                nonFinite += std::isfinite (audio.getSample (c, i)) ? 0 : 1;
    };

    auto bad = makeNoise (2, 12000, 0.3f, 8);
    bad.setSample (0, 100, NAN);
    bad.setSample (1, 700, NAN);
    bad.setSample (0, 3000, INFINITY);
    bad.setSample (1, 3001, -INFINITY);
    renderAndCount (bad);

    harness.processor.setCurrentProgram (1);
    auto afterProgramChange = makeNoise (2, 12000, 0.3f, 9);
    renderAndCount (afterProgramChange);

    harness.set ("parActive", 0.0f);
    auto fadingOut = makeNoise (2, 13000, 0.3f, 10); // the fade takes 12000 samples
    renderAndCount (fadingOut);
    harness.set ("parActive", 1.0f);
    auto fadingIn = makeNoise (2, 13000, 0.3f, 11);
    renderAndCount (fadingIn);

    harness.prepare (rate, 512);
    const auto input = makeNoise (2, 12000, 0.3f, 12);
    auto output = input;
    renderAndCount (output);

    // Not merely the dry signal: the wet part is there.
    output.addFrom (0, 0, input, 0, 0, input.getNumSamples(), -harness.state.dryGain);
    EXPECT_GT (output.getRMSLevel (0, 6000, 6000), 0.01f);

    return nonFinite;
}

/** Program 0 with something other than a number put into each of the engine's memories (the
    persons' three oscillators, the history, a spread line, the splitter, the bass cut and the
    reverb), then reset, as the end of an "Active" fade does it: how many of those places are
    still not finite after the reset, plus the output samples that are not finite after it. */
double nonFiniteValuesLeftByReset()
{
    RenderingHarness harness;
    harness.processor.setCurrentProgram (0);
    harness.prepare (48000.0, 512);
    auto warm = makeNoise (2, 4800, 0.3f);
    harness.render (warm, 512);

    auto& engine = harness.state;
    auto& p = engine.persons;
    float* const places[] = { &p.shiftSin[0], &p.pitchLfoCos[1], &p.delayLfoSin[2], engine.history.entry (5),
                              engine.allpassBanks[0][0].buffer, &engine.splitters.yOld[0][0],
                              &engine.bassCutFilters[0].lastOutput, &engine.reverb.lines[0].buffer[3],
                              &engine.reverb.highCutState[0] };

    for (auto* place : places)
        *place = NAN;

    harness.engine.reset();
    int nonFinite = 0;

    for (const auto* place : places)
        nonFinite += std::isfinite (*place) ? 0 : 1;

    auto audio = makeNoise (2, 12000, 0.3f, 3);
    harness.render (audio, 512);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            nonFinite += std::isfinite (audio.getSample (c, i)) ? 0 : 1;

    return nonFinite;
}

struct EngineFault
{
    const char* name;
    std::function<double()> measure;
    double low, high;
};

void PrintTo (const EngineFault& fault, std::ostream* os)
{
    *os << fault.name;
}

class EngineFaults : public ::testing::TestWithParam<EngineFault> {};
} // namespace

TEST_P (EngineFaults, MeasureWithinRange)
{
    const auto& fault = GetParam();
    const double measured = fault.measure();
    EXPECT_GE (measured, fault.low) << fault.name;
    EXPECT_LE (measured, fault.high) << fault.name;
}

// A delay of v is heard v/3 s late (less the one sample of the two-tap read), the full delay
// modulation swinging it by up to 550 samples at 44.1 kHz, that is 12.5 ms.
INSTANTIATE_TEST_SUITE_P (
    Table, EngineFaults,
    ::testing::Values (
        EngineFault { "delay 0.6 at 192 kHz, s", [] { return heardDelay (192000.0, 0.6f, 0.0f); }, 0.199, 0.201 },
        EngineFault { "delay 1 at 192 kHz, fully modulated, s", [] { return heardDelay (192000.0, 1.0f, 1.0f); }, 0.3333 - 0.0135, 0.3333 + 0.0135 },
        EngineFault { "delay 1 at 176.4 kHz, fully modulated, s", [] { return heardDelay (176400.0, 1.0f, 1.0f); }, 0.3333 - 0.0135, 0.3333 + 0.0135 },
        EngineFault { "delay 1 at 96 kHz, fully modulated, s", [] { return heardDelay (96000.0, 1.0f, 1.0f); }, 0.3333 - 0.0135, 0.3333 + 0.0135 },
        EngineFault { "level change with the common shift stepped every block, dB", levelChangeUnderShiftAutomation, -1.0, 1.0 },
        EngineFault { "non-finite outputs after NaN and infinite input samples", nonFiniteOutputsAfterBadInput, 0.0, 0.0 },
        EngineFault { "non-finite values left by a reset", nonFiniteValuesLeftByReset, 0.0, 0.0 }));
