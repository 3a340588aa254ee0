#include "engine/ReverbNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
constexpr double twoPi = 6.283185307179586;
constexpr int mask = ReverbLine::mask;

constexpr int lengthsAt44100[16] = { 2779, 2951, 1827, 2514, 2148, 784, 1675, 428,
                                     3543, 3328, 2884, 2223, 1429, 1958, 1016, 942 };
constexpr int lengthsAt48000[16] = { 3025, 3212, 1989, 2736, 2338, 854, 1823, 466,
                                     3856, 3623, 3139, 2419, 1556, 2131, 1106, 1025 };

/** Two channels of samples as the renderer hands them over: one pointer per channel. */
struct Block
{
    explicit Block (int numSamples) : left ((size_t) numSamples), right ((size_t) numSamples) {}

    int size() const { return (int) left.size(); }
    float* const* channels() { pointers[0] = left.data(); pointers[1] = right.data(); return pointers; }

    void fillNoise (std::minstd_rand& rng, float amplitude)
    {
        std::uniform_real_distribution<float> dist (-amplitude, amplitude);
        for (auto* channel : { &left, &right })
            for (auto& x : *channel)
                x = dist (rng);
    }

    void clear()
    {
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
    }

    float peak() const
    {
        float p = 0.0f;
        for (auto* channel : { &left, &right })
            for (auto x : *channel)
                p = std::max (p, std::abs (x));
        return p;
    }

    std::vector<float> left, right;
    float* pointers[2] = {};
};

/** The network as the processor holds it: on the heap, reset for its rate before any block. */
std::unique_ptr<ReverbNetwork> makeReverb (float rate = 44100.0f)
{
    auto reverb = std::make_unique<ReverbNetwork>();
    reverb->setSampleRate (rate);
    return reverb;
}

void processInPlace (ReverbNetwork& reverb, Block& block, int numChannels, float outputGain = 1.0f)
{
    auto* const* channels = block.channels();
    reverb.process (channels, channels, block.size(), outputGain, numChannels);
}

/** Corner frequency in Hz of a one-pole coefficient at the given rate. */
double cornerOf (float coefficient, double rate) { return -std::log ((double) coefficient) * rate / twoPi; }

/** How the literal step mixes the two channels' first rows: as the algorithm does (each takes
    the other channel's sum, negated), or a plausible mistake that the comparison must see. */
enum class Crossing { negated, unnegated };

/** One sample written out literally from the algorithm: Hadamard entries by popcount,
    the crossing written explicitly. Used as the reference for the optimised process(). */
