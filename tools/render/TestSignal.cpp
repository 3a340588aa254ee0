#include "TestSignal.h"

#include <cmath>

namespace
{
/** Pole radius of a resonance of the given bandwidth. */
double poleRadius (double bandwidth, double sampleRate)
{
    return std::exp (-juce::MathConstants<double>::pi * bandwidth / sampleRate);
}

/** Gain at its centre frequency of the two-pole resonator 1 / (1 - 2 r cos w z^-1 + r^2 z^-2). */
double centreGain (double frequency, double bandwidth, double sampleRate)
{
    const double r = poleRadius (bandwidth, sampleRate);
    const double w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    return 1.0 / ((1.0 - r) * std::sqrt (1.0 - 2.0 * r * std::cos (2.0 * w) + r * r));
}

/** Two-pole resonator tuned to one formant, with the same gain at its centre at every rate:
    the gain it has at 48 kHz. */
struct Formant
{
    Formant (double frequency, double bandwidth, double sampleRate)
    {
        const double r = poleRadius (bandwidth, sampleRate);
        a1 = 2.0 * r * std::cos (juce::MathConstants<double>::twoPi * frequency / sampleRate);
        a2 = -r * r;

        constexpr double referenceRate = 48000.0;
        gain = (1.0 - poleRadius (bandwidth, referenceRate)) * centreGain (frequency, bandwidth, referenceRate)
             / centreGain (frequency, bandwidth, sampleRate);
    }

    double process (double x)
    {
        const double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }

    double a1, a2, gain, y1 = 0.0, y2 = 0.0;
};
} // namespace

juce::AudioBuffer<float> makeSungVowel (double sampleRate, double seconds, int numChannels)
{
    const int numSamples = (int) (seconds * sampleRate);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    // An "ah" vowel.
    Formant formants[] = { { 730.0, 90.0, sampleRate }, { 1090.0, 110.0, sampleRate }, { 2440.0, 170.0, sampleRate } };
    const double notes[] = { 220.0, 246.94, 261.63, 220.0 };
    const double noteLength = seconds / (double) std::size (notes);

    double phase = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        const int note = juce::jmin ((int) (t / noteLength), (int) std::size (notes) - 1);
        const double inNote = t - note * noteLength;
        const double vibrato = 1.0 + 0.012 * std::sin (juce::MathConstants<double>::twoPi * 5.5 * t);
        phase += notes[note] * vibrato / sampleRate;
        phase -= std::floor (phase);

        // Falling sawtooth: rich in harmonics like a glottal pulse train.
        const double source = 1.0 - 2.0 * phase;
        double voiced = 0.0;

        for (auto& formant : formants)
            voiced += formant.process (source);

        const double envelope = juce::jmin (1.0, inNote / 0.05) * juce::jmin (1.0, (noteLength - inNote) / 0.08);
        const auto sample = (float) (0.12 * envelope * voiced);

        for (int c = 0; c < numChannels; ++c)
            buffer.setSample (c, i, sample);
    }

    return buffer;
}
