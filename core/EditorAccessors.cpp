/*
 * Reads and writes the plug-in's parameters for the editor. Whole-number globals (population,
 * selected person, axis) are converted between real values and the normalised values the
 * parameters hold. A person's position on the editor's two-axis pad maps onto a pair of person
 * parameters, and person parameters can be randomised. The axis parameter picks which pair the
 * pad's x and y stand for, so getPersonXY and setPersonXY read it on every call. Writes go through
 * setValueNotifyingHost, so hosts and the processor's listeners hear each change.
 */
#include "core/VelmoraAudioProcessor.h"

#include "core/ParameterTable.h"

#include <cmath>
#include <cstdlib>

namespace
{
using velmora::GlobalParameter;
using velmora::PersonParameter;

// The pair of person parameters that the pad's horizontal and vertical positions drive.
struct AxisChoice
{
    PersonParameter x;
    PersonParameter y;
};

constexpr AxisChoice axisChoices[] = {
    { PersonParameter::pan, PersonParameter::pitchShift },
    { PersonParameter::pan, PersonParameter::delayTime },
    { PersonParameter::delayTime, PersonParameter::pitchShift },
};

// Per-person parameters drawn by each randomisation choice, in drawing order.
const std::vector<std::vector<PersonParameter>> randomisationChoices = {
    { PersonParameter::pitchShift, PersonParameter::pitchModGain, PersonParameter::pitchModSpeed, PersonParameter::delayTime,
      PersonParameter::delayModGain, PersonParameter::delayModSpeed, PersonParameter::pan, PersonParameter::gain },
    { PersonParameter::pitchShift, PersonParameter::pitchModGain, PersonParameter::pitchModSpeed, PersonParameter::delayTime,
      PersonParameter::delayModGain, PersonParameter::delayModSpeed, PersonParameter::pan },
    { PersonParameter::pitchShift },
    { PersonParameter::pitchModGain },
    { PersonParameter::pitchModSpeed },
    { PersonParameter::delayTime },
    { PersonParameter::delayModGain },
    { PersonParameter::delayModSpeed },
    { PersonParameter::pan },
    { PersonParameter::gain },
};

/** The parameter limits a value beyond 0 to 1 itself, but tells the host the number it was
    given: the host hears only values within. */
void setWithinUnitRange (juce::RangedAudioParameter& parameter, float normalised)
{
    parameter.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalised));
}
} // namespace

// The ranges' conversion limits the counts to 0 to 1.
static void setWholeRealValue (juce::AudioProcessorValueTreeState& state, GlobalParameter parameter, int value)
{
    const auto* id = velmora::parameterID (parameter);
    state.getParameter (id)->setValueNotifyingHost (state.getParameterRange (id).convertTo0to1 ((float) value));
}

void VelmoraAudioProcessor::setPopulation (int count)
{
    setWholeRealValue (valueTreeState, GlobalParameter::population, count);
}

void VelmoraAudioProcessor::setPersonSelected (int index)
{
    setWholeRealValue (valueTreeState, GlobalParameter::personSelected, index);
}

static int wholeRealValue (juce::AudioProcessorValueTreeState& state, GlobalParameter parameter)
{
    const auto* id = velmora::parameterID (parameter);
    // The cast truncates toward zero, so a real value of 3.9 reads as 3.
    return (int) state.getParameterRange (id).convertFrom0to1 (state.getParameter (id)->getValue());
}

int VelmoraAudioProcessor::getPopulation()
{
    return wholeRealValue (valueTreeState, GlobalParameter::population);
}

int VelmoraAudioProcessor::getPersonSelected()
{
    return wholeRealValue (valueTreeState, GlobalParameter::personSelected);
}

int VelmoraAudioProcessor::getAxis()
{
    return wholeRealValue (valueTreeState, GlobalParameter::axis);
}

juce::Point<float> VelmoraAudioProcessor::getPersonXY (int person)
{
    // Clamped so that any stored axis value picks one of the three pairs.
    const auto& axes = axisChoices[juce::jlimit (0, 2, getAxis())];
    auto* x = valueTreeState.getParameter (velmora::personParameterID (person, axes.x));
    auto* y = valueTreeState.getParameter (velmora::personParameterID (person, axes.y));

    // A person with no such parameters sits at the origin.
    if (x == nullptr || y == nullptr)
        return {};

    // These are normalised values, so both coordinates lie within 0 to 1 whatever the parameters'
    // real ranges.
    return { x->getValue(), y->getValue() };
}

void VelmoraAudioProcessor::setPersonXY (int person, juce::Point<float> position)
{
    const auto& axes = axisChoices[juce::jlimit (0, 2, getAxis())];

    // Each coordinate is written on its own, so a missing parameter still leaves the other one
    // set.
    if (auto* x = valueTreeState.getParameter (velmora::personParameterID (person, axes.x)))
        setWithinUnitRange (*x, position.x);

    if (auto* y = valueTreeState.getParameter (velmora::personParameterID (person, axes.y)))
        setWithinUnitRange (*y, position.y);
}

void VelmoraAudioProcessor::randomizePersons (bool allPersons, int which)
{
    // Either every person below the population count or only the selected one, as the half-open
    // range from first to end.
    const int first = allPersons ? 0 : getPersonSelected();
    const int end = allPersons ? getPopulation() : first + 1;

    // The unsigned cast sends a negative choice past the end as well, so both cases draw nothing
    // and open no batch.
    if ((unsigned int) which >= randomisationChoices.size())
        return;

    // The audio thread takes the new values all in one block.
    const PublishedParameters::Batch wholeRandomisation (publishedParameters);

    for (int person = first; person < end; ++person)
    {
        // Choice 0 draws all eight person parameters, choice 1 all but gain, and each later choice
        // draws one parameter.
        for (const auto drawn : randomisationChoices[(size_t) which])
        {
            auto* parameter = valueTreeState.getParameter (velmora::personParameterID (person, drawn));

            if (parameter == nullptr)
                continue;

            // The bounds are read for each parameter, so they are the current ones; both are
            // unit-range, so their real values are already normalised.
            const float lower = valueTreeState.getRawParameterValue (velmora::parameterID (GlobalParameter::randLower))->load();
            const float upper = valueTreeState.getRawParameterValue (velmora::parameterID (GlobalParameter::randUpper))->load();
            // The low 15 bits give 0 to 32767, and times 0.000030517578125 (1/32768) this spans 0
            // up to just under 1. With lower 0.2 and upper 0.6, a draw of 16384 gives 0.4 × 0.5 +
            // 0.2 = 0.4.
            const int draw = std::rand() & 0x7FFF;
            setWithinUnitRange (*parameter, (std::abs (upper - lower) * 0.000030517578125f) * (float) draw + lower);
        }
    }
}
