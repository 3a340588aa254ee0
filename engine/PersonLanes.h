#pragma once

constexpr int maxPersons = 60;

/** maxPersons rounded up to whole groups of the widest vector (eight lanes). */
constexpr int personLaneCount = 64;

/** Every person's engine values, field by field: person j is lane j of each field, so that a
    vector takes four or eight persons at once. The mapping writes the coefficients, gains and
    targets into the lanes; the renderer moves the oscillators, delays and fades in place.
    The lanes past maxPersons stay zero. */
struct PersonLanes
{
    static constexpr int n = personLaneCount;

    alignas (32) int currentDelay[n] {};   // samples, in use
    alignas (32) int targetDelay[n] {};    // samples, requested
    alignas (32) float delayFrac[n] {};    // fractional part of this sample's modulated delay
    alignas (32) int readIndex[n] {};      // ring position of this sample's integer delay
    alignas (32) float gain[n] {};
    alignas (32) float panLeft[n] {};
    alignas (32) float panRight[n] {};
    alignas (32) float shiftSin[n] {};
    alignas (32) float shiftCos[n] {};
    alignas (32) float shiftCoef[n] {};
    alignas (32) float pitchLfoSin[n] {};
    alignas (32) float pitchLfoCos[n] {};
    alignas (32) float pitchLfoCoef[n] {};
    alignas (32) float delayLfoSin[n] {};
    alignas (32) float delayLfoCos[n] {};
    alignas (32) float delayLfoCoef[n] {};
    alignas (32) float pitchModDepth[n] {};
    alignas (32) float delayModDepth[n] {}; // samples
    alignas (32) float fade[n] {};
    alignas (32) float fadeStep[n] {};
};
