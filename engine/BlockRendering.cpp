#include "core/VelmoraAudioProcessor.h"

#include "engine/AllpassBank.h"
#include "engine/AllpassSpread.h"
#include "engine/PersonRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
constexpr float twoPi = 6.2831855f;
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

/** A random start phase from the C library's generator, so hosts that seed it get repeatable
    runs. Its low 15 bits, 0 to 32767 on every system: glibc's rand() reaches 2^31 - 1, which
    would wind the phase round thousands of times in single precision. */
float randomPhase()
{
    return (float) (std::rand() & 0x7FFF) * twoPi / 32768.0f;
}
} // namespace

void VelmoraAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // A host may call this while a block renders on another thread: the buffers it replaces
    // and the state it resets belong to that block until it ends.
    const juce::ScopedLock lock (processLock);

    // Every mapped value already follows the current rate (see below); only a new rate needs them again.
    const bool newRate = (float) newSampleRate != sampleRate;
    sampleRate = (float) newSampleRate;

    for (int c = 0; c < 2; ++c)
    {
        auto& filter = bassCutFilters[c];
        filter.sampleRate = sampleRate;
        filter.coef = 1.0f - filter.cutoff * twoPi * (1.0f / sampleRate);
        splitters[c].prepare (sampleRate);
    }

    // Allocate here what the announced block and the rate need, so the audio thread does not have to.
    if (maximumExpectedSamplesPerBlock > dryBufferSize)
        resizeDryBuffers (maximumExpectedSamplesPerBlock);

    sizeHistoryFor (sampleRate);

    // Shifts and their modulation in Hz, delays and theirs in seconds, spread lengths and the
    // fade time follow the new rate.
    if (newRate)
        applySampleRateToMapping();

    writeIndex = 0;

    for (int i = 0; i < numPersons; ++i)
    {
        auto& person = persons[i];
        const float shiftPhase = randomPhase();
        const float pitchPhase = randomPhase();
        const float delayPhase = randomPhase();

        person.shiftSin = std::sin (shiftPhase);
        person.shiftCos = std::cos (shiftPhase);
        person.pitchLfoSin = std::sin (pitchPhase);
        person.pitchLfoCos = std::cos (pitchPhase);
        person.delayLfoSin = std::sin (delayPhase);
        person.delayLfoCos = std::cos (delayPhase);

        // A pending delay change applies at once.
        person.currentDelay = person.targetDelay;
        person.readIndex = 0;
        person.fade = 1.0f;
        person.fadeStep = 0.0f;
        person.delayChangesSeen = delayChangeRequests[i].load (std::memory_order_acquire);
    }

    resetEngine();
}

void VelmoraAudioProcessor::resetEngine()
{
    for (int c = 0; c < 2; ++c)
    {
        // The guard entry too: it stands for entry 0, which is cleared.
        std::fill (historyA[c], historyA[c] + historySize + 1, 0.0f);
        std::fill (historyB[c], historyB[c] + historySize + 1, 0.0f);

        for (auto& line : allpassBanks[c])
            line.clear();

        splitters[c].reset();

        auto& filter = bassCutFilters[c];
        filter.lastInput = 0.0f;
        filter.lastOutput = 0.0f;
    }

    reverb->setSampleRate (sampleRate);
}

void VelmoraAudioProcessor::updateAllpassSpread (float spread)
{
    ::updateAllpassSpread (allpassBanks, spreadRandomState, spread, sampleRate);
}

void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedLock lock (processLock);
    const juce::ScopedNoDenormals noDenormals;

    if (reverbClearPending.exchange (false))
        reverb->setSampleRate (sampleRate);

    const int numChannels = buffer.getNumChannels();
    auto* const* channels = buffer.getArrayOfWritePointers();
    renderPersons (channels, channels, juce::jmin (getTotalNumInputChannels(), numChannels),
                   juce::jmin (getTotalNumOutputChannels(), numChannels), buffer.getNumSamples());
}

void VelmoraAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    // Input and output layouts are equal, so the buffer already holds the input.
}

bool VelmoraAudioProcessor::resizeDryBuffers (int numSamples)
{
    auto* left = static_cast<float*> (std::malloc ((size_t) numSamples * sizeof (float)));
    auto* right = static_cast<float*> (std::malloc ((size_t) numSamples * sizeof (float)));

    if (left == nullptr || right == nullptr)
    {
        std::free (left);
        std::free (right);
        return false;
    }

    std::free (dryBuffers[0]);
    std::free (dryBuffers[1]);
    dryBuffers[0] = left;
    dryBuffers[1] = right;
    dryBufferSize = numSamples;
    return true;
}

void VelmoraAudioProcessor::sizeHistoryFor (float rate)
{
    // The read takes two neighbouring entries behind the write position.
    const int needed = longestModulatedDelay (rate) + 2;
    int size = minimumHistorySize;

    while (size < needed)
        size *= 2;

    if (size > historyCapacity)
    {
        // Out of memory the old rings stay; the longest delays then wrap inside them.
        if (auto* memory = static_cast<float*> (std::malloc (4 * ((size_t) size + 1) * sizeof (float))))
        {
            std::free (historyMemory);
            historyMemory = memory;
            historyCapacity = size;
        }
        else
        {
            size = historyCapacity;
        }
    }

    historySize = size;
    historyMask = size - 1;

    for (int c = 0; c < 2; ++c)
    {
        historyA[c] = historyMemory + (size_t) (2 * c) * ((size_t) size + 1);
        historyB[c] = historyMemory + (size_t) (2 * c + 1) * ((size_t) size + 1);
    }
}

