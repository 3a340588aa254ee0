#include "HostedRender.h"
#include "tests/host/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The Windows build renders as the Linux build does: the same input through program 0 of each
// deliverable, after the same seed, compared with the Linux build's render of it (made by
// velmora_reference_render, in the folder VELMORA_LINUX_RENDERS names). The two builds share
// the generator of the start phases (see MicrosoftRand.c); the maths libraries differ in the
// last bits of a few functions, so the renders agree far below hearing, not bit for bit.

namespace
{
constexpr double requiredDifferenceDb = -100.0;

juce::File linuxRenders()
{
    const char* folder = std::getenv ("VELMORA_LINUX_RENDERS");
    return folder != nullptr ? juce::File (folder) : juce::File();
}

class RenderedDeliverable : public ::testing::TestWithParam<Deliverable>
{
protected:
    void SetUp() override
    {
        ASSERT_NE (linuxRenders(), juce::File()) << "VELMORA_LINUX_RENDERS is not set: run the test through CTest";
        input = readWav (linuxRenders().getChildFile ("input.wav"));
        reference = readWav (linuxRenders().getChildFile (juce::String (GetParam().label) + ".wav"));
        ASSERT_EQ (input.getNumChannels(), 2) << "no input in " << linuxRenders().getFullPathName();
        ASSERT_EQ (reference.getNumChannels(), 2) << "no Linux render in " << linuxRenders().getFullPathName();
        ASSERT_EQ (reference.getNumSamples(), input.getNumSamples());
    }

    juce::AudioBuffer<float> render (unsigned int seed)
    {
        juce::String error;
        auto plugin = host.createInstance (error);
        EXPECT_NE (plugin, nullptr) << error;
        if (plugin == nullptr)
            return {};

        RenderSettings settings;
        settings.seed = seed;
        return renderThroughHost (*plugin, input, settings);
    }

    HostedPlugin host { GetParam() };
    juce::AudioBuffer<float> input, reference;
};

TEST_P (RenderedDeliverable, ProgramZeroSoundsAsInTheLinuxBuild)
{
    const auto output = render (RenderSettings().seed);
    ASSERT_EQ (output.getNumSamples(), reference.getNumSamples());

    const double level = differenceLevelDb (output, reference);
    float peakDifference = 0.0f;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            peakDifference = juce::jmax (peakDifference, std::abs (output.getSample (channel, i) - reference.getSample (channel, i)));

    std::cout << "[ render   ] " << GetParam().label << ": Windows minus Linux at " << level << " dB relative to the signal, peak difference "
              << peakDifference << " (" << juce::Decibels::gainToDecibels (peakDifference, -400.0f) << " dBFS)\n";
    RecordProperty ("differenceDb", juce::String (level, 1).toStdString());
    EXPECT_LT (level, requiredDifferenceDb);
}

TEST_P (RenderedDeliverable, AnotherSeedGivesOtherStartPhases)
{
    // Shows that the comparison above rests on the seed reaching the plug-in's generator.
    const auto output = render (RenderSettings().seed + 1);
    ASSERT_EQ (output.getNumSamples(), reference.getNumSamples());
    EXPECT_GT (differenceLevelDb (output, reference), -40.0);
}

std::string deliverableLabel (const ::testing::TestParamInfo<Deliverable>& test)
{
    return test.param.label;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, RenderedDeliverable, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
} // namespace