void referenceStep (ReverbNetwork& n, const float* in, float* out, float outputGain, int numChannels,
                    Crossing crossing = Crossing::negated)
{
    float taps[2][8] = {}, feedback[2][8] = {};

    for (int ch = 0; ch < numChannels; ++ch)
        for (int k = 0; k < 8; ++k)
        {
            const int l = 8 * ch + k;
            taps[ch][n.tapOrder[ch][k]] = n.lines[l].buffer[n.lineStates.readIndex[l] & mask] + 1e-10f;
        }

    for (int ch = 0; ch < numChannels; ++ch)
        for (int k = 0; k < 8; ++k)
        {
            float sum = 0.0f;
            for (int s = 0; s < 8; ++s)
                sum += (__builtin_popcount ((unsigned) (k & s)) % 2 == 0 ? 1.0f : -1.0f) * taps[ch][s];
            feedback[ch][k] = sum;
        }

    if (numChannels == 2)
    {
        const float sign = crossing == Crossing::negated ? -1.0f : 1.0f;
        float sum0 = 0.0f, sum1 = 0.0f;
        for (int s = 0; s < 8; ++s)
        {
            sum0 += taps[0][s];
            sum1 += taps[1][s];
        }
        feedback[0][0] = sign * sum1;
        feedback[1][0] = sign * sum0;
    }

    auto& s = n.lineStates;
    int modInt[ReverbNetwork::numLines];
    float modFrac[ReverbNetwork::numLines];

    for (int l = 0; l < ReverbNetwork::numLines; ++l)
    {
        const float m = ((float) s.modY1[l] + 1.0f) * n.modDepth;
        const double previous = s.modY1[l];
        s.modY1[l] = s.modCoef[l] * s.modY1[l] - s.modY2[l];
        s.modY2[l] = previous;
        modInt[l] = (int) m;
        modFrac[l] = m - (float) modInt[l];
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        float accumulator = 0.0f;
        for (int k = 0; k < 8; ++k)
        {
            const int l = 8 * ch + k;
            float* const buffer = n.lines[l].buffer;
            buffer[s.writeIndex[l] & mask] = s.gain[l] * feedback[ch][k] + in[ch];
            s.writeIndex[l] = (s.writeIndex[l] - 1) & mask;
            const int r = s.readIndex[l];
            s.readIndex[l] = (s.readIndex[l] - 1) & mask;
            const float t0 = buffer[(r + modInt[l]) & mask];
            const float t1 = buffer[(r + modInt[l] + 1) & mask];
            accumulator += (t0 + 1e-10f) + (t1 - t0) * modFrac[l];
        }
        n.highCutState[ch] = accumulator * (1.0f - n.highCutCoef) + 1e-10f + n.highCutState[ch] * n.highCutCoef;
        n.lowCutState[ch] = n.lowCutState[ch] * n.lowCutCoef + n.highCutState[ch] * (1.0f - n.lowCutCoef);
        out[ch] = in[ch] * n.dry + (outputGain * n.wetCubed) * (n.highCutState[ch] - n.lowCutState[ch]);
    }
}
} // namespace

TEST (ReverbNetworkConstruction, TapOrdersAreTheSameFixedShuffleInEveryInstance)
{
    const int expected[2][8] = { { 3, 1, 2, 5, 0, 7, 4, 6 }, { 6, 2, 4, 1, 5, 3, 0, 7 } };

    for (int instance = 0; instance < 2; ++instance)
    {
        const auto reverb = std::make_unique<ReverbNetwork>();
        for (int ch = 0; ch < 2; ++ch)
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ (reverb->tapOrder[ch][k], expected[ch][k]) << "channel " << ch << " slot " << k;
    }
}

// A new network's lines are clear: silence in, silence out (the denormal guard aside); its
// cuts stand at their default corners, 16000 v^2 Hz for 0.2 and 0.8.
TEST (ReverbNetworkConstruction, IsSilentWithItsDefaultCuts)
{
    const auto reverb = std::make_unique<ReverbNetwork>();
    Block block (20000);
    processInPlace (*reverb, block, 2);

    EXPECT_LT (block.peak(), 1.0e-6f);
    EXPECT_NEAR (cornerOf (reverb->lowCutCoef, 44100.0), 640.0, 0.01);
    EXPECT_NEAR (cornerOf (reverb->highCutCoef, 44100.0), 10240.0, 0.5);
}

// The lengths depend only on the rate, however often it changes, and every line's
// feedback tap sits exactly its length behind the write position.
TEST (ReverbNetworkDelayLengths, MatchTheTablesAcrossRateChanges)
{
    const auto reverb = std::make_unique<ReverbNetwork>();

    const auto expectLengths = [&] (const int (&expected)[16])
    {
        for (int i = 0; i < 16; ++i)
        {
            const auto& s = reverb->lineStates;
            EXPECT_EQ (reverb->lines[i].length, (float) expected[i]) << "line " << i;
            EXPECT_EQ ((s.readIndex[i] - s.writeIndex[i]) & mask, expected[i]) << "line " << i;
        }
    };

    expectLengths (lengthsAt44100);

    for (const float rate : { 48000.0f, 44100.0f, 48000.0f, 44100.0f })
    {
        SCOPED_TRACE (rate);
        reverb->setSampleRate (rate);
        expectLengths (rate == 48000.0f ? lengthsAt48000 : lengthsAt44100);
        EXPECT_EQ (reverb->randomState.state, 19.7181846130797);
    }
}

