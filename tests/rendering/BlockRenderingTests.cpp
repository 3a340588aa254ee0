// The whole processor rendering blocks: what a listener would notice.

#include "RenderingHarness.h"

#include "engine/ControlMapping.h"
#include "support/CountedAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>
#include <vector>

namespace
{
/** A Hann-windowed stretch of the left channel, for measuring its spectrum. */
std::vector<double> windowed (const juce::AudioBuffer<float>& audio, int start, int numSamples)
{
    std::vector<double> x ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        x[(size_t) i] = (0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / numSamples))
                      * audio.getSample (0, start + i);

    return x;
}

/** Power of one frequency (Goertzel). */
double powerAt (const std::vector<double>& x, double frequency, double sampleRate)
{
    const double coef = 2.0 * std::cos (2.0 * juce::MathConstants<double>::pi * frequency / sampleRate);
    double s1 = 0.0, s2 = 0.0;

    for (const double sample : x)
    {
        const double s0 = sample + coef * s1 - s2;
        s2 = s1;
        s1 = s0;
    }

    return s1 * s1 + s2 * s2 - coef * s1 * s2;
}

/** The strongest frequency between low and high: a 1 Hz scan, then 0.05 Hz around its best. */
double strongestFrequency (const std::vector<double>& x, double low, double high, double sampleRate)
{
    const auto scan = [&] (double from, double to, double step)
    {
        double best = from, bestPower = -1.0;

        for (double f = from; f <= to; f += step)
            if (const double power = powerAt (x, f, sampleRate); power > bestPower)
            {
                bestPower = power;
                best = f;
            }

        return best;
    };

    const double coarse = scan (low, high, 1.0);
    return scan (coarse - 1.0, coarse + 1.0, 0.05);
}

/** First sample whose magnitude reaches the threshold, or -1. */
int onset (const juce::AudioBuffer<float>& audio, float threshold)
{
    for (int i = 0; i < audio.getNumSamples(); ++i)
        if (std::abs (audio.getSample (0, i)) >= threshold)
            return i;

    return -1;
}

class BlockRendering : public ::testing::Test
{
protected:
    RenderingHarness harness;
    VelmoraAudioProcessor& processor = harness.processor;
    juce::MidiBuffer midi;

    bool reverbHoldsSignal() const
    {
        for (const auto& line : harness.state.reverb.lines)
            for (const float x : line.buffer)
                if (x != 0.0f)
                    return true;
        return false;
    }
};

class RateDependence : public ::testing::TestWithParam<double> {};
} // namespace

// Set at construction (44100 Hz), heard at the prepared rate: the shift is 40 Hz and the
// delay a tenth of a second at every rate.
TEST_P (RateDependence, ShiftInHertzAndDelayInSecondsHoldAtEveryRate)
{
    const double rate = GetParam();

    {
        RenderingHarness harness;
        harness.useOnePlainPerson();
        harness.setPerson (0, "parPitchShift", 0.75f); // 160 * 0.75 - 80 = +40 Hz
        harness.prepare (rate, 512);

        const int length = (int) rate;
        auto audio = makeSine (2, length, 1000.0, rate, 0.2f);
        harness.render (audio, 512);

        const auto settled = windowed (audio, length / 2, length / 2);
        EXPECT_NEAR (strongestFrequency (settled, 990.0, 1090.0, rate), 1040.0, 0.2);

        // One sideband only: the unshifted tone and the mirrored one are far below.
        const double shifted = powerAt (settled, 1040.0, rate);
        EXPECT_LT (powerAt (settled, 1000.0, rate), shifted * 1.0e-3);
        EXPECT_LT (powerAt (settled, 960.0, rate), shifted * 1.0e-3);
    }

    {
        RenderingHarness harness;
        harness.useOnePlainPerson();
        harness.setPerson (0, "parDelayTime", 0.3f); // 0.1 s
        harness.prepare (rate, 512);

        // Silence, then a tone from 0.05 s on: it comes out 0.1 s later.
        auto audio = makeSine (2, (int) (0.3 * rate), 1000.0, rate, 0.2f);
        for (int c = 0; c < 2; ++c)
            audio.clear (c, 0, (int) (0.05 * rate));

        harness.render (audio, 512);
        EXPECT_NEAR (onset (audio, 0.05f) / rate, 0.15, 0.001);
    }
}

