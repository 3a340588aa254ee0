/*
 * Routes parameter changes to the audio engine. indexParameters, run once, gives each parameter a
 * slot (its position in the processor's list) and the engine control its ID maps to.
 * parameterChanged then publishes a mapped value by slot from whatever thread the change arrives
 * on. applyPendingChanges, called on the audio thread, takes the published values and hands each
 * to applyToEngine. After indexing, lookups use only the prepared slot map and target table, so
 * parameterChanged depends on indexParameters having run first.
 */
#include "core/VelmoraAudioProcessor.h"
#include "core/ParameterTable.h"

VelmoraAudioProcessor::ParameterTarget VelmoraAudioProcessor::targetOf (const juce::String& parameterID)
{
    // A person's ID: "P" + index + "_" + suffix; the index is the text before the last "_"
    // without its "P" and "_".
    if (parameterID.contains ("_"))
    {
        // For example, "P12_parPan" splits at position 3, giving the index text "P12", person 12,
        // and the suffix "parPan", which maps to the pan control of person 12.
        const int split = parameterID.lastIndexOfAnyOf ("_");
        const int person = parameterID.substring (0, split).removeCharacters ("P_").getIntValue();
        const auto suffix = parameterID.substring (split + 1);

        // An index past the engine's persons maps to no control, so its changes are never
        // published.
        if (person < 0 || person >= maxPersons)
            return {};

        using velmora::PersonParameter;
        const std::pair<PersonParameter, Control> personControls[] = {
            { PersonParameter::pitchShift, Control::pitchShift },       { PersonParameter::pitchModSpeed, Control::pitchModSpeed },
            { PersonParameter::pitchModGain, Control::pitchModGain },   { PersonParameter::delayTime, Control::delayTime },
            { PersonParameter::delayModSpeed, Control::delayModSpeed }, { PersonParameter::delayModGain, Control::delayModGain },
            { PersonParameter::pan, Control::pan },                     { PersonParameter::gain, Control::gain },
        };

        // A suffix that is not in the table also gives the default target.
        for (const auto& [parameter, control] : personControls)
            if (suffix == velmora::suffixOf (parameter))
                return { control, person };

        return {};
    }

    // The random range and the axis set nothing in the engine: randomisation and the editor
    // read them from the parameters.
    using velmora::GlobalParameter;
    const std::pair<GlobalParameter, Control> globalControls[] = {
        { GlobalParameter::population, Control::population },       { GlobalParameter::personSelected, Control::personSelected },
        { GlobalParameter::wet, Control::wet },                     { GlobalParameter::dry, Control::dry },
        { GlobalParameter::solo, Control::solo },                   { GlobalParameter::spread, Control::spread },
        { GlobalParameter::pitchAll, Control::pitchAll },           { GlobalParameter::reverbWet, Control::reverbWet },
        { GlobalParameter::reverbSize, Control::reverbSize },       { GlobalParameter::reverbLowCut, Control::reverbLowCut },
        { GlobalParameter::reverbHighCut, Control::reverbHighCut }, { GlobalParameter::active, Control::active },
        { GlobalParameter::bassCut, Control::bassCut },
    };

    for (const auto& [parameter, control] : globalControls)
        if (parameterID == velmora::parameterID (parameter))
            return { control, 0 };

    return {};
}

void VelmoraAudioProcessor::indexParameters()
{
    const auto& parameters = getParameters();
    // Slots index the published-value store, so every parameter's position must fit within its
    // capacity.
    jassert (parameters.size() <= PublishedParameters::capacity);

    // A parameter without an ID gets no slot and so never reaches the engine.
    for (int slot = 0; slot < parameters.size(); ++slot)
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[slot]))
        {
            parameterSlots.emplace (withID->paramID, slot);
            parameterTargets[slot] = targetOf (withID->paramID);
        }
}

void VelmoraAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterChangeObserver != nullptr)
        parameterChangeObserver (parameterID, newValue);

    // Every reported change counts as an edit, unmapped ones included.
    programState.markEdited();

    // A lookup without allocation: this may run on the audio thread (VST3 automation).
    const auto slot = parameterSlots.find (parameterID);

    // Only mapped parameters are published, and values arrive in real units, as the tree state's
    // listeners receive them.
    if (slot != parameterSlots.end() && parameterTargets[slot->second].control != Control::none)
        publishedParameters.publish (slot->second, newValue);
}

void VelmoraAudioProcessor::applyPendingChanges() noexcept
{
    bool changed = false;
    // Each pending slot comes back with a value, and the slot's target says which engine setter
    // takes it.
    publishedParameters.take ([this, &changed] (int slot, float value)
    {
        applyToEngine (parameterTargets[slot], value);
        changed = true;
    });

    // The tail length is republished only when some value reached the engine, and at most once per
    // call.
    if (changed)
        engine.publishTailLength();

    // After the changes, so that the reverb is rebuilt with the loaded settings.
    if (reverbClearPending.exchange (false))
        engine.clearReverb();
}

void VelmoraAudioProcessor::applyToEngine (ParameterTarget target, float v) noexcept
{
    // For global controls the person is 0 and is not used.
    const int j = target.person;

    // Counts as the parameters deliver them: the whole part of the value. Switches are on from
    // one half up, as their text and the editor's buttons show them.
    switch (target.control)
    {
        case Control::none: break;
        case Control::population: engine.setPopulation ((int) v); break;
        case Control::personSelected: engine.setPersonSelected ((int) v); break;
        case Control::wet: engine.setWet (v); break;
        case Control::dry: engine.setDry (v); break;
        // For example, 0.49 turns solo off and 0.5 turns it on.
        case Control::solo: engine.setSolo (velmora::isSwitchOn (v)); break;
        case Control::spread: engine.setSpread (v); break;
        case Control::pitchAll: engine.setPitchAll (v); break;
        case Control::reverbWet: engine.setReverbWet (v); break;
        case Control::reverbSize: engine.setReverbSize (v); break;
        case Control::reverbLowCut: engine.setReverbLowCut (v); break;
        case Control::reverbHighCut: engine.setReverbHighCut (v); break;
        case Control::active: engine.setActive (velmora::isSwitchOn (v)); break;
        case Control::bassCut: engine.setBassCut (velmora::isSwitchOn (v)); break;
        case Control::pitchShift: engine.setPitchShift (j, v); break;
        case Control::pitchModSpeed: engine.setPitchModSpeed (j, v); break;
        case Control::pitchModGain: engine.setPitchModGain (j, v); break;
        case Control::delayTime: engine.setDelayTime (j, v); break;
        case Control::delayModSpeed: engine.setDelayModSpeed (j, v); break;
        case Control::delayModGain: engine.setDelayModGain (j, v); break;
        case Control::pan: engine.setPan (j, v); break;
        case Control::gain: engine.setGain (j, v); break;
    }
}