void VelmoraAudioProcessor::takeUpDelayChanges (int movingPersons)
{
    const int moving = juce::jlimit (0, numPersons, movingPersons);

    for (int j = 0; j < moving; ++j)
    {
        auto& person = persons[j];
        const auto requested = delayChangeRequests[j].load (std::memory_order_acquire);

        if (requested != person.delayChangesSeen)
        {
            person.delayChangesSeen = requested;
            person.fadeStep = -delayFadeStep (sampleRate);
        }
    }
}

float VelmoraAudioProcessor::wetOutputGain() const
{
    if (solo != 0)
        return 5.0f * wetGain;

    // Without a person nothing is heard; 5/sqrt(1e-10) would only amplify leftovers.
    if (population <= 0)
        return 0.0f;

    return 5.0f / std::sqrt ((float) population + 1.0e-10f) * wetGain;
}

int VelmoraAudioProcessor::advanceActiveFade (int numSamples)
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

void VelmoraAudioProcessor::renderPersons (float* const* inputs, float* const* outputs,
                                           int numInputs, int numOutputs, int numSamples)
{
    const int numChannels = juce::jmin (numOutputs, 2);

    if (numChannels <= 0)
        return; // refused layouts only

    const float outputGain = wetOutputGain();

    if (numSamples > dryBufferSize && ! resizeDryBuffers (numSamples))
    {
        // Out of memory on the audio thread: render the block in pieces that fit the buffers.
        for (int start = 0; start < numSamples; start += dryBufferSize)
        {
            float* in[2] = { numInputs > 0 ? inputs[0] + start : nullptr, numInputs > 1 ? inputs[1] + start : nullptr };
            float* out[2] = { outputs[0] + start, numChannels > 1 ? outputs[1] + start : nullptr };
            renderPersons (in, out, juce::jmin (numInputs, 2), numChannels, juce::jmin (dryBufferSize, numSamples - start));
        }

        return;
    }

    // The wet path and the dry mix both take the input from this copy.
    for (int c = 0; c < juce::jmin (numInputs, 2); ++c)
        copyAsFinite (inputs[c], dryBuffers[c], numSamples);

    // The fade moves by a fixed step, so the sample at which a fade-out ends is known ahead;
    // the engine is reset exactly there and the rest of the block runs without the spread.
    const bool activeBeforeFadeEnd = activeStep != 0.0f || activeFade > 0.0f;
    const int fadeEnd = advanceActiveFade (numSamples);

    renderStretch (dryBuffers, outputs, numInputs, numChannels, 0, fadeEnd,
                   allpassSpread > 0.0f && activeBeforeFadeEnd, outputGain);

    if (fadeEnd < numSamples)
    {
        resetEngine();
        renderStretch (dryBuffers, outputs, numInputs, numChannels, fadeEnd, numSamples - fadeEnd, false, outputGain);
    }

    if (activeFade > 0.0f)
        reverb->process (outputs, outputs, numSamples, outputGain, numChannels);

    const float fade = activeFade;
    bool clipped = false;

    for (int c = 0; c < numChannels; ++c)
    {
        float* const out = outputs[c];
        const float* const dry = dryBuffers[c];

        for (int i = 0; i < numSamples; ++i)
        {
            float x = out[i] + dryGain * dry[i];

            if (fade < 1.0f)
                x = (x - dry[i]) * fade + dry[i];

            out[i] = x;
            clipped = clipped || std::abs (x) >= 1.0f;
        }
    }

    if (clipped)
        clipLevel = 1.0f;
}

void VelmoraAudioProcessor::renderStretch (float* const* inputs, float* const* outputs, int numInputs, int numChannels,
                                           int start, int numSamples, bool spreadOn, float outputGain)
{
    for (int done = 0; done < numSamples; done += stretchSize)
    {
        const int n = juce::jmin (stretchSize, numSamples - done);
        const int offset = start + done;

        // Spread and splitter first: they depend only on the input.
        for (int c = 0; c < numChannels; ++c)
        {
            float* const x = stretchInput[c];

            if (c < numInputs)
                std::memcpy (x, inputs[c] + offset, (size_t) n * sizeof (float));
            else
                std::fill (x, x + n, 0.0f);

            if (spreadOn)
                runAllpassBank (allpassBanks[c], x, n);

            for (int i = 0; i < n; ++i)
                splitters[c].process (x[i] + denormalGuard, &stretchSplitA[c][i], &stretchSplitB[c][i]);
        }

        EnsembleSettings settings;
        settings.population = population;
        settings.solo = solo != 0;
        settings.personSelected = personSelected;
        settings.pitchAllCoef = pitchAllCoef;
        settings.fadeStep = delayFadeStep (sampleRate);
        takeUpDelayChanges (settings.population);

        SplitterHistory history;
        history.a[0] = historyA[0];
        history.a[1] = historyA[1];
        history.b[0] = historyB[0];
        history.b[1] = historyB[1];
        history.size = historySize;
        history.mask = historyMask;
        history.writeIndex = writeIndex;

        const float* splitA[2] = { stretchSplitA[0], stretchSplitA[1] };
        const float* splitB[2] = { stretchSplitB[0], stretchSplitB[1] };
        float* out[2] = { outputs[0] + offset, numChannels > 1 ? outputs[1] + offset : nullptr };

        renderEnsemble (persons, settings, history, splitA, splitB, out, numChannels, n);
        writeIndex = history.writeIndex;

        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < n; ++i)
                out[c][i] = bassCutFilters[c].process (out[c][i]) * outputGain;
    }
}
