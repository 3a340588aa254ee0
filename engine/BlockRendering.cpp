#include "engine/EnsembleEngine.h"

#include "engine/ControlMapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float denormalGuard = 1.0e-10f;

/** Copies samples, each one that is not a finite number as silence: a single one would
    otherwise stay in the filters' memories and the reverb's feedback for good. */
void copyAsFinite (const float* source, float* destination, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const float x = source[i];
        destination[i] = std::abs (x) <= std::numeric_limits<float>::max() ? x : 0.0f;
    }
}
} // namespace

void EnsembleEngine::process (float* const* channels, int numChannels, int numSamples) noexcept
{
    numChannels = std::min (numChannels, 2);

    if (numChannels <= 0)
        return;

    // The dry buffers hold the longest block announced to prepare; a longer one (or one for
    // which prepare found no memory) is rendered in pieces that fit them.
    for (int start = 0; start < numSamples; start += dryBufferLength())
    {
        float* piece[2] = { channels[0] + start, numChannels > 1 ? channels[1] + start : nullptr };
        processPiece (piece, numChannels, std::min (dryBufferLength(), numSamples - start));
    }
}

float EnsembleEngine::wetOutputGain() const noexcept
{
    if (solo)
        return 5.0f * wetGain;

    // Without a person nothing is heard; 5/sqrt(1e-10) would only amplify leftovers.
    if (population <= 0)
        return 0.0f;

    return 5.0f / std::sqrt ((float) population + 1.0e-10f) * wetGain;
}

int EnsembleEngine::advanceActiveFade (int numSamples) noexcept
{
    for (int i = 0; i < numSamples && activeStep != 0.0f; ++i)
    {
        activeFade += activeStep;

        if (activeFade <= 0.0f)
        {
            activeFade = 0.0f;
            activeStep = 0.0f;
            return i;
        }

        if (activeFade >= 1.0f)
        {
            activeFade = 1.0f;
            activeStep = 0.0f;
        }
    }

    return numSamples;
}

void EnsembleEngine::processPiece (float* const* channels, int numChannels, int numSamples) noexcept
{
    const float outputGain = wetOutputGain();

    // The wet path and the dry mix both take the input from this copy.
    for (int c = 0; c < numChannels; ++c)
        copyAsFinite (channels[c], dryBuffers[c].data(), numSamples);

    // The fade moves by a fixed step, so the sample at which a fade-out ends is known ahead;
    // the engine is reset exactly there and the rest of the block runs without the spread.
    const bool activeBeforeFadeEnd = activeStep != 0.0f || activeFade > 0.0f;
    const int fadeEnd = advanceActiveFade (numSamples);

    renderStretches (channels, numChannels, 0, fadeEnd, allpassSpread > 0.0f && activeBeforeFadeEnd, outputGain);

    if (fadeEnd < numSamples)
    {
        reset();
        renderStretches (channels, numChannels, fadeEnd, numSamples - fadeEnd, false, outputGain);
    }

    if (activeFade > 0.0f)
        reverb->process (channels, channels, numSamples, outputGain, numChannels);

    mixDryAndDetectClip (channels, numChannels, numSamples);
}

void EnsembleEngine::renderStretches (float* const* outputs, int numChannels, int start, int numSamples,
                                      bool spreadOn, float outputGain) noexcept
{
    EnsembleSettings settings;
    settings.population = population;
    settings.solo = solo;
    settings.personSelected = personSelected;
    settings.pitchAllCoef = pitchAllCoef;
    settings.fadeStep = mapping::delayFadeStep (sampleRate);
    settings.outputGain = outputGain;

    EnsembleStretch stretch;
    stretch.splitEntries = stretchEntries;
    stretch.numChannels = numChannels;

    for (int done = 0; done < numSamples; done += stretchSize)
    {
        const int n = std::min (stretchSize, numSamples - done);
        const int offset = start + done;

        // Spread and splitter first: they depend only on the input.
        for (int c = 0; c < numChannels; ++c)
        {
            float* const x = stretchInput[c];
            std::memcpy (x, dryBuffers[c].data() + offset, (size_t) n * sizeof (float));

            if (spreadOn)
                kernels->runAllpassBank (allpassBanks[c], x, n);

            for (int i = 0; i < n; ++i)
                x[i] += denormalGuard;
        }

        // One channel: the right chains take the left input too, and nothing reads them.
        splitters.processStretch (stretchInput[0], stretchInput[numChannels - 1], stretchEntries, n);

        stretch.outputs[0] = outputs[0] + offset;
        stretch.outputs[1] = numChannels > 1 ? outputs[1] + offset : nullptr;
        stretch.numSamples = n;
        kernels->renderEnsemble (persons, settings, history, bassCutFilters, stretch);
    }
}

void EnsembleEngine::mixDryAndDetectClip (float* const* outputs, int numChannels, int numSamples) noexcept
{
    const float fade = activeFade;
    const float gain = dryGain;
    int clipped = 0; // an integer or of every sample's test, so that the loops run in vectors

    for (int c = 0; c < numChannels; ++c)
    {
        float* const out = outputs[c];
        const float* const dry = dryBuffers[c].data();

        if (fade < 1.0f)
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const float x = (out[i] + gain * dry[i] - dry[i]) * fade + dry[i];
                out[i] = x;
                clipped |= std::abs (x) >= 1.0f;
            }
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
            {
                const float x = out[i] + gain * dry[i];
                out[i] = x;
                clipped |= std::abs (x) >= 1.0f;
            }
        }
    }

    if (clipped != 0)
        clipLevel.store (1.0f, std::memory_order_relaxed);
}

float EnsembleEngine::fadeClipLevel (float fall) noexcept
{
    auto level = clipLevel.load (std::memory_order_relaxed);

    // From the level read only: when the exchange fails, level holds the clip just recorded.
    if (level > 0.0f && clipLevel.compare_exchange_strong (level, level - fall, std::memory_order_relaxed))
        level -= fall;

    return level;
}
