// Each kernel against the plain step it stands for, bit for bit, in every instruction set.

#include "support/InstructionSets.h"

#include "engine/EngineKernels.h"
#include "engine/HilbertSplitter.h"

#include <cstring>
#include <random>
#include <vector>

namespace
{
std::vector<float> noise (int numSamples, unsigned seed)
{
    std::minstd_rand random (seed);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> samples ((size_t) numSamples);

    for (auto& x : samples)
        x = uniform (random);

    return samples;
}

class SpreadKernel : public EachInstructionSet {};
} // namespace

// Lines shorter than a vector, lines just around its width, the one-sample lines of small
// spreads (an index past the end right after a resize) and long ones; stretches of any length.
TEST_P (SpreadKernel, RunsEveryLineAsItsPlainStep)
{
    const int lengthSets[][8] = { { 0, 1, 2, 3, 4, 5, 7, 8 }, { 9, 15, 16, 17, 31, 33, 64, 100 },
                                  { 3355, 2169, 1407, 912, 584, 386, 252, 166 } };
    const auto& kernels = kernelsFor (GetParam());
    std::minstd_rand random (3);

    for (const auto& lengths : lengthSets)
    {
        AllpassDelay stepped[8], run[8];

        for (int k = 0; k < 8; ++k)
            for (auto* line : { &stepped[k], &run[k] })
            {
                line->setGain (0.63f);
                line->setSize (lengths[k]);
                line->clear();
            }

        const auto input = noise (20000, 4);
        std::vector<float> expected = input, actual = input;

        for (size_t start = 0; start < input.size();)
        {
            const int n = std::min ((int) (input.size() - start), 1 + (int) (random() % 256));

            for (int i = 0; i < n; ++i)
                for (auto& line : stepped)
                    expected[start + (size_t) i] = line.processSample (expected[start + (size_t) i]) + 1.0e-10f;

            kernels.runAllpassBank (run, actual.data() + start, n);
            start += (size_t) n;
        }

        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ (actual[i], expected[i]) << "sample " << i << ", lengths from " << lengths[0];

        for (int k = 0; k < 8; ++k)
        {
            EXPECT_EQ (run[k].index, stepped[k].index) << "line " << k;

            for (int i = 0; i <= lengths[k]; ++i)
                ASSERT_EQ (run[k].buffer[i], stepped[k].buffer[i]) << "line " << k << ", entry " << i;
        }
    }
}

VELMORA_FOR_EACH_INSTRUCTION_SET (SpreadKernel);

// Both channels' four chains at once, with the state in registers, against the plain step of
// each channel, over stretches of any length.
TEST (SplitterKernel, RunsTheFourChainsAsThePlainStep)
{
    HilbertSplitter stepped, run;
    stepped.prepare (48000.0f);
    run.prepare (48000.0f);

    const auto left = noise (5000, 5);
    const auto right = noise (5000, 6);
    alignas (16) float entries[4 * 300];
    std::minstd_rand random (7);

    for (int start = 0; start < 5000;)
    {
        const int n = std::min (5000 - start, 1 + (int) (random() % 300));
        run.processStretch (left.data() + start, right.data() + start, entries, n);

        for (int i = 0; i < n; ++i)
        {
            float expected[4];
            stepped.process (0, left[(size_t) (start + i)], &expected[0], &expected[1]);
            stepped.process (1, right[(size_t) (start + i)], &expected[2], &expected[3]);

            for (int lane = 0; lane < 4; ++lane)
                ASSERT_EQ (entries[4 * i + lane], expected[lane]) << "sample " << start + i << ", lane " << lane;
        }

        start += n;
    }

    EXPECT_EQ (std::memcmp (run.xOld, stepped.xOld, sizeof (run.xOld)), 0);
    EXPECT_EQ (std::memcmp (run.yOld, stepped.yOld, sizeof (run.yOld)), 0);
}
