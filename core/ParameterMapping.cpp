#include "core/VelmoraAudioProcessor.h"

#include <cmath>

namespace
{
/** Coupled-form oscillator coefficient for a phase step given in radians times the rate. */
float oscillatorCoef (float radiansPerSecond, float sampleRate)
{
    return 2.0f * std::sin (radiansPerSecond / sampleRate);
}

/** Equal-power-like pan law 1.5u - 0.5u^3. */
float panGain (float u)
{
    return ((u * u) * -0.5f + 1.5f) * u;
}

void applyPersonParameter (PersonState& person, const juce::String& suffix, float v, float sampleRate)
{
    if (suffix == "parPitchShift")
        person.shiftCoef = oscillatorCoef (v * 502.65485f - 251.32742f, sampleRate);
    else if (suffix == "parPitchModSpeed")
        person.pitchLfoCoef = oscillatorCoef ((v * v) * 8.1681404f * v + 0.62831855f, sampleRate);
    else if (suffix == "parPitchModGain")
        person.pitchModDepth = 0.01f * v;
    else if (suffix == "parDelayTime")
    {
        person.targetDelay = (int) ((v * 0.3333333f) * sampleRate);
        person.fadeStep = -0.0002f;
    }
    else if (suffix == "parDelayModSpeed")
        person.delayLfoCoef = oscillatorCoef (((v * v) * (v * v)) * 6.2831855f + 0.31415927f, sampleRate);
    else if (suffix == "parDelayModGain")
        person.delayModDepth = 550.0f * v;
    else if (suffix == "parPan")
    {
        person.panLeft = panGain (1.0f - v);
        person.panRight = panGain (v);
    }
    else if (suffix == "parGain")
        person.gain = 0.4f * v + 0.1f;
}
} // namespace

void VelmoraAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const float v = newValue;
    editedFlag = true;

    if (parameterID.contains ("_"))
    {
        const int split = parameterID.lastIndexOfAnyOf ("_");
        const int person = parameterID.substring (0, split).removeCharacters ("P_").getIntValue();

        if (person >= 0 && person < numPersons)
            applyPersonParameter (persons[person], parameterID.substring (split + 1), v, sampleRate);

        return;
    }

    if (parameterID == "parPopulation")
        population = (int) v;
    else if (parameterID == "parPersonSelected")
        personSelected = (int) v;
    else if (parameterID == "parGlobalWet")
        wetGain = (v * v) * 4.0f;
    else if (parameterID == "parGlobalDry")
        dryGain = (v * v) * 4.0f;
    else if (parameterID == "parSolo")
        solo = (int) v;
    else if (parameterID == "parAllpassSpread")
    {
        allpassSpread = v;
        updateAllpassSpread (v);
    }
    else if (parameterID == "parPitchAll")
        pitchAllCoef = oscillatorCoef (v * 2764.6016f - 1382.3008f, sampleRate);
    else if (parameterID == "parReverbWet")
        reverb->setWet (v);
    else if (parameterID == "parReverbSize")
        reverb->setDecay (v);
    else if (parameterID == "parReverbLowCut")
        reverb->setLowCut (v);
    else if (parameterID == "parReverbHighCut")
        reverb->setHighCut (v);
    else if (parameterID == "parActive")
    {
        if (v != 0.0f)
        {
            reverb->onActivate();
            activeStep = 4.0f / sampleRate;
        }
        else
        {
            activeStep = -4.0f / sampleRate;
        }
    }
    else if (parameterID == "parBassCut")
    {
        const bool on = v != 0.0f;
        const float corner = on ? 400.0f : 50.0f;
        const float w = on ? 2513.2742f : 314.15927f;

        for (auto& filter : bassCutFilters)
        {
            filter.cutoff = corner;
            filter.coef = 1.0f - w / filter.sampleRate;
        }
    }
}
