#pragma once

#include "engine/AllpassDelay.h"
#include "engine/BassCutFilter.h"
#include "engine/InstructionSet.h"
#include "engine/PersonRenderer.h"

/** The kernels that are built once per instruction set, each in its own translation unit
    (KernelsSse2.cpp, KernelsAvx2.cpp) with that set's compiler flags. All versions give the
    same state bit for bit; summed outputs may differ in their last bits. */
struct EngineKernels
{
    InstructionSet instructionSet;

    /** kernels::runAllpassBank. */
    void (*runAllpassBank) (AllpassDelay (&bank)[8], float* samples, int numSamples) noexcept;

    /** kernels::renderEnsemble. */
    void (*renderEnsemble) (PersonLanes& persons, const EnsembleSettings& settings, SplitterHistory& history,
                            BassCutFilter (&bassCut)[2], const EnsembleStretch& stretch) noexcept;
};

/** The kernels of a set that this machine runs (canRun). */
const EngineKernels& kernelsFor (InstructionSet set) noexcept;