// A delay change takes the same time at every rate: 5000 samples from full level to silence
// at 44.1 kHz, the new delay from then on, full level again after 10000.
TEST_P (RateDependence, DelayChangeFadesOutSwapsAndFadesIn)
{
    const double rate = GetParam();
    const auto at = [rate] (int samplesAt44100) { return (int) std::lround (samplesAt44100 * rate / 44100.0); };

    RenderingHarness harness;
    harness.useOnePlainPerson();
    harness.prepare (rate, 500);

    auto& persons = harness.state.persons;
    const int before = persons.currentDelay[0];
    harness.setPerson (0, "parDelayTime", 0.1f);
    harness.takeChanges();
    const int target = persons.targetDelay[0];
    ASSERT_NE (before, target);

    auto audio = makeSine (2, at (12000), 1000.0, rate, 0.2f);
    juce::MidiBuffer midi;
    std::vector<float> fades;
    std::vector<int> delays;

    for (int start = 0; start < audio.getNumSamples(); start += 1)
    {
        juce::AudioBuffer<float> one (audio.getArrayOfWritePointers(), 2, start, 1);
        harness.processor.processBlock (one, midi);
        fades.push_back (persons.fade[0]);
        delays.push_back (persons.currentDelay[0]);
    }

    const auto after = [] (const auto& values, int samples) { return values[(size_t) samples - 1]; };
    EXPECT_NEAR (1.0f - after (fades, 1), 0.0002f * 44100.0f / (float) rate, 1.0e-7f);
    EXPECT_EQ (after (delays, at (4990)), before);
    EXPECT_NEAR (after (fades, at (4990)), 0.002f, 5.0e-4f);
    EXPECT_EQ (after (delays, at (5010)), target);
    EXPECT_NEAR (after (fades, at (5010)), 0.002f, 5.0e-4f);
    EXPECT_LT (after (fades, at (9990)), 1.0f);
    EXPECT_EQ (after (fades, at (10010)), 1.0f);
    EXPECT_EQ (persons.fadeStep[0], 0.0f);

    // The output follows: nearly silent around the swap, at full level (5 * gain 0.5 * pan
    // 0.6875 * 0.2) at the end.
    EXPECT_LT (peak (audio, 0, at (4980), at (40)), 0.01f);
    EXPECT_NEAR (peak (audio, 0, at (11000), at (1000)), 5.0f * 0.5f * 0.6875f * 0.2f, 0.005f);
}

INSTANTIATE_TEST_SUITE_P (Rates, RateDependence, ::testing::Values (44100.0, 48000.0, 96000.0));

// A delay change from another thread that lands while a block renders, in the stretch in which
// the person's fade turns (at the bottom, where a delay is swapped in, or at the top), is taken
// up at the next block and kept. The change is made as soon as the block's first output samples
// show that its persons are being rendered; a person that is about to turn and 60 persons in
// the stretch make the change land inside it.
class DelayChangeWhileTheFadeTurns : public ::testing::TestWithParam<float> {};

