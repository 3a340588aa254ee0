#include "core/VelmoraAudioProcessor.h"

#include <cmath>
#include <cstdlib>

namespace
{
struct AxisChoice
{
    const char* x;
    const char* y;
};

constexpr AxisChoice axisChoices[] = {
    { "parPan", "parPitchShift" },
    { "parPan", "parDelayTime" },
    { "parDelayTime", "parPitchShift" },
};

// Per-person parameters drawn by each randomisation choice, in drawing order.
const std::vector<std::vector<const char*>> randomisationChoices = {
    { "parPitchShift", "parPitchModGain", "parPitchModSpeed", "parDelayTime", "parDelayModGain", "parDelayModSpeed", "parPan", "parGain" },
    { "parPitchShift", "parPitchModGain", "parPitchModSpeed", "parDelayTime", "parDelayModGain", "parDelayModSpeed", "parPan" },
    { "parPitchShift" },
    { "parPitchModGain" },
    { "parPitchModSpeed" },
    { "parDelayTime" },
    { "parDelayModGain" },
    { "parDelayModSpeed" },
    { "parPan" },
    { "parGain" },
};

juce::String personID (int person, const juce::String& suffix)
{
    return "P" + juce::String (person) + "_" + suffix;
}

/** The parameter limits a value beyond 0 to 1 itself, but tells the host the number it was
    given: the host hears only values within. */
void setWithinUnitRange (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
}
} // namespace

// The ranges' conversion limits the counts to 0 to 1.
void VelmoraAudioProcessor::setPopulation (int count)
{
    valueTreeState.getParameter ("parPopulation")
        ->setValueNotifyingHost (valueTreeState.getParameterRange ("parPopulation").convertTo0to1 ((float) count));
}

void VelmoraAudioProcessor::setPersonSelected (int index)
{
    valueTreeState.getParameter ("parPersonSelected")
        ->setValueNotifyingHost (valueTreeState.getParameterRange ("parPersonSelected").convertTo0to1 ((float) index));
}

static int wholeRealValue (juce::AudioProcessorValueTreeState& state, const char* id)
{
    return (int) state.getParameterRange (id).convertFrom0to1 (state.getParameter (id)->getValue());
}

int VelmoraAudioProcessor::getPopulation()
{
    return wholeRealValue (valueTreeState, "parPopulation");
}

int VelmoraAudioProcessor::getPersonSelected()
{
    return wholeRealValue (valueTreeState, "parPersonSelected");
}

int VelmoraAudioProcessor::getAxis()
{
    return wholeRealValue (valueTreeState, "parAxis");
}

void VelmoraAudioProcessor::getAxisParameterNames (juce::String& xName, juce::String& yName)
{
    const auto& choice = axisChoices[juce::jlimit (0, 2, getAxis())];
    xName = choice.x;
    yName = choice.y;
}

juce::Point<float> VelmoraAudioProcessor::getPersonXY (int person)
{
    juce::String xName, yName;
    getAxisParameterNames (xName, yName);

    auto* x = valueTreeState.getParameter (personID (person, xName));
    auto* y = valueTreeState.getParameter (personID (person, yName));

    if (x == nullptr || y == nullptr)
        return {};

    return { x->getValue(), y->getValue() };
}

void VelmoraAudioProcessor::setPersonXY (int person, juce::Point<float> position)
{
    juce::String xName, yName;
    getAxisParameterNames (xName, yName);

    if (auto* x = valueTreeState.getParameter (personID (person, xName)))
        setWithinUnitRange (*x, position.x);

    if (auto* y = valueTreeState.getParameter (personID (person, yName)))
        setWithinUnitRange (*y, position.y);
}

void VelmoraAudioProcessor::randomizePersons (bool allPersons, int which)
{
    const int first = allPersons ? 0 : getPersonSelected();
    const int end = allPersons ? getPopulation() : first + 1;

    if ((unsigned int) which >= randomisationChoices.size())
        return;

    // The audio thread takes the new values all in one block.
    const PublishedParameters::Batch wholeRandomisation (publishedParameters);

    for (int person = first; person < end; ++person)
    {
        for (const auto* suffix : randomisationChoices[(size_t) which])
        {
            auto* parameter = valueTreeState.getParameter (personID (person, suffix));

            if (parameter == nullptr)
                continue;

            const float lower = valueTreeState.getRawParameterValue ("parRandLower")->load();
            const float upper = valueTreeState.getRawParameterValue ("parRandUpper")->load();
            const int draw = std::rand() & 0x7FFF;
            setWithinUnitRange (*parameter, (std::abs (upper - lower) * 0.000030517578125f) * (float) draw + lower);
        }
    }
}
