#pragma once

#include "engine/AllpassDelay.h"

/** Runs a stretch of one channel through its eight spread lines in series, in place, adding
    1e-10 after each line against denormals. Each line runs over the whole stretch before the
    next; the result equals stepping the lines sample by sample. */
void runAllpassBank (AllpassDelay (&bank)[8], float* samples, int numSamples) noexcept;