TEST_P (DelayChangeWhileTheFadeTurns, IsNeverLost)
{
    const float step = GetParam(); // the fade's direction: down to the bottom, or up to the top
    constexpr int blockSize = EnsembleEngine::stretchSize;
    constexpr float sentinel = 1234.5f;

    for (int trial = 0; trial < 8; ++trial)
    {
        RenderingHarness harness;
        auto& processor = harness.processor;
        harness.set ("parPopulation", 60.0f);
        harness.setPerson (0, "parDelayTime", 0.2f);
        harness.prepare (44100.0, blockSize);

        auto& persons = harness.state.persons;
        persons.fade[0] = step < 0.0f ? 0.01f : 0.99f; // 50 samples from the turn
        persons.fadeStep[0] = step;

        auto block = makeNoise (2, blockSize, 0.3f);
        block.setSample (0, 16, sentinel);
        const volatile float* const watched = block.getReadPointer (0) + 16;
        std::atomic<bool> blockDone { false };

        std::thread otherThread ([&]
        {
            while (*watched == sentinel && ! blockDone.load())
                ;
            processor.parameterChanged ("P0_parDelayTime", 0.7f);
        });

        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
        blockDone = true;
        otherThread.join();

        // Time for a whole fade out and in.
        harness.set ("parPopulation", 1.0f);
        auto rest = makeNoise (2, 12000, 0.3f);
        harness.render (rest, blockSize);

        ASSERT_EQ (persons.targetDelay[0], (int) (0.7f * 0.3333333f * 44100.0f));
        EXPECT_EQ (persons.currentDelay[0], persons.targetDelay[0]) << "trial " << trial;
        EXPECT_EQ (persons.fade[0], 1.0f) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P (Directions, DelayChangeWhileTheFadeTurns, ::testing::Values (-0.0002f, 0.0002f));

TEST_F (BlockRendering, InactiveGivesTheInputExactly)
{
    harness.prepare (48000.0, 512);
    harness.set ("parActive", 0.0f);

    const auto input = makeNoise (2, 48000, 0.5f);
    auto audio = input;
    harness.render (audio, 512);

    // The fade ends after 12000 samples, inside block 23; from the next block on the input passes as it is.
    EXPECT_EQ (harness.state.activeFade, 0.0f);
    for (int c = 0; c < 2; ++c)
        for (int i = 12288; i < audio.getNumSamples(); ++i)
            ASSERT_EQ (audio.getSample (c, i), input.getSample (c, i)) << "channel " << c << " sample " << i;

    // Switched on again, the ensemble fades back in.
    harness.set ("parActive", 1.0f);
    auto again = input;
    harness.render (again, 512);
    EXPECT_EQ (harness.state.activeFade, 1.0f);
    EXPECT_GT (peak (again, 0, 24000, 24000), 0.0f);
}

TEST_F (BlockRendering, SoloOnAnAbsentPersonIsSilent)
{
    harness.set ("parPopulation", 10.0f);
    harness.set ("parGlobalDry", 0.0f);
    harness.set ("parReverbWet", 0.0f);
    harness.set ("parSolo", 1.0f);

    for (const float selected : { 10.0f, 60.0f })
    {
        harness.set ("parPersonSelected", selected);
        harness.prepare (48000.0, 512);

        auto audio = makeNoise (2, 4800, 0.5f);
        harness.render (audio, 512);
        EXPECT_LT (peak (audio, 0, 0, 4800), 1.0e-6f) << "person " << selected;
        EXPECT_LT (peak (audio, 1, 0, 4800), 1.0e-6f) << "person " << selected;
    }

    // The selected person present: heard at 5 * wetGain.
    harness.set ("parPersonSelected", 3.0f);
    auto audio = makeNoise (2, 4800, 0.5f);
    harness.render (audio, 512);
    EXPECT_GT (peak (audio, 0, 0, 4800), 0.01f);
}

// The engine needs no processor: set through its own controls, prepared and fed a block, one
// centred person at full gain is heard at 5 * wet gain 1 * gain 0.5 * pan 0.6875.
TEST (EnsembleEngineAlone, RendersOnePersonAtItsLevel)
{
    EnsembleEngine engine;
    engine.setPopulation (1);
    engine.setWet (0.5f);
    engine.setDry (0.0f);
    engine.setReverbWet (0.0f);
    engine.setPitchShift (0, 0.5f);
    engine.setPan (0, 0.5f);
    engine.setGain (0, 1.0f);
    engine.setActive (true);
    engine.prepare (44100.0f, 512);

    auto audio = makeSine (2, 4410, 1000.0, 44100.0, 0.2f);
    for (int start = 0; start < audio.getNumSamples(); start += 512)
    {
        float* channels[2] = { audio.getWritePointer (0, start), audio.getWritePointer (1, start) };
        engine.process (channels, 2, juce::jmin (512, audio.getNumSamples() - start));
    }

    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR (peak (audio, c, 2205, 2205), 5.0f * 0.5f * 0.6875f * 0.2f, 0.005f) << "channel " << c;
}

TEST (BlockRenderingMono, RendersTheLeftChainOnly)
{
    for (const auto& [pan, heard] : { std::pair { 0.0f, true }, std::pair { 1.0f, false } })
    {
        RenderingHarness harness;
        harness.useOnePlainPerson();
        harness.setPerson (0, "parPan", pan);
        harness.prepare (44100.0, 512, 1);

        auto audio = makeSine (1, 4410, 1000.0, 44100.0, 0.2f);
        harness.render (audio, 512);

        if (heard)
            EXPECT_NEAR (peak (audio, 0, 2205, 2205), 5.0f * 0.5f * 0.2f, 0.01f); // gain 0.5, pan 1
        else
            EXPECT_EQ (peak (audio, 0, 0, 4410), 0.0f);
    }
}

// A block longer than any announced is rendered in pieces that fit the dry buffers, with no
// allocation on the audio thread; while no fade moves that sounds as the host's shorter blocks.
TEST_F (BlockRendering, LongerBlockThanAnnouncedRendersInPiecesAndSoundsTheSame)
{
    RenderingHarness reference;

    for (auto* h : { &harness, &reference })
    {
        h->set ("parGlobalDry", 0.3f);
        h->set ("parReverbWet", 0.6f);
        h->set ("parAllpassSpread", 0.2f);
        std::srand (11);
        h->prepare (48000.0, 512);
    }

    const float* const dryBuffer = harness.state.dryBuffers[0].data();
    const auto input = makeNoise (2, 9000, 0.3f);
    auto whole = input, pieces = input;
    harness.render (whole, 9000);
    reference.render (pieces, 512);

    EXPECT_EQ ((int) harness.state.dryBuffers[0].size(), EnsembleEngine::initialDryBufferSize);
    EXPECT_EQ (harness.state.dryBuffers[0].data(), dryBuffer);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (whole.getSample (c, i), pieces.getSample (c, i)) << "channel " << c << " sample " << i;
}

TEST_F (BlockRendering, ClipLevelFromAMagnitudeOfOne)
{
    // Dry at gain 1, no wet signal: the output is the input.
    harness.set ("parGlobalDry", 0.5f);
    harness.set ("parGlobalWet", 0.0f);
    harness.prepare (48000.0, 16);

    for (const auto& [value, clips] : { std::pair { 0.99999994f, false }, std::pair { 1.0f, true },
                                       std::pair { -1.0f, true }, std::pair { NAN, false } })
    {
        harness.state.clipLevel = 0.0f;
        juce::AudioBuffer<float> audio (2, 16);
        audio.clear();
        audio.setSample (1, 7, value);
        processor.processBlock (audio, midi);
        EXPECT_EQ (harness.state.clipLevel, clips ? 1.0f : 0.0f) << value;
    }
}

TEST_F (BlockRendering, BypassTouchesNeitherTheBufferNorTheEngine)
{
    harness.prepare (48000.0, 512);
    auto warm = makeNoise (2, 2048, 0.3f);
    harness.render (warm, 512);

    const PersonLanes persons = harness.state.persons;
    const int writeIndex = harness.state.history.writeIndex;
    const float historySample = harness.state.history.entry ((writeIndex - 1) & harness.state.history.mask)[0];
    const auto reverbLine = std::vector<float> (std::begin (harness.state.reverb.lines[0].buffer), std::end (harness.state.reverb.lines[0].buffer));

    const auto input = makeNoise (2, 512, 0.3f, 99);
    auto audio = input;
    processor.processBlockBypassed (audio, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (audio.getSample (c, i), input.getSample (c, i));

    EXPECT_EQ (harness.state.history.writeIndex, writeIndex);
    EXPECT_EQ (harness.state.history.entry ((writeIndex - 1) & harness.state.history.mask)[0], historySample);
    EXPECT_EQ (std::memcmp (&persons, &harness.state.persons, sizeof (persons)), 0);
    EXPECT_TRUE (std::equal (reverbLine.begin(), reverbLine.end(), harness.state.reverb.lines[0].buffer));
}

TEST_F (BlockRendering, WithoutPersonsOnlyTheDrySignalRemains)
{
    harness.set ("parGlobalDry", 0.5f); // gain 1
    harness.set ("parGlobalWet", 1.0f);
    harness.set ("parReverbWet", 1.0f);
    harness.prepare (48000.0, 512);

    // Fill the bass cut and the reverb, then remove every person.
    auto warm = makeNoise (2, 9600, 0.3f);
    harness.render (warm, 512);
    harness.set ("parPopulation", 0.0f);

    const auto input = makeNoise (2, 4800, 0.3f, 3);
    auto audio = input;
    harness.render (audio, 512);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            ASSERT_EQ (audio.getSample (c, i), input.getSample (c, i)) << "channel " << c << " sample " << i;
}

TEST_F (BlockRendering, ProgramSelectionClearsTheReverbAtTheNextBlock)
{
    harness.set ("parReverbWet", 1.0f);
    harness.prepare (48000.0, 512);
    auto warm = makeNoise (2, 9600, 0.3f);
    harness.render (warm, 512);
    ASSERT_TRUE (reverbHoldsSignal());

    // The host's thread only asks; the lines are untouched until the audio thread's next block.
    processor.setCurrentProgram (1);
    EXPECT_TRUE (reverbHoldsSignal());

    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);
    EXPECT_FALSE (reverbHoldsSignal());
    EXPECT_FALSE (ProcessorProbe (processor).reverbClearPending.load());
}

// The clear is asked for once the program has loaded: a block that the audio thread renders
// while the host's thread is still loading it neither clears the reverb with half-loaded
// settings nor leaves a tail behind for the new program.
TEST_F (BlockRendering, ProgramSelectionAsksForTheClearAfterTheLoad)
{
    harness.set ("parReverbWet", 1.0f);
    harness.prepare (48000.0, 512);

    static VelmoraAudioProcessor* audioThreadTarget;
    static int changesSeen;
    audioThreadTarget = &processor;
    changesSeen = 0;

    // A block in the middle of the load, after its first parameter change.
    ProcessorProbe::observeParameterChanges ([] (const juce::String&, float)
    {
        if (++changesSeen != 1)
            return;

        auto block = makeNoise (2, 4800, 0.3f, 4);
        juce::MidiBuffer none;
        audioThreadTarget->processBlock (block, none);
    });

    processor.setCurrentProgram (1);
    ProcessorProbe::observeParameterChanges (nullptr);
    ASSERT_GT (changesSeen, 1);

    juce::AudioBuffer<float> empty (2, 0);
    processor.processBlock (empty, midi);
    EXPECT_FALSE (reverbHoldsSignal());
}

// "Active" off and on, or a new prepareToPlay, clears every signal memory: also the bass cut's,
// so nothing that got into it stays.
TEST_F (BlockRendering, ResetClearsTheBassCutMemories)
{
    harness.prepare (48000.0, 512);

    for (auto& filter : harness.state.bassCutFilters)
    {
        filter.lastInput = NAN;
        filter.lastOutput = 0.5f;
    }

    harness.engine.reset();

    for (const auto& filter : harness.state.bassCutFilters)
    {
        EXPECT_EQ (filter.lastInput, 0.0f);
        EXPECT_EQ (filter.lastOutput, 0.0f);
    }
}

TEST_F (BlockRendering, PrepareWaitsForTheBlockInProgress)
{
    harness.prepare (48000.0, 512);
    const float* const dryBuffer = harness.state.dryBuffers[0].data();
    std::atomic<bool> prepared { false };
    std::thread host;

    {
        // This thread stands for the audio thread in the middle of a block.
        const juce::ScopedLock block (processor.getProcessLock());

        host = std::thread ([&]
        {
            processor.prepareToPlay (96000.0, 8192); // a larger block: new dry buffers
            prepared = true;
        });

        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        EXPECT_FALSE (prepared.load());
        EXPECT_EQ (harness.state.dryBuffers[0].data(), dryBuffer);
    }

    host.join();
    EXPECT_EQ ((int) harness.state.dryBuffers[0].size(), 8192);
    EXPECT_EQ (harness.state.sampleRate, 96000.0f);
}

// prepareToPlay allocates every heap block before it takes the lock that a rendering block
// holds, so that the lock is held only while the blocks are swapped in: at each allocation on
// the preparing thread, another thread must be able to take the lock.
TEST_F (BlockRendering, PrepareAllocatesBeforeTakingTheLock)
{
    harness.set ("parAllpassSpread", 1.0f); // the longest spread lines
    harness.prepare (44100.0, 512);

    static VelmoraAudioProcessor* preparing;
    static int allocationsUnderTheLock;
    preparing = &processor;
    allocationsUnderTheLock = 0;

    const allocations::Counted counted;
    {
        const allocations::Observed lockChecked ([]
        {
            const bool lockFree = std::async (std::launch::async, []
            {
                if (! preparing->getProcessLock().tryEnter())
                    return false;

                preparing->getProcessLock().exit();
                return true;
            }).get();

            allocationsUnderTheLock += lockFree ? 0 : 1;
        });

        for (const double rate : { 48000.0, 96000.0, 192000.0, 384000.0, 44100.0 })
            harness.prepare (rate, (int) (rate / 50.0));
    }

    // At least, each time, a ring and 16 spread lines, and two dry buffers where the block
    // outgrows them.
    EXPECT_GE (counted.count(), 5 * 17 + 2 * 2);
    EXPECT_EQ (allocationsUnderTheLock, 0);
}

// The rings hold the longest delay plus the deepest delay modulation and the read's two taps,
// up and down again.
TEST_F (BlockRendering, HistoryRingsFollowTheRate)
{
    struct RingCase
    {
        double rate;
        int size;
    };

    for (const auto c : { RingCase { 44100.0, 32768 }, RingCase { 48000.0, 32768 }, RingCase { 88200.0, 32768 },
                          RingCase { 96000.0, 65536 }, RingCase { 192000.0, 131072 }, RingCase { 176400.0, 65536 },
                          RingCase { 48000.0, 32768 } })
    {
        harness.prepare (c.rate, 512);
        EXPECT_EQ (harness.state.history.size, c.size) << c.rate << " Hz";
        EXPECT_EQ (harness.state.history.mask, c.size - 1) << c.rate << " Hz";
        EXPECT_GE (harness.state.history.size, mapping::longestModulatedDelay ((float) c.rate) + 2);
    }
}

// Each start phase is rand() * 2 pi / 32768 with rand() taken to its low 15 bits, the range it
// has on every system (glibc's reaches 2^31 - 1); drawn shift, pitch, delay for each person.
TEST_F (BlockRendering, StartPhasesFromTheLow15BitsOfRand)
{
    std::srand (5);
    int draws[6];
    for (auto& draw : draws)
        draw = std::rand() & 0x7FFF;

    std::srand (5);
    harness.prepare (48000.0, 512);

    const auto phase = [&] (int k) { return (float) draws[k] * 6.2831855f / 32768.0f; };
    for (int j = 0; j < 2; ++j)
    {
        const auto& persons = harness.state.persons;
        EXPECT_EQ (persons.shiftSin[j], std::sin (phase (3 * j))) << "person " << j;
        EXPECT_EQ (persons.shiftCos[j], std::cos (phase (3 * j))) << "person " << j;
        EXPECT_EQ (persons.pitchLfoSin[j], std::sin (phase (3 * j + 1))) << "person " << j;
        EXPECT_EQ (persons.delayLfoCos[j], std::cos (phase (3 * j + 2))) << "person " << j;
    }
}

// Any rate and block size, longer blocks than announced included, stays finite and sane.
class RenderingSweep : public ::testing::TestWithParam<std::tuple<double, int>> {};

TEST_P (RenderingSweep, StaysFiniteAndBounded)
{
    const auto [rate, blockSize] = GetParam();
    RenderingHarness harness;
    harness.processor.setCurrentProgram (0);
    harness.prepare (rate, 512);

    auto audio = makeNoise (2, (int) (0.4 * rate), 0.25f);
    harness.render (audio, blockSize);

    for (int c = 0; c < 2; ++c)
        EXPECT_LT (peak (audio, c, 0, audio.getNumSamples()), 4.0f) << "channel " << c;
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, RenderingSweep,
                          ::testing::Combine (::testing::Values (44100.0, 48000.0, 88200.0, 96000.0, 192000.0),
                                              ::testing::Values (1, 37, 512, 1031, 4099)));
