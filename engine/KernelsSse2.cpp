// The kernels for SSE2, which every x86-64 processor runs.

#include "engine/AllpassBank.h"
#include "engine/EngineKernels.h"
#include "engine/PersonKernel.h"

extern const EngineKernels sse2Kernels;

const EngineKernels sse2Kernels {
    InstructionSet::sse2,
    &kernels::runAllpassBank<xsimd::sse2>,
    &kernels::renderEnsemble<xsimd::sse2>,
};