TEST (ReverbNetworkDecay, LineGainsSpanTheirRangeAt44100)
{
    struct Case { float decay, minGain, maxGain; };

    for (const auto& c : { Case { 0.0f, 0.0392f, 0.2711f }, Case { 1.0f, 0.3454f, 0.3526f } })
    {
        const auto reverb = makeReverb();
        reverb->setDecay (c.decay);

        const auto& gains = reverb->lineStates.gain;
        const auto [lowest, highest] = std::minmax_element (std::begin (gains), std::end (gains));
        EXPECT_NEAR (*lowest, c.minGain, 5.0e-5f) << "decay " << c.decay;
        EXPECT_NEAR (*highest, c.maxGain, 5.0e-5f) << "decay " << c.decay;
        // Longer lines lose more per pass.
        EXPECT_EQ (highest - gains, 7);
        EXPECT_EQ (lowest - gains, 8);
    }
}

// Every line loses the same factor per second of circulation (its gain times the
// matrix norm sqrt 8, raised to the passes per second), at any rate.
TEST (ReverbNetworkDecay, EveryLineLosesTheSameFactorPerSecond)
{
    struct Case { float rate, decay; double perSecond; };

    for (const auto& c : { Case { 44100.0f, 1.0f, 0.748 }, Case { 48000.0f, 1.0f, 0.748 },
                           Case { 96000.0f, 1.0f, 0.748 }, Case { 48000.0f, 0.0f, 1.3e-12 } })
    {
        const auto reverb = std::make_unique<ReverbNetwork>();
        reverb->setDecay (c.decay);
        reverb->setSampleRate (c.rate);

        for (int i = 0; i < 16; ++i)
        {
            const double perSecond = std::pow (reverb->lineStates.gain[i] * std::sqrt (8.0), c.rate / reverb->lines[i].length);
            EXPECT_NEAR (perSecond / c.perSecond, 1.0, 0.01) << "rate " << c.rate << " decay " << c.decay;
        }
    }
}

namespace
{
/** Noise through the network in blocks of the given sizes, taken in turn, and through the
    literal algorithm sample by sample, from the same settings. */
struct ReferenceCase
{
    const char* name;
    float rate;
    int numChannels;
    std::vector<int> blockSizes;
    int numSamples;
    float decay, lowCut, highCut;
};

void PrintTo (const ReferenceCase& c, std::ostream* os) { *os << c.name; }

/** The largest difference between the network's output and the literal algorithm's, relative
    to the reference's magnitude. The lines' positions and oscillators must end where the
    reference's do. */
float worstDifferenceFromReference (const ReferenceCase& c, Crossing crossing)
{
    auto reverb = makeReverb (c.rate);
    reverb->setDecay (c.decay);
    reverb->setLowCut (c.lowCut);
    reverb->setHighCut (c.highCut);
    auto reference = std::make_unique<ReverbNetwork> (*reverb);

    std::minstd_rand rng (17);
    constexpr float outputGain = 0.8f;
    float worst = 0.0f;

    for (size_t n = 0, processed = 0; processed < (size_t) c.numSamples; ++n)
    {
        Block block (c.blockSizes[n % c.blockSizes.size()]);
        block.fillNoise (rng, 0.5f);
        const Block input = block;
        processInPlace (*reverb, block, c.numChannels, outputGain);

        for (int i = 0; i < block.size(); ++i)
        {
            const float in[2] = { input.left[(size_t) i], input.right[(size_t) i] };
            float out[2] = {};
            referenceStep (*reference, in, out, outputGain, c.numChannels, crossing);

            for (int ch = 0; ch < c.numChannels; ++ch)
            {
                const float got = (ch == 0 ? block.left : block.right)[(size_t) i];
                worst = std::max (worst, std::abs (out[ch] - got) / (1.0f + std::abs (out[ch])));
            }
        }

        processed += (size_t) block.size();
    }

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (reverb->lineStates.writeIndex[i], reference->lineStates.writeIndex[i]) << "line " << i;
        EXPECT_EQ (reverb->lineStates.readIndex[i], reference->lineStates.readIndex[i]) << "line " << i;
        EXPECT_EQ (reverb->lineStates.modY1[i], reference->lineStates.modY1[i]) << "line " << i;
    }

