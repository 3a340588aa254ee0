// The persons' oscillators under dense automation at low rates: tiny blocks, random changes of
// random parameters between every two blocks (a third of them global), a random program every
// 5 s. At 8 kHz one change of a shift can move an oscillator far off its amplitude; it must come
// back, and nothing that is not a number may ever be heard.

#include "support/InstructionSets.h"
#include "RenderingHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <random>

namespace
{
struct DenseAutomation
{
    double rate;
    unsigned seed;
};

void PrintTo (const DenseAutomation& run, std::ostream* os)
{
    *os << run.rate << " Hz, seed " << run.seed;
}

/** An oscillator's amplitude in dB: the quantity that its rotation with coefficient k keeps,
    s^2 + c^2 - k s c, is its squared amplitude. Infinite where it is not a number. */
double amplitudeDb (float s, float c, float k)
{
    const double q = (double) s * s + (double) c * c - (double) k * s * c;
    return std::isfinite (q) && q > 0.0 ? 10.0 * std::log10 (q) : INFINITY;
}

/** The largest deviation from 1 of any moving person's oscillator, in dB. */
double worstAmplitudeDb (const EngineProbe& engine)
{
    const auto& p = engine.persons;
    double worst = 0.0;

    for (int j = 0; j < juce::jmin (engine.population, maxPersons); ++j)
    {
        const float shiftCoef = p.pitchModDepth[j] * p.pitchLfoSin[j] + p.shiftCoef[j] + engine.pitchAllCoef;

        for (const double db : { amplitudeDb (p.shiftSin[j], p.shiftCos[j], shiftCoef),
                                 amplitudeDb (p.pitchLfoSin[j], p.pitchLfoCos[j], p.pitchLfoCoef[j]),
                                 amplitudeDb (p.delayLfoSin[j], p.delayLfoCos[j], p.delayLfoCoef[j]) })
            worst = juce::jmax (worst, std::abs (db));
    }

    return worst;
}

struct Outcome
{
    double firstNonFiniteSecond = -1.0;
    double worstAmplitudeDb = 0.0;
};

Outcome renderUnderDenseAutomation (const DenseAutomation& run, double seconds, int blockSize, int changesPerBlock)
{
    RenderingHarness harness;
    std::srand (run.seed);
    harness.prepare (run.rate, blockSize);

    const auto& parameters = harness.processor.getParameters();
    std::minstd_rand random (run.seed);
    std::uniform_real_distribution<float> unit (0.0f, 1.0f), noise (-0.3f, 0.3f);
    const auto pick = [&] (int count) { return (int) (random() % (unsigned) count); };

    const auto total = (juce::int64) (seconds * run.rate);
    const auto programPeriod = (juce::int64) (5.0 * run.rate);
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    Outcome outcome;

    for (juce::int64 done = 0; done < total; done += blockSize)
    {
        if (done % programPeriod < blockSize)
            harness.processor.setCurrentProgram (pick (32));

        for (int k = 0; k < changesPerBlock; ++k)
        {
            const int index = pick (3) == 0 ? pick (16) : 16 + pick (480);
            parameters[index]->setValueNotifyingHost (unit (random));
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (c, i, noise (random));

        harness.processor.processBlock (block, midi);

        if (outcome.firstNonFiniteSecond < 0.0 && ! std::isfinite (peak (block, 0, 0, blockSize) + peak (block, 1, 0, blockSize)))
            outcome.firstNonFiniteSecond = (double) done / run.rate;

        outcome.worstAmplitudeDb = juce::jmax (outcome.worstAmplitudeDb, worstAmplitudeDb (harness.state));
    }

    return outcome;
}

class OscillatorsUnderDenseAutomation : public ::testing::TestWithParam<DenseAutomation> {};

class OscillatorsWithoutAmplitude : public EachInstructionSet {};
} // namespace

TEST_P (OscillatorsUnderDenseAutomation, StayFiniteAndWithinOneDecibel)
{
    const auto outcome = renderUnderDenseAutomation (GetParam(), 60.0, 3, 2);
    RecordProperty ("worstAmplitudeDb", juce::String (outcome.worstAmplitudeDb, 4).toStdString());
    EXPECT_LT (outcome.firstNonFiniteSecond, 0.0) << "the output is not finite from second " << outcome.firstNonFiniteSecond;
    EXPECT_LE (outcome.worstAmplitudeDb, 1.0);
}

INSTANTIATE_TEST_SUITE_P (LowRates, OscillatorsUnderDenseAutomation,
                          ::testing::Values (DenseAutomation { 8000.0, 1 }, DenseAutomation { 8000.0, 2 },
                                             DenseAutomation { 8000.0, 3 }, DenseAutomation { 11025.0, 1 },
                                             DenseAutomation { 11025.0, 2 }, DenseAutomation { 11025.0, 3 }));

// An oscillator that holds something other than a number, or no amplitude at all, starts
// again at the next renormalisation, and meanwhile the persons' sum that it spoils is heard as
// silence: through a program change, no sample that is not a number is heard, and after one
// renormalisation period every oscillator is back at its amplitude, however far off it was.
TEST_P (OscillatorsWithoutAmplitude, StartAgainAndAreNeverHeard)
{
    RenderingHarness harness;
    harness.engine.useInstructionSet (GetParam());
    harness.processor.setCurrentProgram (0);
    harness.prepare (48000.0, 64);
    auto warm = makeNoise (2, 4800, 0.3f);
    harness.render (warm, 64);

    auto& p = harness.state.persons;
    p.shiftSin[0] = NAN;
    p.shiftCos[1] = INFINITY;
    p.pitchLfoSin[2] = NAN;
    p.delayLfoCos[3] = -INFINITY;
    p.shiftSin[4] = p.shiftCos[4] = 0.0f;
    p.shiftSin[9] = p.shiftCos[9] = 3.0f; // 12.5 dB over its amplitude

    harness.processor.setCurrentProgram (1);
    auto audio = makeNoise (2, 2 * renormalisationPeriod, 0.3f, 2);
    harness.render (audio, 64);

    for (int c = 0; c < 2; ++c)
        EXPECT_LT (peak (audio, c, 0, audio.getNumSamples()), INFINITY) << "channel " << c;

    EXPECT_LE (worstAmplitudeDb (harness.state), 0.01);
}

VELMORA_FOR_EACH_INSTRUCTION_SET (OscillatorsWithoutAmplitude);
