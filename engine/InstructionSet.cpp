#include "engine/InstructionSet.h"

bool canRun (InstructionSet set) noexcept
{
    // The compiler's own check (its run-time library on every system it builds for) reads the
    // processor's feature bits and, for AVX, that the system saves the 256-bit state (XGETBV).
    // xsimd 8.1's detection reads neither the system's part nor the AVX bit from its own leaf.
    switch (set)
    {
        case InstructionSet::sse2: return true;
        case InstructionSet::avx2:
            __builtin_cpu_init(); // in case an engine is built before the run-time library's own start-up
            return __builtin_cpu_supports ("avx2");
    }

    return false;
}

InstructionSet widestInstructionSet() noexcept
{
    return canRun (InstructionSet::avx2) ? InstructionSet::avx2 : InstructionSet::sse2;
}

const char* nameOf (InstructionSet set) noexcept
{
    return set == InstructionSet::avx2 ? "AVX2" : "SSE2";
}