    return worst;
}

const std::vector<int> blocksOfAnySize { 1, 3, 4, 5, 7, 13, 64, 511, 2 };

class ReverbMatchesTheLiteralAlgorithm : public ::testing::TestWithParam<ReferenceCase> {};
} // namespace

// One block or blocks of any size, also ones that are not a multiple of four, one after the
// other, give the samples of the literal algorithm run without any block boundary; also at a
// rate at which a line with its modulation reaches round the ring (242 kHz: 16194 samples),
// where the samples go one by one.
TEST_P (ReverbMatchesTheLiteralAlgorithm, SampleBySample)
{
    EXPECT_LT (worstDifferenceFromReference (GetParam(), Crossing::negated), 1.0e-4f);
}

INSTANTIATE_TEST_SUITE_P (Cases, ReverbMatchesTheLiteralAlgorithm, ::testing::Values (
    ReferenceCase { "OneChannelOneBlock", 44100.0f, 1, { 6000 }, 6000, 0.9f, 0.1f, 0.7f },
    ReferenceCase { "TwoChannelsOneBlock", 44100.0f, 2, { 6000 }, 6000, 0.9f, 0.1f, 0.7f },
    ReferenceCase { "OneChannelInBlocksOfAnySize", 48000.0f, 1, blocksOfAnySize, 20000, 0.95f, 0.2f, 0.8f },
    ReferenceCase { "TwoChannelsInBlocksOfAnySize", 48000.0f, 2, blocksOfAnySize, 20000, 0.95f, 0.2f, 0.8f },
    ReferenceCase { "TapsRoundTheRingAt242kHz", 242000.0f, 2, blocksOfAnySize, 20000, 0.95f, 0.2f, 0.8f }),
    [] (const ::testing::TestParamInfo<ReferenceCase>& c) { return std::string (c.param.name); });

// The first rows take the other channel's sum negated: the same comparison against a crossing
// without the sign fails by far.
TEST (ReverbNetworkProcess, FirstRowsCarryTheOtherChannelsNegatedSum)
{
    const ReferenceCase twoChannels { "", 44100.0f, 2, { 4000 }, 4000, 1.0f, 0.2f, 0.8f };
    EXPECT_GT (worstDifferenceFromReference (twoChannels, Crossing::unnegated), 1.0e-2f);
}

TEST (ReverbNetworkProcess, WetZeroGivesTheInputExactly)
{
    auto reverb = makeReverb();
    std::minstd_rand rng (1);
    Block block (8192);
    block.fillNoise (rng, 0.9f);
    processInPlace (*reverb, block, 2); // fills the lines, so the network has a signal

    reverb->setWet (0.0f);
    block.fillNoise (rng, 0.9f);
    const Block input = block;
    processInPlace (*reverb, block, 2, 3.0f);

    EXPECT_EQ (reverb->wetCubed, 0.0f);
    EXPECT_EQ (block.left, input.left);
    EXPECT_EQ (block.right, input.right);
}

TEST (ReverbNetworkProcess, ChannelsCrossThroughTheFirstRows)
{
    for (const bool impulseOnRight : { true, false })
    {
        auto reverb = makeReverb();
        Block block (44100);
        (impulseOnRight ? block.right : block.left)[0] = 1.0f;

        processInPlace (*reverb, block, 2);

        const auto& silentSide = impulseOnRight ? block.left : block.right;
        float peak = 0.0f;
        for (size_t i = 1; i < silentSide.size(); ++i)
            peak = std::max (peak, std::abs (silentSide[i]));
        EXPECT_GT (peak, 1.0e-3f) << (impulseOnRight ? "right to left" : "left to right");
    }
}

