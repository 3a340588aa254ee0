/*
 * Turns each control change into the engine values the kernels read. A setter keeps the raw value
 * in controls where the rate matters, writes the mapped value into the person's lane or an engine
 * field, and after a change to a person's shift or its modulation depth renormalises that person's
 * shift oscillator. Spread resizes and clears all sixteen spread lines, and the reverb controls
 * pass straight to the reverb.
 */
#include "engine/EnsembleEngine.h"

#include "engine/AllpassSpread.h"
#include "engine/ControlMapping.h"
#include "engine/OscillatorRenormalisation.h"

// Each control stores its engine values at once, computed at the current rate; the controls
// whose values depend on the rate are kept as given, for prepare to compute them again.

void EnsembleEngine::renormaliseShiftOscillator (int person) noexcept
{
    auto& p = persons;
    // The coefficient passed is the pitch modulation's current offset (depth times the pitch LFO's
    // sine) plus the person's shift and the common shift.
    oscillator::renormalise (p.shiftSin[person], p.shiftCos[person],
                             p.pitchModDepth[person] * p.pitchLfoSin[person] + p.shiftCoef[person] + pitchAllCoef);
}

void EnsembleEngine::setPitchShift (int person, float v) noexcept
{
    controls[person].pitchShift = v;
    persons.shiftCoef[person] = mapping::shiftCoefficient (v, sampleRate);
    renormaliseShiftOscillator (person);
}

void EnsembleEngine::setPitchModSpeed (int person, float v) noexcept
{
    controls[person].pitchModSpeed = v;
    persons.pitchLfoCoef[person] = mapping::pitchLfoCoefficient (v, sampleRate);
}

void EnsembleEngine::setPitchModGain (int person, float v) noexcept
{
    controls[person].pitchModGain = v;
    persons.pitchModDepth[person] = mapping::pitchModDepthCoefficient (v, sampleRate);
    // Depth is part of that sum too; the LFO speed setter leaves the oscillator as it is.
    renormaliseShiftOscillator (person);
}

void EnsembleEngine::setDelayTime (int person, float v) noexcept
{
    controls[person].delayTime = v;
    persons.targetDelay[person] = mapping::delaySamples (v, sampleRate);
    // Any new delay time sets the fade step negative, even when the target is unchanged.
    persons.fadeStep[person] = -mapping::delayFadeStep (sampleRate);
}

void EnsembleEngine::setDelayModSpeed (int person, float v) noexcept
{
    controls[person].delayModSpeed = v;
    persons.delayLfoCoef[person] = mapping::delayLfoCoefficient (v, sampleRate);
}

void EnsembleEngine::setDelayModGain (int person, float v) noexcept
{
    controls[person].delayModGain = v;
    persons.delayModDepth[person] = mapping::delayModDepthSamples (v, sampleRate);
}

void EnsembleEngine::setPan (int person, float v) noexcept
{
    // Pan 0.5 gives (0.25 * -0.5 + 1.5) * 0.5 = 0.6875 on both sides; pan and gain are not kept in
    // controls.
    persons.panLeft[person] = mapping::panGain (1.0f - v);
    persons.panRight[person] = mapping::panGain (v);
}

void EnsembleEngine::setGain (int person, float v) noexcept
{
    persons.gain[person] = mapping::personGain (v);
}

void EnsembleEngine::setPopulation (int count) noexcept
{
    population = count;
}

void EnsembleEngine::setPersonSelected (int index) noexcept
{
    personSelected = index;
}

void EnsembleEngine::setSolo (bool on) noexcept
{
    solo = on;
}

void EnsembleEngine::setWet (float v) noexcept
{
    wetGain = mapping::outputGain (v);
}

void EnsembleEngine::setDry (float v) noexcept
{
    dryGain = mapping::outputGain (v);
}

void EnsembleEngine::setSpread (float v) noexcept
{
    allpassSpread = v;
    // Lengths come from the reseeded random state, so the same spread and rate always give the
    // same lengths; clearing every line drops whatever the spread was holding.
    updateAllpassSpread (allpassBanks, spreadRandomState, v, sampleRate);
}

void EnsembleEngine::setPitchAll (float v) noexcept
{
    pitchAll = v;
    pitchAllCoef = mapping::pitchAllCoefficient (v, sampleRate);

    // The common shift is part of every person's sum, so every one of the maxPersons oscillators
    // is renormalised.
    for (int j = 0; j < maxPersons; ++j)
        renormaliseShiftOscillator (j);
}

void EnsembleEngine::setReverbWet (float v) noexcept
{
    reverb->setWet (v);
}

void EnsembleEngine::setReverbSize (float v) noexcept
{
    reverb->setDecay (v);
}

void EnsembleEngine::setReverbLowCut (float v) noexcept
{
    reverb->setLowCut (v);
}

void EnsembleEngine::setReverbHighCut (float v) noexcept
{
    reverb->setHighCut (v);
}

void EnsembleEngine::setActive (bool on) noexcept
{
    // The step is 4 / rate, about 0.0000833 at 48 kHz; its sign sets the fade's direction.
    activeStep = on ? mapping::activeStepSize (sampleRate) : -mapping::activeStepSize (sampleRate);
}

void EnsembleEngine::setBassCut (bool on) noexcept
{
    for (auto& filter : bassCutFilters)
    {
        filter.cutoff = mapping::bassCutCorner (on);
        // Each filter uses the rate stored in it; at 48 kHz with the cut on, 1 - 2513.2742 / 48000
        // is about 0.9476.
        filter.coef = mapping::bassCutCoefficient (on, filter.sampleRate);
    }
}
