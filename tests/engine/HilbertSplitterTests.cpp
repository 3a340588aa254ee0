/*
 * Tests the splitter's two allpass chains per channel. prepare must set every section's
 * coefficient to the double-precision reference, with negCoef its exact negation and the state
 * zeroed. A unit impulse must come out of each chain with unit energy. reset must clear the state
 * so that the output matches a freshly prepared splitter bit for bit. After settling, a unit
 * sinusoid anywhere from 20 Hz to 10 kHz must leave both chains at unit amplitude, with chain B a
 * quarter cycle ahead of chain A.
 */
#include "engine/HilbertSplitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <tuple>
#include <vector>

namespace
{
    // One rate and the expected coefficient of each section, in the section order i used by
    // laneOf.
    struct CoefficientCase
    {
        float sampleRate;
        double coef[HilbertSplitter::numSections];
    };

    // (1 - k) / (1 + k) with k = pi 15 a / sampleRate for each pole value a, in double precision.
    const CoefficientCase coefficientCases[] = {
        { 44100.0f, { 0.9992290, 0.9941588, 0.9764362, 0.9087118, 0.6779356, 0.0792102,
                      0.9973270, 0.9881727, 0.9533648, 0.8251960, 0.4390511, -0.4949565 } },
        { 48000.0f, { 0.9992916, 0.9946321, 0.9783301, 0.9158168, 0.7001806, 0.1211491,
                      0.9975439, 0.9891284, 0.9570726, 0.8382502, 0.4726097, -0.4623006 } },
    };

    class SplitterCoefficients : public ::testing::TestWithParam<CoefficientCase> {};

    // Complex amplitude of a sinusoid at the given frequency over a whole number of periods.
    std::complex<double> amplitudeAt (const std::vector<float>& signal, double frequency, double sampleRate)
    {
        std::complex<double> sum;
        for (size_t n = 0; n < signal.size(); ++n)
        {
            const double phase = 2.0 * M_PI * frequency * (double) n / sampleRate;
            sum += (double) signal[n] * std::complex<double> (std::cos (phase), -std::sin (phase));
        }
        return sum * (2.0 / (double) signal.size());
    }
}

