#pragma once

#include "engine/PersonLanes.h"

/** The oscillators are renormalised at every ring position that is a multiple of this, so
    the output does not depend on how the host splits the audio into blocks. */
constexpr int renormalisationPeriod = 256;

/** The ensemble settings that hold for a whole stretch of samples. */
struct EnsembleSettings
{
    int population = 0;        // persons below it move; the others stand still
    bool solo = false;         // only personSelected is heard
    int personSelected = 0;
    float pitchAllCoef = 0.0f; // added to every heard person's shift coefficient
    float fadeStep = 0.0002f;  // mapping::delayFadeStep at the current rate
    float outputGain = 0.0f;   // after the bass cut
};

/** One stretch for renderEnsemble: the splitter's entries in, the output channels out. */
struct EnsembleStretch
{
    const float* splitEntries = nullptr; // four per sample
    float* outputs[2] = {};              // numChannels of them (1 or 2)
    int numChannels = 2;
    int numSamples = 0;
};

/** The splitter's outputs as one ring of entries of four floats, in the splitter's lane order
    (left A, left B, right A, right B), so that one 16-byte load takes a tap of both channels.
    The ring has a power-of-two size and is indexed with the mask; a guard entry after it
    repeats entry 0, so a two-tap read needs no wrap test. The size holds the longest
    modulated delay at the current rate. */
struct SplitterHistory
{
    float* entries = nullptr; // 4 * (size + 1) floats
    int size = 0;
    int mask = 0; // size - 1
    int writeIndex = 0;

    float* entry (int index) const noexcept { return entries + 4 * index; }
};

// renderEnsemble (EngineKernels): the persons over a stretch of samples. For each sample: stores
// the splitter's entry in the ring, renormalises the oscillators where the ring position
// is a multiple of renormalisationPeriod, moves the delay and pitch modulators and read
// positions of every person below the population, and writes to each output channel the sum
// of the heard persons' delayed, frequency-shifted reads, each scaled by its gain, fade and pan
// (a delay change fades the person out, swaps the delay and fades it in again), through the
// channel's bass cut and scaled by the output gain. A read takes the two neighbouring entries
// of both splitter outputs, interpolates each, then shifts.
