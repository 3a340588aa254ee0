// The processor's renderer against the plain per-sample reference, on random settings and
// random changes between blocks of random sizes: delay changes, solo, population, spread,
// the common shift, and the active fade switching off (a reset inside a block) and on.

#include "RenderingHarness.h"
#include "RenderingPlainReference.h"

#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace
{
struct Scenario
{
    unsigned seed;
    double sampleRate;
    int channels;
};

// Names each scenario readably in test output.
void PrintTo (const Scenario& s, std::ostream* os)
{
    *os << "seed " << s.seed << ", " << s.sampleRate << " Hz, " << s.channels << " channel(s)";
}

class RenderingMatchesReference : public ::testing::TestWithParam<Scenario> {};
} // namespace

TEST_P (RenderingMatchesReference, OnRandomSettingsAndChanges)
{
    // Two harnesses start from equal settings: one renders with processBlock, the other with
    // renderPlain.
    const auto scenario = GetParam();
    std::minstd_rand random (scenario.seed);
    const auto uniform = [&random] { return std::uniform_real_distribution<float> (0.0f, 1.0f) (random); };

    RenderingHarness staged, plain;

    // The same random normalised value for every parameter of both.
    const auto setBoth = [&] (const juce::String& id, float normalised)
    {
        for (auto* h : { &staged, &plain })
            h->processor.valueTreeState.getParameter (id)->setValueNotifyingHost (normalised);
    };

    // Every parameter gets a random value, then active, solo and dry are fixed so the run starts
    // audible.
    for (auto* parameter : staged.processor.getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            setBoth (withID->paramID, uniform());

    setBoth ("parActive", 1.0f);
    setBoth ("parSolo", 0.0f);
    setBoth ("parGlobalDry", 0.3f);

    for (auto* h : { &staged, &plain })
    {
        // Reseeded before each prepare, so any std::rand draws during prepare give both the same
        // values.
        std::srand (scenario.seed);
        h->prepare (scenario.sampleRate, 512, scenario.channels);
    }

    const int total = (int) (1.2 * scenario.sampleRate);
    const auto input = makeNoise (scenario.channels, total, 0.3f, scenario.seed);
    juce::MidiBuffer midi;
    float largestDifference = 0.0f;
    bool resetInsideABlock = false;

    for (int start = 0; start < total;)
    {
        // Between 1 and 700 samples, capped by what remains.
        const int length = juce::jmin (total - start, 1 + (int) (uniform() * 700.0f));
        const double time = start / scenario.sampleRate;

        // One change between some blocks.
        switch ((int) (uniform() * 12.0f))
        {
            case 0: setBoth (velmora::personParameterID ((int) (uniform() * 60.0f), "parDelayTime"), uniform()); break;
            case 1: setBoth ("parSolo", uniform() < 0.5f ? 1.0f : 0.0f); break;
            case 2: setBoth ("parPersonSelected", uniform()); break;
            case 3: setBoth ("parPopulation", uniform()); break;
            case 4: setBoth ("parAllpassSpread", uniform() < 0.3f ? 0.0f : uniform()); break;
            case 5: setBoth ("parPitchAll", uniform()); break;
            default: break;
        }

        // Several blocks can fall inside each window; the repeated setting is the same value.
        if (time > 0.2 && time < 0.25)
            setBoth ("parActive", 0.0f);
        if (time > 0.6 && time < 0.65)
            setBoth ("parActive", 1.0f);

        // Read before the block, so together with a zero fade after it, this shows the reset
        // happened during the block.
        const bool fadingOut = staged.processor.activeStep < 0.0f;

        juce::AudioBuffer<float> a (scenario.channels, length), b (scenario.channels, length);
        for (int c = 0; c < scenario.channels; ++c)
        {
            a.copyFrom (c, 0, input, c, start, length);
            b.copyFrom (c, 0, input, c, start, length);
        }

        staged.processor.processBlock (a, midi);
        renderPlain (plain.processor, b);

        resetInsideABlock = resetInsideABlock || (fadingOut && staged.processor.activeFade == 0.0f);

        for (int c = 0; c < scenario.channels; ++c)
            for (int i = 0; i < length; ++i)
            {
                ASSERT_TRUE (std::isfinite (a.getSample (c, i)));
                largestDifference = juce::jmax (largestDifference, std::abs (a.getSample (c, i) - b.getSample (c, i)));
            }

        // Fade and write index must match exactly, while the samples only need to agree within
        // 2.0e-6 at the end.
        ASSERT_EQ (staged.processor.activeFade, plain.processor.activeFade) << "at " << time << " s";
        ASSERT_EQ (staged.processor.writeIndex, plain.processor.writeIndex);
        start += length;
    }

    EXPECT_TRUE (resetInsideABlock);
    EXPECT_LT (largestDifference, 2.0e-6f);

    // After the last block, each person's state must be bit-equal.
    for (int j = 0; j < VelmoraAudioProcessor::numPersons; ++j)
    {
        const auto& x = staged.processor.persons[j];
        const auto& y = plain.processor.persons[j];
        EXPECT_EQ (x.currentDelay, y.currentDelay) << "person " << j;
        EXPECT_EQ (x.fade, y.fade) << "person " << j;
        EXPECT_EQ (x.fadeStep, y.fadeStep) << "person " << j;
        EXPECT_EQ (x.shiftSin, y.shiftSin) << "person " << j;
        EXPECT_EQ (x.delayLfoCos, y.delayLfoCos) << "person " << j;
        EXPECT_EQ (x.readIndex, y.readIndex) << "person " << j;
    }
}

// Rates from 44.1 to 192 kHz, and one mono case.
INSTANTIATE_TEST_SUITE_P (Scenarios, RenderingMatchesReference,
                          ::testing::Values (Scenario { 1, 48000.0, 2 }, Scenario { 2, 44100.0, 2 },
                                             Scenario { 3, 96000.0, 2 }, Scenario { 4, 48000.0, 1 },
                                             Scenario { 5, 192000.0, 2 }));
