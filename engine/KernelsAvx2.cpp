// The kernels for AVX2, built with -mavx2 and without fused multiply-adds (see the engine's
// build), so that every step rounds as in the SSE2 kernels. Only code instantiated for
// xsimd::avx2 belongs here: an inline function that the SSE2 kernels share would be built
// for AVX2 too, and the linker may keep either copy.

#include "engine/AllpassBank.h"
#include "engine/EngineKernels.h"
#include "engine/PersonKernel.h"

extern const EngineKernels avx2Kernels;

const EngineKernels avx2Kernels {
    InstructionSet::avx2,
    &kernels::runAllpassBank<xsimd::avx2>,
    &kernels::renderEnsemble<xsimd::avx2>,
};