TEST (ReverbNetworkProcess, OneChannelUsesLinesZeroToSevenAndAdvancesEveryOscillator)
{
    auto reverb = makeReverb();
    const auto before = std::make_unique<ReverbNetwork> (*reverb);

    std::minstd_rand rng (5);
    Block block (5000);
    block.fillNoise (rng, 0.5f);
    block.right.assign (block.right.size(), 12345.0f); // must never be read
    const std::vector<float> untouchedRight = block.right;
    processInPlace (*reverb, block, 1);

    EXPECT_EQ (block.right, untouchedRight);

    for (int i = 0; i < 16; ++i)
    {
        const auto& line = reverb->lines[i];
        const auto& s = reverb->lineStates;
        const bool used = i < 8;
        const int steps = used ? block.size() : 0;
        EXPECT_EQ (s.writeIndex[i], (before->lineStates.writeIndex[i] - steps) & mask) << "line " << i;
        EXPECT_EQ (s.readIndex[i], (before->lineStates.readIndex[i] - steps) & mask) << "line " << i;
        EXPECT_EQ (std::any_of (std::begin (line.buffer), std::end (line.buffer), [] (float x) { return x != 0.0f; }), used)
            << "line " << i;

        // Every oscillator has run block.size() steps of sin (h + n w).
        const double h = std::fmod (line.modPhase, 6.2831854820251465);
        EXPECT_NEAR (s.modY1[i], std::sin (h + block.size() * line.modRate), 1.0e-7) << "line " << i;
    }
}

TEST (ReverbNetworkProcess, NoSamplesChangeNothing)
{
    static_assert (std::is_trivially_copyable_v<ReverbNetwork>);

    auto reverb = makeReverb();
    std::minstd_rand rng (9);
    Block block (3000);
    block.fillNoise (rng, 0.5f);
    processInPlace (*reverb, block, 2);

    std::vector<unsigned char> snapshot (sizeof (ReverbNetwork));
    std::memcpy (snapshot.data(), reverb.get(), sizeof (ReverbNetwork));
    const Block blockBefore = block;

    for (const int numSamples : { 0, -1 })
    {
        auto* const* channels = block.channels();
        reverb->process (channels, channels, numSamples, 1.0f, 2);
        EXPECT_EQ (std::memcmp (snapshot.data(), reverb.get(), sizeof (ReverbNetwork)), 0) << numSamples;
    }
    EXPECT_EQ (block.left, blockBefore.left);
    EXPECT_EQ (block.right, blockBefore.right);
}

TEST (ReverbNetworkProcess, ImpulseArrivesAfterTheShortestLinePlusModulation)
{
    auto reverb = makeReverb();
    reverb->setHighCut (1.0f);
    Block block (600);
    block.left[0] = 1.0f;

    processInPlace (*reverb, block, 1);

    const int shortest = lengthsAt44100[7];
    for (int i = 1; i < shortest; ++i)
        ASSERT_LT (std::abs (block.left[(size_t) i]), 1.0e-6f) << "sample " << i;

    float peak = 0.0f;
    for (int i = shortest; i <= shortest + 56; ++i)
        peak = std::max (peak, std::abs (block.left[(size_t) i]));
    EXPECT_GT (peak, 1.0e-3f);
}

TEST (ReverbNetworkReset, SetSampleRateDropsTheTail)
{
    auto reverb = makeReverb();
    std::minstd_rand rng (11);
    Block block (20000);
    block.fillNoise (rng, 0.9f);
    processInPlace (*reverb, block, 2);

    reverb->setSampleRate (44100.0f);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_EQ (reverb->highCutState[ch], 0.0f);
        EXPECT_EQ (reverb->lowCutState[ch], 0.0f);
    }
    EXPECT_EQ (reverb->modDepth, reverb->modDepthSetting);

    block.clear();
    processInPlace (*reverb, block, 2);
    EXPECT_LT (block.peak(), 1.0e-6f);
}

