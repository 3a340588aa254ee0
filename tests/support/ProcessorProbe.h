#pragma once

// What the processor keeps to itself, opened to the tests: its engine, the audio thread's side
// of a block, and every parameter change as it arrives.

#include "core/VelmoraAudioProcessor.h"

struct ProcessorProbe
{
    explicit ProcessorProbe (VelmoraAudioProcessor& p)
        : processor (p), engine (p.engine), reverbClearPending (p.reverbClearPending)
    {
    }

    /** What the audio thread does at the start of a block before it renders. */
    void applyPendingChanges() noexcept { processor.applyPendingChanges(); }

    /** Sets or clears the function that sees every parameter change first, the constructor's
        included. */
    static void observeParameterChanges (void (*observer) (const juce::String& parameterID, float newValue))
    {
        VelmoraAudioProcessor::parameterChangeObserver = observer;
    }

    VelmoraAudioProcessor& processor;
    EnsembleEngine& engine;
    std::atomic<bool>& reverbClearPending;
};
