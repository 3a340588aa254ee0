/*
 * Renders one block through the engine's own state one sample at a time. Each sample advances the
 * on/off fade, writes every channel through the allpass banks and splitters into the history ring,
 * steps each person's oscillators and delay read position, sums the pitch-shifted, interpolated
 * taps, cuts the bass and scales. The reverb then runs over the whole block, and the dry signal is
 * mixed back in. Every engine field it touches is updated in place, so a second engine fed the
 * same blocks through processBlock must track it field for field.
 */
#pragma once

// The block rendering written out plainly, sample by sample, each step in its defined order
// and every engine field read where it is used: the reference that the engine's staged,
// vectorised renderer must match. The changes of a block are taken up before it, as the
// processor does (RenderingHarness::processor.applyPendingChanges).

#include "engine/ControlMapping.h"
#include "engine/EnsembleEngine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <vector>

inline void renderPlain (EnsembleEngine& p, juce::AudioBuffer<float>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;

    const int nOut = juce::jmin (buffer.getNumChannels(), 2);
    const int numSamples = buffer.getNumSamples();
    float* const* io = buffer.getArrayOfWritePointers();

    // Solo gives 5, otherwise 5 over the root of the population, so 4 persons give 2.5. The offset
    // keeps the root away from zero, and a population of zero gives silence. The wet gain scales
    // the result.
    float a = p.solo ? 5.0f : (p.population > 0 ? 5.0f / std::sqrt ((float) p.population + 1.0e-10f) : 0.0f);
    a = a * p.wetGain;

    // Input samples that are not finite count as silence, on both paths.
    std::vector<float> dry[2];
    // The input is copied before the loop overwrites io, because the final dry mix and crossfade
    // read it from here.
    for (int c = 0; c < nOut; ++c)
        for (int i = 0; i < numSamples; ++i)
            dry[c].push_back (std::isfinite (io[c][i]) ? io[c][i] : 0.0f);

    auto& h = p.history;
    const int mask = h.mask;

    for (int i = 0; i < numSamples; ++i)
    {
        // On reaching 1 the fade stops there; on reaching 0 or below it clamps, resets the engine
        // at this very sample and stops, so the rest of the block runs on reset state.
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
                p.reset();
                p.activeStep = 0.0f;
            }
        }

        for (int c = 0; c < nOut; ++c)
        {
            float x = dry[c][(size_t) i];

            if (p.allpassSpread > 0.0f && p.activeFade > 0.0f)
                for (auto& line : p.allpassBanks[c])
                    x = line.processSample (x) + 1.0e-10f;

            p.splitters.process (c, x + 1.0e-10f, &h.a[c][h.writeIndex], &h.b[c][h.writeIndex]);

            // Index size repeats index 0, so the read at r + 1 after the last masked index gets
            // index 0's value without a wrap.
            if (h.writeIndex == 0)
            {
                h.a[c][h.size] = h.a[c][0];
                h.b[c][h.size] = h.b[c][0];
            }
        }

        // Timed by the write index, not by i, so the period carries across blocks. The pair
        // recurrence keeps s*s + c*c - k*s*c constant, and one Newton step pulls it back to 1: a
        // value of 1.02 gives g = 0.99.
        if (h.writeIndex % renormalisationPeriod == 0)
        {
            const auto renormalise = [] (float& s, float& c, float k)
            {
                const float g = (3.0f - (s * s + c * c - k * s * c)) * 0.5f;
                s = s * g;
                c = c * g;
            };

            for (int j = 0; j < p.population; ++j)
            {
                auto& q = p.persons[j];
                renormalise (q.shiftSin, q.shiftCos, q.pitchModDepth * q.pitchLfoSin + q.shiftCoef + p.pitchAllCoef);
                renormalise (q.pitchLfoSin, q.pitchLfoCos, q.pitchLfoCoef);
                renormalise (q.delayLfoSin, q.delayLfoCos, q.delayLfoCoef);
            }
        }

        for (int j = 0; j < p.population; ++j)
        {
            auto& q = p.persons[j];
            // Each cosine uses the sine just updated; swapping the order changes the oscillator.
            q.delayLfoSin = q.delayLfoSin - q.delayLfoCoef * q.delayLfoCos;
            q.delayLfoCos = q.delayLfoCos + q.delayLfoCoef * q.delayLfoSin;
            q.pitchLfoSin = q.pitchLfoSin - q.pitchLfoCoef * q.pitchLfoCos;
            q.pitchLfoCos = q.pitchLfoCos + q.pitchLfoCoef * q.pitchLfoSin;

            float d = q.delayLfoSin * q.delayModDepth + (float) q.currentDelay;
            // Negated so that NaN is also clamped to 1. For d = 37.25, delayFrac is 0.25 and the
            // read index is 37 behind the write index.
            if (! (d >= 1.0f))
                d = 1.0f;

            q.delayFrac = d - std::trunc (d);
            q.readIndex = (h.writeIndex - (int) std::trunc (d)) & mask;
        }

        float out[2] = { 0.0f, 0.0f };

        for (int j = 0; j < p.population; ++j)
        {
            // In solo, only the selected person's shift oscillator and fade move; the other
            // persons' LFOs above still advance.
            if (p.solo && j != p.personSelected)
                continue;

            auto& q = p.persons[j];
            const float k = q.pitchModDepth * q.pitchLfoSin + q.shiftCoef + p.pitchAllCoef;
            q.shiftSin = q.shiftSin - k * q.shiftCos;
            q.shiftCos = q.shiftCos + k * q.shiftSin;

            const float m = q.gain * q.fade;
            const int r = q.readIndex;

            for (int c = 0; c < nOut; ++c)
            {
                const auto w = [&] (int n) { return q.shiftSin * h.a[c][n] + q.shiftCos * h.b[c][n]; };
                // delayFrac 0.25 gives 0.75 w(r + 1) + 0.25 w(r).
                const float v = w (r + 1) + q.delayFrac * (w (r) - w (r + 1));
                out[c] += (c == 0 ? q.panLeft : q.panRight) * m * v;
            }

            if (q.fadeStep != 0.0f)
            {
                q.fade += q.fadeStep;

                // Below zero the delay jumps to its target and the step is replaced, but the fade
                // is not clamped, so it carries on from its negative value.
                if (q.fade < 0.0f)
                {
                    q.fadeStep = mapping::delayFadeStep (p.sampleRate);
                    q.currentDelay = q.targetDelay;
                }
                else if (q.fade > 1.0f)
                {
                    q.fade = 1.0f;
                    q.fadeStep = 0.0f;
                }
            }
        }

        for (int c = 0; c < nOut; ++c)
        {
            auto& f = p.bassCutFilters[c];
            const float x = out[c];
            // One-pole bass cut: the input difference plus coef times the last output.
            const float y = f.coef * f.lastOutput + (x - f.lastInput);
            f.lastInput = x;
            f.lastOutput = y;
            io[c][i] = y * a;
        }

        h.writeIndex = (h.writeIndex + 1) & mask;
    }

    // In place, with the same scale a as the per-sample output.
    if (p.activeFade > 0.0f)
        p.reverb->process (io, io, numSamples, a, nOut);

    for (int c = 0; c < nOut; ++c)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // The dry gain is added before the crossfade, so at full fade the output is wet plus
            // dryGain times dry. With fade 0.25, io 1 and dry 0.2, the result is 0.8 * 0.25 + 0.2
            // = 0.4.
            io[c][i] += p.dryGain * dry[c][(size_t) i];

            if (p.activeFade < 1.0f)
                io[c][i] = (io[c][i] - dry[c][(size_t) i]) * p.activeFade + dry[c][(size_t) i];

            // This only raises clipLevel, never lowers it.
            if (std::abs (io[c][i]) >= 1.0f)
                p.clipLevel = 1.0f;
        }
    }
}
