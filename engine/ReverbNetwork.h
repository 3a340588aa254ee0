#pragma once

#include "engine/ChaosRandom.h"
#include "engine/ReverbLine.h"

/** Feedback delay network of 2 x 8 lines mixed by an unscaled order-8 Hadamard matrix
    whose first rows cross between the channels, with a modulated, one-pole band-limited
    output tap per line. Lengths, tap orders and modulation come from fixed generator
    seeds, so every instance builds the same network. The lines live inside the object:
    it allocates nothing. */
struct ReverbNetwork
{
    static constexpr int maxChannels = 2;
    static constexpr int linesPerChannel = 8;
    static constexpr int numLines = maxChannels * linesPerChannel;

    /** The positions, gains and modulation oscillators of all the lines, line l at index l,
        side by side in the form the sample loop works on (four lines or two oscillators to a
        vector): a block updates them in place, with no copy in and out. Positions only ever
        decrease, so writeIndex + d holds the sample written d steps ago. */
    struct LineStates
    {
        alignas (16) int writeIndex[numLines] = {}; // where this step's input goes
        alignas (16) int readIndex[numLines] = {};  // feedback tap, always length samples behind writeIndex
        alignas (16) float gain[numLines] = {};     // feedback gain
        alignas (16) double modCoef[numLines] = {}; // 2 cos (modRate)
        alignas (16) double modY1[numLines] = {};   // oscillator: current value
        alignas (16) double modY2[numLines] = {};   // oscillator: previous value
    };

    ReverbNetwork();

    void setSize (float newSize) noexcept;
    void computeDelayLengths() noexcept;

    void setDecay (float v) noexcept;
    void setWet (float v) noexcept;
    void setLowCut (float v) noexcept;
    void setHighCut (float v) noexcept;
    void setModulation (float x) noexcept;

    /** The reset: rebuilds the lines for the rate and clears the tail. */
    void setSampleRate (float newSampleRate) noexcept;

    /** Seconds until the network's part of the output falls below floorLevel after its input
        stops, for an input of RMS level inputLevel (linear) and the caller's outputGain: what
        each line's feedback lets a sustained input build up sets where it starts, and the line
        that loses least per second sets its fall. 0 with wet 0. */
    float secondsToFallBelow (float floorLevel, float inputLevel, float outputGain) const noexcept;

    /** Adds the filtered network signal, scaled by outputGain * wet^3, to the input.
        inputs and outputs may be the same arrays; numChannels is 1 or 2. */
    void process (float* const* inputs, float* const* outputs, int numSamples,
                  float outputGain, int numChannels) noexcept;

    int tapOrder[maxChannels][linesPerChannel] = {};
    ReverbLine lines[numLines];
    LineStates lineStates;
    ChaosRandom randomState;
    int lineCount = linesPerChannel;
    float highCutState[maxChannels] = {};
    float lowCutState[maxChannels] = {};
    float dry = 1.0f;
    float wetCubed = 1.0f;
    float highCutCoef = 0.0f;
    float highCutComplement = 1.0f;
    float lowCutCoef = 0.0f;
    float lowCutComplement = 1.0f;
    float modDepth = 27.5f;        // samples
    float modDepthSetting = 27.5f; // samples at 44.1 kHz
    float size = 0.5f;
    float sampleRate = 44100.0f;
    float wet = 1.0f;
    float decay = 1.0f;
    // Last settings of the controls whose coefficients depend on the rate.
    float lowCut = 0.2f;
    float highCut = 0.8f;
    float modulation = 0.55f;

private:
    void updateLineGains() noexcept;
    float cutCoefficient (float v) const noexcept;
    void shuffleTapOrder (int channel) noexcept;

    /** Sets groupsOfFour for the lengths and the modulation depth; wherever either changes. */
    void updateGrouping() noexcept;

    // Whether the sample loop may take four samples at once (see ReverbProcessing.cpp).
    bool groupsOfFour = false;

    /** The sample loop of process for a fixed channel count. */
    template <int numChannels>
    void processSamples (float* const* inputs, float* const* outputs, int numSamples, float outputGain) noexcept;
};