// Cut corners, modulation speeds and the modulation depth follow the rate: after a rate
// change they are what their settings give at the new rate, not what they were at the old one.
TEST (ReverbNetworkReset, RateDependentValuesFollowTheNewRate)
{
    const auto at44100 = std::make_unique<ReverbNetwork>();

    for (const float rate : { 48000.0f, 96000.0f, 192000.0f, 44100.0f })
    {
        SCOPED_TRACE (rate);
        const auto reverb = std::make_unique<ReverbNetwork>();
        reverb->setLowCut (0.3f);
        reverb->setHighCut (0.7f);
        reverb->setDecay (0.6f);

        reverb->setSampleRate (rate);

        EXPECT_FLOAT_EQ (reverb->lowCutCoef, std::exp (-100530.96875f * (0.3f * 0.3f) / rate));
        EXPECT_FLOAT_EQ (reverb->highCutCoef, std::exp (-100530.96875f * (0.7f * 0.7f) / rate));
        EXPECT_EQ (reverb->lowCutComplement, 1.0f - reverb->lowCutCoef);
        EXPECT_EQ (reverb->highCutComplement, 1.0f - reverb->highCutCoef);
        EXPECT_NEAR (cornerOf (reverb->lowCutCoef, rate), 16000.0 * 0.09, 0.5);
        EXPECT_NEAR (cornerOf (reverb->highCutCoef, rate), 16000.0 * 0.49, 2.0);

        // 27.5 samples at 44.1 kHz, the same 0.62 ms at every rate.
        EXPECT_FLOAT_EQ (reverb->modDepth / rate, 27.5f / 44100.0f);
        EXPECT_EQ (reverb->modDepthSetting, 27.5f);

        for (int i = 0; i < 16; ++i)
        {
            const auto& line = reverb->lines[i];
            const auto& s = reverb->lineStates;
            const double hertz = line.modRate * rate / twoPi;
            EXPECT_GE (hertz, 0.765) << "line " << i;
            EXPECT_LE (hertz, 1.05) << "line " << i;
            EXPECT_NEAR (line.modRate * rate, at44100->lines[i].modRate * 44100.0, 1.0e-9) << "line " << i;
            EXPECT_NEAR (s.modCoef[i], 2.0 * std::cos (line.modRate), 1.0e-15);

            // The oscillator restarts at the line's unchanged start phase.
            EXPECT_EQ (line.modPhase, at44100->lines[i].modPhase);
            EXPECT_NEAR (s.modY1[i], std::sin (line.modPhase), 1.0e-12);
            EXPECT_NEAR (s.modY2[i], std::sin (line.modPhase - line.modRate), 1.0e-12);
        }

        // The gains are a fresh computation from the new lengths.
        const auto fresh = std::make_unique<ReverbNetwork> (*reverb);
        fresh->setDecay (0.6f);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (reverb->lineStates.gain[i], fresh->lineStates.gain[i]) << "line " << i;
    }
}

TEST (ReverbNetworkStability, NoiseAtFullDecayStaysBoundedAndDiesAway)
{
    auto reverb = makeReverb();
    reverb->setDecay (1.0f);
    std::minstd_rand rng (13);
    Block block (441);

    for (int n = 0; n < 1000; ++n) // ten seconds of noise
    {
        block.fillNoise (rng, 1.0f);
        processInPlace (*reverb, block, 2);
        ASSERT_LT (block.peak(), 50.0f) << "block " << n;
    }

    std::vector<float> peakPerSecond;
    for (int second = 0; second < 40; ++second)
    {
        float peak = 0.0f;
        for (int n = 0; n < 100; ++n)
        {
            block.clear();
            processInPlace (*reverb, block, 2);
            peak = std::max (peak, block.peak());
        }
        peakPerSecond.push_back (peak);
    }

    EXPECT_GT (peakPerSecond.front(), 0.1f);
    // About 2.5 dB per second: 40 seconds take it below -80 dB.
    EXPECT_LT (peakPerSecond.back(), peakPerSecond.front() * 1.0e-4f);
    EXPECT_LT (peakPerSecond.back(), 1.0e-3f);
}
