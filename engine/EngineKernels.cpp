/*
 * Returns the AVX2 kernels for avx2, the SSE2 kernels otherwise.
 */
#include "engine/EngineKernels.h"

extern const EngineKernels sse2Kernels;
extern const EngineKernels avx2Kernels;

const EngineKernels& kernelsFor (InstructionSet set) noexcept
{
    return set == InstructionSet::avx2 ? avx2Kernels : sse2Kernels;
}
