#pragma once

/** The vector instruction sets that the engine's kernels are built for. Every x86-64
    processor runs SSE2; AVX2 is taken where the processor and the operating system run it. */
enum class InstructionSet
{
    sse2,
    avx2
};

/** Whether this machine runs the set: AVX2 needs the processor's AVX2 and an operating
    system that saves the 256-bit registers. */
bool canRun (InstructionSet set) noexcept;

/** The widest set that this machine runs. */
InstructionSet widestInstructionSet() noexcept;

/** "SSE2" or "AVX2". */
const char* nameOf (InstructionSet set) noexcept;
