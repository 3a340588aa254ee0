#pragma once

#include "engine/PersonState.h"

constexpr int maxPersons = 60;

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
};

/** The splitter's two outputs per channel as rings of a power-of-two size indexed with the
    mask, each followed by a guard entry that repeats entry 0, so a two-tap read needs no wrap
    test. The size holds the longest modulated delay at the current rate. */
struct SplitterHistory
{
    float* a[2] = { nullptr, nullptr };
    float* b[2] = { nullptr, nullptr };
    int size = 0;
    int mask = 0; // size - 1
    int writeIndex = 0;
};

/** The persons over a stretch of samples. For each sample: stores the splitter outputs (four
    per sample: left A, left B, right A, right B) in the rings, renormalises the oscillators where the ring position is a multiple of
    renormalisationPeriod, moves the delay and pitch modulators and read positions of every
    person below the population, and writes to each output channel the sum of the heard persons' delayed,
    interpolated, frequency-shifted reads, each scaled by its gain, fade and pan (a delay
    change fades the person out, swaps the delay and fades it in again).

    persons holds at least population records (at most maxPersons); numChannels is 1 or 2. */
void renderEnsemble (PersonState* persons, const EnsembleSettings& settings, SplitterHistory& history,
                     const float* splitEntries, float* const* outputs, int numChannels, int numSamples) noexcept;
