#include "core/VelmoraAudioProcessor.h"

#include "core/StateXmlReader.h"
#include "editor/VelmoraAudioProcessorEditor.h"

#include <cmath>

namespace
{
const juce::Identifier stateTag ("VELMORA_4.0");

/** A stored parameter value, or the current one where the attribute is absent or is not a
    finite number: a state block or program file is outside input. */
float storedValueOr (const juce::XmlElement& xml, const juce::String& id, float current)
{
    if (! xml.hasAttribute (id))
        return current;

    // The framework's number reader, not strtod: it ignores the host's locale.
    const auto text = xml.getStringAttribute (id).trim();
    auto cursor = text.getCharPointer();
    const auto value = (float) juce::CharacterFunctions::readDoubleValue (cursor);

    if (text.isEmpty() || ! cursor.isEmpty() || ! std::isfinite (value))
        return current;

    // Normalised values only: the bool parameter would otherwise keep and report any number.
    return juce::jlimit (0.0f, 1.0f, value);
}
} // namespace

void VelmoraAudioProcessor::setCurrentProgram (int index)
{
    // The audio thread clears the reverb at the start of its next block, so the clear
    // never overlaps a block in progress.
    reverbClearPending = true;

    if (index != currentProgram)
    {
        currentProgram = index;
        loadFromXml (presetBank->getProgram (index));
    }

    editedFlag = false;
    startTimer (250);
}

const juce::String VelmoraAudioProcessor::getProgramName (int index)
{
    return presetBank->getProgramName (index);
}

void VelmoraAudioProcessor::changeProgramName (int, const juce::String& newName)
{
    currentName = newName;
    presetBank->setProgramName (currentProgram, newName);
}

void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateTag);
    writeToXml (xml);
    copyXmlToBinary (xml, destData);
}

void VelmoraAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = velmora::readStateBlock (data, sizeInBytes);
    loadFromXml (xml.get());
}

void VelmoraAudioProcessor::timerCallback()
{
    editedFlag = false;
    stopTimer();
}

void VelmoraAudioProcessor::writeToXml (juce::XmlElement& xml)
{
    xml.setTagName (stateTag);
    xml.setAttribute ("uiHeight", uiHeight);
    xml.setAttribute ("currentProgram", currentProgram);
    xml.setAttribute ("currentName", currentName);
    xml.setAttribute ("disableAlert", disableAlert);

    for (auto* parameter : getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            xml.setAttribute (withID->paramID, (double) withID->getValue());

    editedFlag = false;
}

void VelmoraAudioProcessor::loadFromXml (const juce::XmlElement* xml)
{
    if (xml == nullptr || xml->getNumAttributes() == 0)
        return;

    uiHeight = xml->getIntAttribute ("uiHeight", 0);
    currentProgram = xml->getIntAttribute ("currentProgram", 0);
    currentName = xml->getStringAttribute ("currentName");

    if (xml->hasAttribute ("disableAlert"))
        disableAlert = xml->getStringAttribute ("disableAlert").getIntValue();

    if (currentName.isEmpty())
        return;

    for (auto* parameter : getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            withID->setValueNotifyingHost (storedValueOr (*xml, withID->paramID, withID->getValue()));

    if (auto* editor = dynamic_cast<VelmoraAudioProcessorEditor*> (getActiveEditor()))
        if (uiHeight > 100)
            editor->applyStoredHeight (uiHeight);

    stateLoaded = true;
    editedFlag = false;

    // Hosts refresh their view of many parameters at once only when told so.
    updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
}
