#pragma once

#include "engine/AllpassDelay.h"
#include "engine/ChaosRandom.h"

/** Lengths in samples of the two banks of eight spread lines (left bank first):
    each stage about 0.646 times the one before, from 1 ms (spread 0) to 301 ms
    (spread 1) for stage 0, plus up to 0.25 ms of randomness, raised to a value
    without small divisors so the stages do not share echoes. */
void computeAllpassSpreadLengths (ChaosRandom& random, float spread, float sampleRate, int (&lengths)[2][8]);

/** Gives every line of both banks gain 0.63 and its new length, and clears it
    (left bank 0 to 7, then right bank 0 to 7). Inside a class that has a member of
    the same name, call it as ::updateAllpassSpread. */
void updateAllpassSpread (AllpassDelay (&banks)[2][8], ChaosRandom& random, float spread, float sampleRate);
