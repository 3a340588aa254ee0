// The engine's renderer against the plain per-sample reference, on random settings and random
// changes between blocks of random sizes (delay changes, solo, population, spread, the common
// shift, and the active fade switching off, a reset inside a block, and on), and on every
// factory program; once with the kernels of each instruction set.

#include "support/InstructionSets.h"
#include "RenderingHarness.h"
#include "RenderingPlainReference.h"

#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <tuple>

namespace
{
/** Two processors driven alike: one renders with its engine, the other's engine state is
    rendered by the plain reference. */
struct StagedAndPlain
{
    // Staged renders with its own engine; plain's engine state is rendered by renderPlain instead.
    // largestDifference accumulates over every render call and is never reset. resetInsideABlock
    // stays true once any block that began with a fade-out in progress ends with activeFade at 0.
    RenderingHarness staged, plain;
    float largestDifference = 0.0f;
    bool resetInsideABlock = false;

    /** The same normalised value for a parameter of both. */
    void set (const juce::String& id, float normalised)
    {
        // Both receive the same normalised value through the framework, so both mappings publish
        // identical changes, and both take them up before their next block.
        for (auto* h : { &staged, &plain })
            h->processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (normalised);
    }

    void prepare (InstructionSet set, unsigned seed, double sampleRate, int channels)
    {
        // Only the staged engine gets the instruction set, because the plain engine's state is
        // advanced by renderPlain and not by its kernels.
        staged.engine.useInstructionSet (set);
        ASSERT_EQ (staged.engine.instructionSet(), set);

        for (auto* h : { &staged, &plain })
        {
            // Reseeding the C generator before each prepare means anything prepare draws from
            // std::rand comes out the same for both.
            std::srand (seed);
            h->prepare (sampleRate, 512, channels);
        }
    }

    /** Renders the input through both in blocks of the lengths that nextLength gives, calling
        between() before each block; false at the first difference of state. */
    ::testing::AssertionResult render (const juce::AudioBuffer<float>& input, const std::function<int()>& nextLength,
                                       const std::function<void (int start)>& between)
    {
        juce::MidiBuffer midi;
        const int channels = input.getNumChannels();

        // start advances only at the end of each pass. nextLength is clipped to what remains: with
        // 100 samples left and a request of 700, the block is 100 long.
        for (int start = 0; start < input.getNumSamples();)
        {
            const int length = juce::jmin (input.getNumSamples() - start, nextLength());
            // Changes made here are published before the block, so both sides take them up at its
            // start.
            between (start);

            // Each side processes in place, so each gets its own copy of the same input stretch.
            juce::AudioBuffer<float> a (channels, length), b (channels, length);
            for (int c = 0; c < channels; ++c)
            {
                a.copyFrom (c, 0, input, c, start, length);
                b.copyFrom (c, 0, input, c, start, length);
            }

            // This is read before rendering. A fade-out under way at the start that ends with
            // activeFade 0 means the engine reset fell inside this block.
            const bool fadingOut = staged.state.activeStep < 0.0f;
            staged.processor.processBlock (a, midi);
            // renderPlain does not take up changes itself, so this does what processBlock does at
            // its start.
            ProcessorProbe (plain.processor).applyPendingChanges();
            renderPlain (plain.state, b);
            resetInsideABlock = resetInsideABlock || (fadingOut && staged.state.activeFade == 0.0f);

            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < length; ++i)
                {
                    // A sample that is not a number fails at once, giving its position in the
                    // whole input, before it could spoil the difference.
                    if (! std::isfinite (a.getSample (c, i)))
                        return ::testing::AssertionFailure() << "not finite at sample " << start + i;

                    largestDifference = juce::jmax (largestDifference, std::abs (a.getSample (c, i) - b.getSample (c, i)));
                }

            // The fade and the ring position must match exactly after every block. The persons'
            // fields are compared only at the end.
            if (staged.state.activeFade != plain.state.activeFade || staged.state.history.writeIndex != plain.state.history.writeIndex)
                return ::testing::AssertionFailure() << "fade or ring position differs after sample " << start + length;

            start += length;
        }

        return ::testing::AssertionSuccess();
    }

    void expectEqualPersons() const
    {
        for (int j = 0; j < maxPersons; ++j)
        {
            const auto& x = staged.state.persons;
            const auto& y = plain.state.persons;
            EXPECT_EQ (x.currentDelay[j], y.currentDelay[j]) << "person " << j;
            EXPECT_EQ (x.fade[j], y.fade[j]) << "person " << j;
            EXPECT_EQ (x.fadeStep[j], y.fadeStep[j]) << "person " << j;
            EXPECT_EQ (x.shiftSin[j], y.shiftSin[j]) << "person " << j;
            EXPECT_EQ (x.delayLfoCos[j], y.delayLfoCos[j]) << "person " << j;
            EXPECT_EQ (x.readIndex[j], y.readIndex[j]) << "person " << j;
        }
    }
};

// The seed drives the parameter values, the changes, the block lengths, the input noise and
// std::srand.
struct Scenario
{
    unsigned seed;
    double sampleRate;
    int channels;
};