TEST_P (SplitterCoefficients, MatchBilinearAllpassOfEachPole)
{
    const auto& c = GetParam();
    HilbertSplitter splitter;
    splitter.prepare (c.sampleRate);

    for (int channel = 0; channel < 2; ++channel)
    {
        for (int i = 0; i < HilbertSplitter::numSections; ++i)
        {
            // i % sectionsPerChain gives the stage within its chain. laneOf gives the column, so
            // each stage holds the sections of both channels side by side.
            const int s = i % HilbertSplitter::sectionsPerChain;
            const int lane = HilbertSplitter::laneOf (channel, i);
            EXPECT_NEAR (splitter.coef[s][lane], c.coef[i], 1e-6) << "section " << i << ", channel " << channel;
            // EXPECT_EQ, not EXPECT_NEAR: negCoef must be the exact negation of coef.
            EXPECT_EQ (splitter.negCoef[s][lane], -splitter.coef[s][lane]) << "section " << i;
            EXPECT_EQ (splitter.xOld[s][lane], 0.0f);
            EXPECT_EQ (splitter.yOld[s][lane], 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, SplitterCoefficients, ::testing::ValuesIn (coefficientCases));

class PreparedSplitter : public ::testing::TestWithParam<float>
{
protected:
    void SetUp() override { splitter.prepare (GetParam()); }

    HilbertSplitter splitter;
};

TEST_P (PreparedSplitter, BothChainsHaveUnitEnergyImpulseResponses)
{
    double energyA = 0.0;
    double energyB = 0.0;

    // 200000 samples lets the slowest section's tail decay enough for the summed energy to come
    // within 1e-4 of the unit energy of an allpass response.
    for (int n = 0; n < 200000; ++n)
    {
        float a = 0.0f;
        float b = 0.0f;
        splitter.process (0, n == 0 ? 1.0f : 0.0f, &a, &b);
        energyA += (double) a * a;
        energyB += (double) b * b;
    }

    EXPECT_NEAR (energyA, 1.0, 1e-4);
    EXPECT_NEAR (energyB, 1.0, 1e-4);
}

TEST_P (PreparedSplitter, ResetRestoresFreshlyPreparedOutput)
{
    HilbertSplitter fresh;
    fresh.prepare (GetParam());

    // A linear congruential generator. Here seed >> 8 lies in [0, 2^24), so dividing by 2^23 and
    // subtracting 1 gives noise in [-1, 1).
    unsigned seed = 1;
    auto noise = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return (float) (seed >> 8) / 8388608.0f - 1.0f;
    };

    float a = 0.0f;
    float b = 0.0f;
    // Both channels are driven for 1000 samples, so that every state value of both is nonzero
    // before the reset.
    for (int n = 0; n < 1000; ++n)
        for (int channel = 0; channel < 2; ++channel)
            splitter.process (channel, noise(), &a, &b);

    splitter.reset();

    // reset must leave the coefficients byte for byte as prepare set them.
    EXPECT_EQ (std::memcmp (splitter.coef, fresh.coef, sizeof (fresh.coef)), 0);
    EXPECT_EQ (std::memcmp (splitter.negCoef, fresh.negCoef, sizeof (fresh.negCoef)), 0);

    for (int n = 0; n < 1000; ++n)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            const float x = noise();
            float freshA = 0.0f;
            float freshB = 0.0f;
            // The same input must now give bit-identical output on both channels, which holds only
            // if reset cleared every stored state value.
            splitter.process (channel, x, &a, &b);
            fresh.process (channel, x, &freshA, &freshB);
            ASSERT_EQ (a, freshA) << "sample " << n << ", channel " << channel;
            ASSERT_EQ (b, freshB) << "sample " << n << ", channel " << channel;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, PreparedSplitter, ::testing::Values (44100.0f, 48000.0f));

class SplitterQuadrature : public ::testing::TestWithParam<std::tuple<float, double>> {};

TEST_P (SplitterQuadrature, ChainALagsChainBByQuarterCycleAtInputLevel)
{
    const auto [rate, frequency] = GetParam();
    const int settle = (int) rate;        // one second: the slowest section has long decayed
    const int measured = (int) rate / 10; // a whole number of periods at every tested frequency

    HilbertSplitter splitter;
    splitter.prepare (rate);

    std::vector<float> a ((size_t) measured);
    std::vector<float> b ((size_t) measured);

    for (int n = 0; n < settle + measured; ++n)
    {
        // The input has unit amplitude, so the magnitudes measured below are the chains' gains
        // directly.
        const float x = (float) std::sin (2.0 * M_PI * frequency * n / rate);
        float outA = 0.0f;
        float outB = 0.0f;
        splitter.process (0, x, &outA, &outB);
        if (n >= settle)
        {
            a[(size_t) (n - settle)] = outA;
            b[(size_t) (n - settle)] = outB;
        }
    }

    const auto ampA = amplitudeAt (a, frequency, rate);
    const auto ampB = amplitudeAt (b, frequency, rate);

    EXPECT_NEAR (std::abs (ampA), 1.0, 1e-3);
    EXPECT_NEAR (std::abs (ampB), 1.0, 1e-3);

    // arg(ampB / ampA) is B's phase minus A's phase, so +90 degrees means A lags B by a quarter
    // cycle. The tolerance is 0.2 degrees.
    const double lagDegrees = std::arg (ampB / ampA) * 180.0 / M_PI;
    EXPECT_NEAR (lagDegrees, 90.0, 0.2);
}

// Two rates times five frequencies give ten cases.
INSTANTIATE_TEST_SUITE_P (Band, SplitterQuadrature,
                          ::testing::Combine (::testing::Values (44100.0f, 48000.0f),
                                              ::testing::Values (20.0, 100.0, 1000.0, 5000.0, 10000.0)));
