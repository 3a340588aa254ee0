/*
 * Writes out the 496 parameters by hand, 16 globals followed by 60 persons of 8 each, and checks
 * the processor's parameter list against this table position by position. For each parameter it
 * checks the id, name, version hint, lookup through the value tree state, flags, category, type,
 * range and default. A second test checks that ids close to valid ones find no parameter.
 */
#include "core/MetaParameter.h"
#include "ProcessorSnapshot.h"

#include <gtest/gtest.h>

// The 496 parameters as hosts see them, checked against a table written out here rather than
// read from the plug-in's own table, so a typo in either shows.

namespace
{
// defaultReal is in the parameter's real units; the normalised default is defaultReal / rangeEnd.
struct ExpectedParameter
{
    juce::String id;
    juce::String name;
    bool isBool;
    float rangeEnd;
    float defaultReal;
};

std::vector<ExpectedParameter> expectedParameters()
{
    // Here parAxis sits eighth among the globals, unlike its last place in the factory document.
    std::vector<ExpectedParameter> table {
        { "parPopulation",     "Population",         false, 60.0f, 1.0f },
        { "parPersonSelected", "Person Selected",    false, 60.0f, 1.0f },
        { "parGlobalWet",      "Output Wet",         false, 1.0f,  0.5f },
        { "parGlobalDry",      "Output Dry",         false, 1.0f,  0.0f },
        { "parRandLower",      "Rand Lower",         false, 1.0f,  0.0f },
        { "parRandUpper",      "Rand Upper",         false, 1.0f,  1.0f },
        { "parSolo",           "Solo",               false, 1.0f,  0.0f },
        { "parAxis",           "Axis type",          false, 2.0f,  0.0f },
        { "parAllpassSpread",  "Everyone Spread",    false, 1.0f,  0.0f },
        { "parPitchAll",       "Everyone Frequency", false, 1.0f,  0.5f },
        { "parReverbWet",      "Reverb Wet",         false, 1.0f,  0.0f },
        { "parReverbSize",     "Reverb Size",        false, 1.0f,  0.0f },
        { "parReverbHighCut",  "Reverb High Cut",    false, 1.0f,  0.0f },
        { "parReverbLowCut",   "Reverb Low Cut",     false, 1.0f,  0.0f },
        { "parActive",         "Plug-in Active",     false, 1.0f,  1.0f },
        { "parBassCut",        "Bass Cut",           true,  1.0f,  0.0f },
    };

    // Shared by every person; pitch shift, pan and gain default to the middle of their range.
    const struct { const char* suffix; const char* name; float defaultReal; } personRows[] {
        { "parPitchShift",    "Pitch Shift",     0.5f },
        { "parPitchModGain",  "Pitch Mod Gain",  0.0f },
        { "parPitchModSpeed", "Pitch Mod Speed", 0.0f },
        { "parDelayTime",     "Delay Time",      0.0f },
        { "parDelayModGain",  "Delay Mod Gain",  0.0f },
        { "parDelayModSpeed", "Delay Mod Speed", 0.0f },
        { "parPan",           "Pan",             0.5f },
        { "parGain",          "Gain",            0.5f },
    };

    // Person-major order: position 16 is P0_parPitchShift and position 495 is P59_parGain.
    for (int person = 0; person < 60; ++person)
        for (const auto& row : personRows)
        {
            // The id and the name share the prefix, for example "P12_parPan" and "P12_Pan".
            const auto prefix = "P" + juce::String (person) + "_";
            table.push_back ({ prefix + row.suffix, prefix + row.name, false, 1.0f, row.defaultReal });
        }

    return table;
}

TEST (ParameterSet, EveryParameterMatchesTheTableInCreationOrder)
{
    VelmoraAudioProcessor processor;
    const auto expected = expectedParameters();
    const auto& parameters = processor.getParameters();
    // 16 globals plus 60 × 8 person parameters make 496.
    ASSERT_EQ (expected.size(), 496u);
    ASSERT_EQ (parameters.size(), 496);

    for (int position = 0; position < 496; ++position)
    {
        const auto& want = expected[(size_t) position];
        SCOPED_TRACE ("position " + juce::String (position).toStdString() + " " + want.id.toStdString());
        auto* parameter = parameters[position];
        auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        ASSERT_NE (withID, nullptr);

        EXPECT_EQ (withID->paramID, want.id);
        EXPECT_EQ (parameter->getName (1024), want.name);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // The lookup by id must return this same object, not just one with an equal id.
        EXPECT_EQ (processor.getValueTreeState().getParameter (want.id), parameter);
        EXPECT_TRUE (parameter->isMetaParameter());
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_TRUE (parameter->getLabel().isEmpty());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_FALSE (parameter->isOrientationInverted());

        if (want.isBool)
        {
            EXPECT_NE (dynamic_cast<MetaParameter<juce::AudioParameterBool>*> (parameter), nullptr);
            // The switch's default is compared directly as its normalised value.
            EXPECT_EQ (parameter->getDefaultValue(), want.defaultReal);
            continue;
        }

        auto* floatParameter = dynamic_cast<MetaParameter<juce::AudioParameterFloat>*> (parameter);
        ASSERT_NE (floatParameter, nullptr);
        const auto& range = floatParameter->getNormalisableRange();
        EXPECT_EQ (range.start, 0.0f);
        EXPECT_EQ (range.end, want.rangeEnd);
        EXPECT_EQ (range.interval, 0.0f);
        EXPECT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);
        // Exact equality, so the processor must compute the normalised default the same way; for
        // example, Population gives 1 / 60.
        EXPECT_EQ (parameter->getDefaultValue(), want.defaultReal / want.rangeEnd);
        // FLOAT_EQ allows a few ulps of rounding in the conversion back.
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (parameter->getDefaultValue()), want.defaultReal);
    }
}

TEST (ParameterSet, IDsOutsideTheSetFindNoParameter)
{
    VelmoraAudioProcessor processor;

    // Near misses: a person beyond the last, a negative person, leading zeros, a misspelled or
    // miscased suffix, a missing separator, a lowercase or display name, a trailing space, and the
    // empty id.
    for (const char* id : { "P60_parPan", "P99_parGain", "P-1_parPan", "P05_parPan", "P00_parGain", "P5_parPann",
                            "P5_Pan", "P5_parpan", "P5parPan", "parpopulation", "Population", "parBassCut ", "" })
        EXPECT_EQ (processor.getValueTreeState().getParameter (id), nullptr) << id;
}
} // namespace