void PrintTo (const Scenario& s, std::ostream* os)
{
    *os << "seed " << s.seed << ", " << s.sampleRate << " Hz, " << s.channels << " channel(s)";
}

class RenderingMatchesReference : public ::testing::TestWithParam<std::tuple<InstructionSet, Scenario>>
{
protected:
    void SetUp() override
    {
        // The kernels of an instruction set this processor lacks cannot run, so the case is
        // skipped rather than failed.
        if (! canRun (std::get<0> (GetParam())))
            GTEST_SKIP() << "this machine does not run " << nameOf (std::get<0> (GetParam()));
    }
};

class RenderingMatchesReferenceOnPrograms : public EachInstructionSet {};
} // namespace

TEST_P (RenderingMatchesReference, OnRandomSettingsAndChanges)
{
    const InstructionSet set = std::get<0> (GetParam());
    const Scenario scenario = std::get<1> (GetParam());
    std::minstd_rand random (scenario.seed);
    const auto uniform = [&random] { return std::uniform_real_distribution<float> (0.0f, 1.0f) (random); };

    StagedAndPlain both;

    // Every parameter with an ID starts at a random normalised value. The fixed values that follow
    // override a few so that output is heard.
    for (auto* parameter : both.staged.processor.getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            both.set (withID->paramID, uniform());

    both.set ("parActive", 1.0f);
    both.set ("parSolo", 0.0f);
    both.set ("parGlobalDry", 0.3f);
    both.prepare (set, scenario.seed, scenario.sampleRate, scenario.channels);

    // 1.2 s covers the off window at 0.2–0.25 s, a quarter-second fade-out (1 / (4 / rate) = rate
    // / 4 samples) that ends near 0.45 s, and the on window at 0.6–0.65 s.
    const auto input = makeNoise (scenario.channels, (int) (1.2 * scenario.sampleRate), 0.3f, scenario.seed);

    const auto between = [&] (int start)
    {
        // One change before some blocks.
        switch ((int) (uniform() * 12.0f))
        {
            case 0: both.set (velmora::personParameterID ((int) (uniform() * 60.0f), "parDelayTime"), uniform()); break;
            case 1: both.set ("parSolo", uniform() < 0.5f ? 1.0f : 0.0f); break;
            case 2: both.set ("parPersonSelected", uniform()); break;
            case 3: both.set ("parPopulation", uniform()); break;
            // The spread is 0 about 30% of the time, so blocks where the all-pass bank is skipped
            // also occur.
            case 4: both.set ("parAllpassSpread", uniform() < 0.3f ? 0.0f : uniform()); break;
            case 5: both.set ("parPitchAll", uniform()); break;
            default: break;
        }

        const double time = start / scenario.sampleRate;
        // Blocks are at most 700 samples, and each window is at least 0.05 × 44100 = 2205 samples,
        // so at least one block starts inside each window.
        if (time > 0.2 && time < 0.25)
            both.set ("parActive", 0.0f);
        if (time > 0.6 && time < 0.65)
            both.set ("parActive", 1.0f);
    };

    // Block lengths run from 1 to 700 samples: uniform() is below 1, so the product truncates to
    // at most 699.
    ASSERT_TRUE (both.render (input, [&] { return 1 + (int) (uniform() * 700.0f); }, between));
    EXPECT_TRUE (both.resetInsideABlock);
    EXPECT_LT (both.largestDifference, 2.0e-6f);
    both.expectEqualPersons();
}

INSTANTIATE_TEST_SUITE_P (Scenarios, RenderingMatchesReference,
                          ::testing::Combine (::testing::Values (InstructionSet::sse2, InstructionSet::avx2),
                                              ::testing::Values (Scenario { 1, 48000.0, 2 }, Scenario { 2, 44100.0, 2 },
                                                                 Scenario { 3, 96000.0, 2 }, Scenario { 4, 48000.0, 1 },
                                                                 Scenario { 5, 192000.0, 2 })));

// Each factory program as it loads, in random blocks: its own population, spread, reverb and
// persons, and the program's delay changes fading in from the previous program's.
TEST_P (RenderingMatchesReferenceOnPrograms, EveryFactoryProgram)
{
    StagedAndPlain both;
    // Both sides use seed 6 at 48 kHz in stereo, and each program renders 9600 samples, which is
    // 0.2 s.
    both.prepare (GetParam(), 6, 48000.0, 2);
    std::minstd_rand random (6);
    const auto input = makeNoise (2, 9600, 0.3f, 6);

    for (int program = 0; program < 32; ++program)
    {
        // Loading happens without an empty block, so the first rendered block takes up the load
        // and the delay fades start from the previous program's delays.
        for (auto* h : { &both.staged, &both.plain })
            h->processor.setCurrentProgram (program);

        ASSERT_TRUE (both.render (input, [&] { return 1 + (int) (random() % 1200); }, [] (int) {})) << "program " << program;
        // The difference accumulates, so each check bounds every program rendered so far.
        EXPECT_LT (both.largestDifference, 2.0e-6f) << "program " << program;
    }

    both.expectEqualPersons();
}

VELMORA_FOR_EACH_INSTRUCTION_SET (RenderingMatchesReferenceOnPrograms);
