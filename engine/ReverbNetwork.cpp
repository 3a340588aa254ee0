#include "engine/ReverbNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace
{
    constexpr double twoPiFloat = 6.2831854820251465; // 2 pi rounded to float
    constexpr double piFloat = 3.1415927410125732;    // pi rounded to float
    constexpr double stateAfterThreeSteps = 19.7181846130797; // reseed, then skip 3
}

ReverbNetwork::ReverbNetwork()
{
    setSize (0.5f);
    setDecay (1.0f);
    setWet (1.0f);
    setLowCut (0.2f);
    setHighCut (0.8f);

    for (auto& row : tapOrder)
        for (int k = 0; k < linesPerChannel; ++k)
            row[k] = k;

    // computeDelayLengths left the generator at a fixed state, so every instance
    // draws the same orders and start phases from here.
    shuffleTapOrder (1);
    shuffleTapOrder (0);

    for (auto& line : lines)
        line.modPhase = (double) (float) randomState.next() * twoPiFloat;

    for (int ch = 0; ch < maxChannels; ++ch)
        highCutState[ch] = lowCutState[ch] = 0.0f;

    computeDelayLengths();
    setModulation (0.55f);
    modDepthSetting = 27.5f;
    modDepth = modDepthSetting;
    updateGrouping();
}

void ReverbNetwork::shuffleTapOrder (int channel) noexcept
{
    auto& row = tapOrder[channel];

    for (int k = 0; k < linesPerChannel; ++k)
    {
        const auto j = (int) (8.0 * randomState.next());
        std::swap (row[k], row[j]);
    }
}

void ReverbNetwork::setSize (float newSize) noexcept
{
    size = newSize;
    computeDelayLengths();
    updateLineGains();
    wetCubed = wet * wet * wet;
    dry = 1.0f;
}

void ReverbNetwork::computeDelayLengths() noexcept
{
    const float a = 220.0f * (size * size) + 1.0f; // milliseconds

    randomState.reseed();
    randomState.skip (213);

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        for (int j = 0; j < linesPerChannel; ++j)
        {
            const int l = ch * linesPerChannel + j;
            auto& line = lines[l];

            const float e = std::exp2 ((float) (j * -3) / (float) lineCount);
            const float t = (float) randomState.next() * 35.0f + e * a;
            const auto len = (int) ((sampleRate * 0.001f) * t);

            lineStates.readIndex[l] = len & ReverbLine::mask;
            lineStates.writeIndex[l] = 0;
            line.length = (float) len;

            for (auto& sample : line.buffer)
                sample = 0.0f;
        }
    }

    randomState.state = stateAfterThreeSteps;
    updateGrouping();
}

void ReverbNetwork::setDecay (float v) noexcept
{
    decay = v;
    updateLineGains();
}

void ReverbNetwork::updateLineGains() noexcept
{
    const float g = std::atan (20.0f * decay * std::sqrt (decay) + 0.08f) * 0.6370253f;
    const float norm = std::sqrt ((float) lineCount);

    // Each line loses the same g^9.1875 per second of circulation, whatever its length.
    for (int l = 0; l < numLines; ++l)
        lineStates.gain[l] = std::pow (g, lines[l].length * 9.1875f / sampleRate) / norm;
}

void ReverbNetwork::setWet (float v) noexcept
{
    wet = v;
    wetCubed = v * v * v;
    dry = 1.0f;
}

float ReverbNetwork::cutCoefficient (float v) const noexcept
{
    // Corner at 16000 v^2 Hz.
    return std::exp (-100530.96875f * (v * v) / sampleRate);
}

void ReverbNetwork::setLowCut (float v) noexcept
{
    lowCut = v;
    lowCutCoef = cutCoefficient (v);
    lowCutComplement = 1.0f - lowCutCoef;
}

void ReverbNetwork::setHighCut (float v) noexcept
{
    highCut = v;
    highCutCoef = cutCoefficient (v);
    highCutComplement = 1.0f - highCutCoef;
}

void ReverbNetwork::setModulation (float x) noexcept
{
    modulation = x;

    randomState.reseed();
    randomState.skip (1239);

    const float c = x * x * 8.0f * x + 0.2f;
    const double b = 0.4 * (double) c;

    for (int l = 0; l < numLines; ++l)
    {
        auto& line = lines[l];
        const auto v = (double) (float) randomState.next();
        const double w = (v * b + (double) c) * piFloat / (double) sampleRate;
        const double h = std::fmod (line.modPhase, twoPiFloat);

        line.modRate = w;
        lineStates.modCoef[l] = 2.0 * std::cos (w);
        lineStates.modY1[l] = std::sin (h);
        lineStates.modY2[l] = std::sin (h - w);
    }
}

void ReverbNetwork::setSampleRate (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;

    for (int ch = 0; ch < maxChannels; ++ch)
        highCutState[ch] = lowCutState[ch] = 0.0f;

    // Rate-dependent values follow the rate: the modulation depth stays the same time (its
    // setting counts samples at 44.1 kHz), the cut corners and modulation speeds stay where
    // their settings put them, the gains match the rescaled lengths.
    modDepth = modDepthSetting * (sampleRate / 44100.0f);
    setModulation (modulation);
    setLowCut (lowCut);
    setHighCut (highCut);
    computeDelayLengths();
    updateLineGains();
}

float ReverbNetwork::secondsToFallBelow (float floorLevel, float inputLevel, float outputGain) const noexcept
{
    // Each pass through a line keeps gain * sqrt (lineCount) of its signal (the mixing
    // matrix's rows have that norm), rate / length passes a second. A sustained input builds up
    // 1 / (1 - kept^2) of its power in a line; a channel's lines all take the same input, so
    // their taps may add in step.
    const float norm = std::sqrt ((float) lineCount);
    float slowestLoss = std::numeric_limits<float>::infinity(); // dB per second
    float loudestGain = 0.0f;

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        float gain = 0.0f;

        for (int k = 0; k < linesPerChannel; ++k)
        {
            const int l = ch * linesPerChannel + k;
            const float kept = lineStates.gain[l] * norm;

            if (kept >= 1.0f)
                return std::numeric_limits<float>::infinity();

            gain += 1.0f / std::sqrt (1.0f - kept * kept);
            slowestLoss = std::min (slowestLoss, -20.0f * std::log10 (kept) * sampleRate / lines[l].length);
        }

        loudestGain = std::max (loudestGain, gain);
    }

    const float start = outputGain * wetCubed * inputLevel * loudestGain;

    if (! (start > floorLevel))
        return 0.0f;

    return 20.0f * std::log10 (start / floorLevel) / slowestLoss;
}
