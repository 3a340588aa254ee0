#include "core/VelmoraAudioProcessor.h"

#include "core/ParameterTable.h"

#include <cmath>

namespace
{
/** Coupled-form oscillator coefficient for a phase step given in radians times the rate. */
float oscillatorCoef (float radiansPerSecond, float sampleRate)
{
    return 2.0f * std::sin (radiansPerSecond / sampleRate);
}

// The values that depend on the sample rate, each in one place: the mapping uses them when
// a parameter changes, prepareToPlay when the rate changes.

/** Shift of -80 to +80 Hz, 0 at v = 0.5 (constants 160 pi and 80 pi). */
float shiftCoefficient (float v, float sampleRate)
{
    return oscillatorCoef (v * 502.65485f - 251.32742f, sampleRate);
}

/** Pitch modulation rate 2.6 v^3 + 0.2 Hz. */
float pitchLfoCoefficient (float v, float sampleRate)
{
    return oscillatorCoef ((v * v) * 8.1681404f * v + 0.62831855f, sampleRate);
}

/** Delay modulation rate 2 v^4 + 0.1 Hz. */
float delayLfoCoefficient (float v, float sampleRate)
{
    return oscillatorCoef (((v * v) * (v * v)) * 6.2831855f + 0.31415927f, sampleRate);
}

/** Up to a third of a second; the factor is the float just below one third. */
int delaySamples (float v, float sampleRate)
{
    return (int) ((v * 0.3333333f) * sampleRate);
}

// The depths below are given at 44.1 kHz and scaled, so that they sound the same at every rate.

/** Pitch modulation depth, added to a shift coefficient: up to 0.01 at 44.1 kHz, a swing of
    about 70 Hz either way. */
float pitchModDepthCoefficient (float v, float sampleRate)
{
    return (0.01f * v) * (44100.0f / sampleRate);
}

/** Delay modulation depth: up to 550 samples at 44.1 kHz, 12.5 ms either way. */
float delayModDepthSamples (float v, float sampleRate)
{
    return (550.0f * v) * (sampleRate / 44100.0f);
}

/** Common shift of -440 to +440 Hz, 0 at v = 0.5 (constants 880 pi and 440 pi). */
float pitchAllCoefficient (float v, float sampleRate)
{
    return oscillatorCoef (v * 2764.6016f - 1382.3008f, sampleRate);
}

/** The active fade takes a quarter of a second either way. */
float activeStepSize (float sampleRate)
{
    return 4.0f / sampleRate;
}

/** Equal-power-like pan law 1.5u - 0.5u^3. */
float panGain (float u)
{
    return ((u * u) * -0.5f + 1.5f) * u;
}

void applyPersonParameter (PersonState& person, std::atomic<std::uint32_t>& delayChanges,
                           const juce::String& suffix, float v, float sampleRate)
{
    if (suffix == "parPitchShift")
        person.shiftCoef = shiftCoefficient (v, sampleRate);
    else if (suffix == "parPitchModSpeed")
        person.pitchLfoCoef = pitchLfoCoefficient (v, sampleRate);
    else if (suffix == "parPitchModGain")
        person.pitchModDepth = pitchModDepthCoefficient (v, sampleRate);
    else if (suffix == "parDelayTime")
    {
        // The audio thread starts the fade to the new delay when it sees the count change.
        person.targetDelay = delaySamples (v, sampleRate);
        delayChanges.fetch_add (1, std::memory_order_release);
    }
    else if (suffix == "parDelayModSpeed")
        person.delayLfoCoef = delayLfoCoefficient (v, sampleRate);
    else if (suffix == "parDelayModGain")
        person.delayModDepth = delayModDepthSamples (v, sampleRate);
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
    if (parameterChangeObserver != nullptr)
        parameterChangeObserver (parameterID, newValue);

    const float v = newValue;
    editedFlag = true;

    if (parameterID.contains ("_"))
    {
        const int split = parameterID.lastIndexOfAnyOf ("_");
        const int person = parameterID.substring (0, split).removeCharacters ("P_").getIntValue();

        if (person >= 0 && person < numPersons)
            applyPersonParameter (persons[person], delayChangeRequests[person], parameterID.substring (split + 1), v, sampleRate);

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
        pitchAllCoef = pitchAllCoefficient (v, sampleRate);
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
            activeStep = activeStepSize (sampleRate);
        }
        else
        {
            activeStep = -activeStepSize (sampleRate);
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

void VelmoraAudioProcessor::applySampleRateToMapping()
{
    // The last value each parameter delivered to parameterChanged.
    const auto valueOf = [this] (const juce::String& id) { return valueTreeState.getRawParameterValue (id)->load(); };

    for (int i = 0; i < numPersons; ++i)
    {
        auto& person = persons[i];
        const auto prefix = velmora::personPrefix (i);

        person.shiftCoef = shiftCoefficient (valueOf (prefix + "parPitchShift"), sampleRate);
        person.pitchLfoCoef = pitchLfoCoefficient (valueOf (prefix + "parPitchModSpeed"), sampleRate);
        person.pitchModDepth = pitchModDepthCoefficient (valueOf (prefix + "parPitchModGain"), sampleRate);
        person.targetDelay = delaySamples (valueOf (prefix + "parDelayTime"), sampleRate);
        person.delayLfoCoef = delayLfoCoefficient (valueOf (prefix + "parDelayModSpeed"), sampleRate);
        person.delayModDepth = delayModDepthSamples (valueOf (prefix + "parDelayModGain"), sampleRate);
    }

    pitchAllCoef = pitchAllCoefficient (valueOf ("parPitchAll"), sampleRate);
    updateAllpassSpread (allpassSpread);

    // Only the speed of a running fade follows the rate: a finished fade stays finished.
    if (activeStep > 0.0f)
        activeStep = activeStepSize (sampleRate);
    else if (activeStep < 0.0f)
        activeStep = -activeStepSize (sampleRate);
}

int VelmoraAudioProcessor::longestModulatedDelay (float rate)
{
    return delaySamples (1.0f, rate) + (int) std::ceil (delayModDepthSamples (1.0f, rate));
}
