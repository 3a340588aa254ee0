#pragma once

// Kernel tests run once per instruction set; a set that the machine does not run is skipped.

#include "engine/InstructionSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

inline void PrintTo (InstructionSet set, std::ostream* os)
{
    *os << nameOf (set);
}

class EachInstructionSet : public ::testing::TestWithParam<InstructionSet>
{
protected:
    void SetUp() override
    {
        if (! canRun (GetParam()))
            GTEST_SKIP() << "this machine does not run " << nameOf (GetParam());
    }
};

inline std::string testNameOf (const ::testing::TestParamInfo<InstructionSet>& set)
{
    return nameOf (set.param);
}

#define VELMORA_FOR_EACH_INSTRUCTION_SET(suite) \
    INSTANTIATE_TEST_SUITE_P (Sets, suite, ::testing::Values (InstructionSet::sse2, InstructionSet::avx2), testNameOf)
