#pragma once

#include "engine/AllpassDelay.h"
#include "engine/ChaosRandom.h"

/** Lengths in samples of the two banks of eight spread lines (left bank first):
    each stage about 0.646 times the one before, from 1 ms (spread 0) to 301 ms
    (spread 1) for stage 0, plus up to 0.25 ms of randomness, raised to a value
    without small divisors so the stages do not share echoes. */
void computeAllpassSpreadLengths (ChaosRandom& random, float spread, float sampleRate, int (&lengths)[2][8]) noexcept;

/** The longest length that stage 0 to 7 of either bank takes at any spread at a rate. */
int longestAllpassSpreadLength (int stage, float sampleRate) noexcept;

/** Makes room in every line for its longest length at the rate, so that spread changes at
    that rate never allocate. Out of memory a line keeps its buffer; a longer length is then
    held at what it holds. */
void reserveAllpassSpread (AllpassDelay (&banks)[2][8], float sampleRate);

/** Gives every line of both banks gain 0.63 and its new length (left bank 0 to 7, then right
    bank 0 to 7), leaving what they hold. Allocates nothing. */
void sizeAllpassSpread (AllpassDelay (&banks)[2][8], ChaosRandom& random, float spread, float sampleRate) noexcept;

/** sizeAllpassSpread, then clears every line. */
void updateAllpassSpread (AllpassDelay (&banks)[2][8], ChaosRandom& random, float spread, float sampleRate) noexcept;

/** Seconds until the spread's answer to a sound falls below floorLevel of it: each line keeps
    its gain of what it holds once per length, so the longest line of a bank falls slowest. */
float allpassSpreadSecondsToFallBelow (const AllpassDelay (&banks)[2][8], float floorLevel, float sampleRate) noexcept;
