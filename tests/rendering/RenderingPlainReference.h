#pragma once

// The block rendering written out plainly, sample by sample, each step in its defined order
// and every engine field read where it is used: the reference that the engine's staged,
// vectorised renderer must match. The changes of a block are taken up before it, as the
// processor does (ProcessorProbe::applyPendingChanges).

#include "engine/ControlMapping.h"
#include "support/EngineProbe.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <limits>
#include <vector>

inline void renderPlain (EngineProbe& p, juce::AudioBuffer<float>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;

    const int nOut = juce::jmin (buffer.getNumChannels(), 2);
    const int numSamples = buffer.getNumSamples();
    float* const* io = buffer.getArrayOfWritePointers();

    float a = p.solo ? 5.0f : (p.population > 0 ? 5.0f / std::sqrt ((float) p.population + 1.0e-10f) : 0.0f);
    a = a * p.wetGain;

    // Input samples that are not finite count as silence, on both paths.
    std::vector<float> dry[2];
    for (int c = 0; c < nOut; ++c)
        for (int i = 0; i < numSamples; ++i)
            dry[c].push_back (std::isfinite (io[c][i]) ? io[c][i] : 0.0f);

    auto& h = p.history;
    auto& q = p.persons;
    const int mask = h.mask;

    for (int i = 0; i < numSamples; ++i)
    {
        if (p.activeStep != 0.0f)
        {
            p.activeFade += p.activeStep;

            if (p.activeFade > 0.0f)
            {
                if (p.activeFade >= 1.0f)
                {
                    p.activeFade = 1.0f;
                    p.activeStep = 0.0f;
                }
            }
            else
            {
                p.activeFade = 0.0f;
                p.engine.reset();
                p.activeStep = 0.0f;
            }
        }

        for (int c = 0; c < nOut; ++c)
        {
            float x = dry[c][(size_t) i];

            if (p.allpassSpread > 0.0f && p.activeFade > 0.0f)
                for (auto& line : p.allpassBanks[c])
                    x = line.processSample (x) + 1.0e-10f;

            // Entries of four: left A, left B, right A, right B.
            float* const entry = h.entry (h.writeIndex);
            p.splitters.process (c, x + 1.0e-10f, &entry[2 * c], &entry[2 * c + 1]);

            if (h.writeIndex == 0)
            {
                h.entry (h.size)[2 * c] = entry[2 * c];
                h.entry (h.size)[2 * c + 1] = entry[2 * c + 1];
            }
        }

        if (h.writeIndex % renormalisationPeriod == 0)
        {
            // Back on the ellipse s^2 + c^2 - k s c = 1: a first-order step near it, an exact
            // scaling further off, phase 0 where there is no amplitude to scale.
            const auto renormalise = [] (float& s, float& c, float k)
            {
                const float amplitudeSquared = s * s + c * c - k * s * c;

                if (amplitudeSquared > 0.0f && amplitudeSquared <= std::numeric_limits<float>::max())
                {
                    const float g = std::abs (amplitudeSquared - 1.0f) <= 0.125f ? (3.0f - amplitudeSquared) * 0.5f
                                                                                : 1.0f / std::sqrt (amplitudeSquared);
                    s = s * g;
                    c = c * g;
                }
                else
                {
                    s = 0.0f;
                    c = 1.0f;
                }
            };

            for (int j = 0; j < p.population; ++j)
            {
                renormalise (q.shiftSin[j], q.shiftCos[j], q.pitchModDepth[j] * q.pitchLfoSin[j] + q.shiftCoef[j] + p.pitchAllCoef);
                renormalise (q.pitchLfoSin[j], q.pitchLfoCos[j], q.pitchLfoCoef[j]);
                renormalise (q.delayLfoSin[j], q.delayLfoCos[j], q.delayLfoCoef[j]);
            }
        }

        for (int j = 0; j < p.population; ++j)
        {
            q.delayLfoSin[j] = q.delayLfoSin[j] - q.delayLfoCoef[j] * q.delayLfoCos[j];
            q.delayLfoCos[j] = q.delayLfoCos[j] + q.delayLfoCoef[j] * q.delayLfoSin[j];
            q.pitchLfoSin[j] = q.pitchLfoSin[j] - q.pitchLfoCoef[j] * q.pitchLfoCos[j];
            q.pitchLfoCos[j] = q.pitchLfoCos[j] + q.pitchLfoCoef[j] * q.pitchLfoSin[j];

            float d = q.delayLfoSin[j] * q.delayModDepth[j] + (float) q.currentDelay[j];
            if (! (d >= 1.0f))
                d = 1.0f;

            q.delayFrac[j] = d - std::trunc (d);
            q.readIndex[j] = (h.writeIndex - (int) std::trunc (d)) & mask;
        }

        float out[2] = { 0.0f, 0.0f };

        for (int j = 0; j < p.population; ++j)
        {
            if (p.solo && j != p.personSelected)
                continue;

            const float k = q.pitchModDepth[j] * q.pitchLfoSin[j] + q.shiftCoef[j] + p.pitchAllCoef;
            q.shiftSin[j] = q.shiftSin[j] - k * q.shiftCos[j];
            q.shiftCos[j] = q.shiftCos[j] + k * q.shiftSin[j];

            const float m = q.gain[j] * q.fade[j];
            const int r = q.readIndex[j];

            // Each splitter output interpolated between its two taps, then shifted: the same
            // sum as shifting each tap and interpolating the shifted ones.
            for (int c = 0; c < nOut; ++c)
            {
                const auto tap = [&] (int chain) { return h.entry (r + 1)[2 * c + chain] + q.delayFrac[j] * (h.entry (r)[2 * c + chain] - h.entry (r + 1)[2 * c + chain]); };
                const float v = q.shiftSin[j] * tap (0) + q.shiftCos[j] * tap (1);
                out[c] += (c == 0 ? q.panLeft[j] : q.panRight[j]) * m * v;
            }

            if (q.fadeStep[j] != 0.0f)
            {
                q.fade[j] += q.fadeStep[j];

                if (q.fade[j] < 0.0f)
                {
                    q.fadeStep[j] = mapping::delayFadeStep (p.sampleRate);
                    q.currentDelay[j] = q.targetDelay[j];
                }
                else if (q.fade[j] > 1.0f)
                {
                    q.fade[j] = 1.0f;
                    q.fadeStep[j] = 0.0f;
                }
            }
        }

        for (int c = 0; c < nOut; ++c)
        {
            // A sum that is not a finite number is heard as silence.
            auto& f = p.bassCutFilters[c];
            const float x = std::abs (out[c]) <= std::numeric_limits<float>::max() ? out[c] : 0.0f;
            const float y = f.coef * f.lastOutput + (x - f.lastInput);
            f.lastInput = x;
            f.lastOutput = y;
            io[c][i] = y * a;
        }

        h.writeIndex = (h.writeIndex + 1) & mask;
    }

    if (p.activeFade > 0.0f)
        p.reverb.process (io, io, numSamples, a, nOut);

    for (int c = 0; c < nOut; ++c)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            io[c][i] += p.dryGain * dry[c][(size_t) i];

            if (p.activeFade < 1.0f)
                io[c][i] = (io[c][i] - dry[c][(size_t) i]) * p.activeFade + dry[c][(size_t) i];

            if (std::abs (io[c][i]) >= 1.0f)
                p.clipLevel = 1.0f;
        }
    }
}
