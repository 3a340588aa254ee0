#include "core/VelmoraAudioProcessor.h"

#include "core/ParameterTable.h"
#include "core/StateTag.h"
#include "core/StateXmlReader.h"

#include <cmath>
#include <optional>
#include <vector>

namespace
{
/** A stored parameter value, or nothing where the text is not a finite number: a state block
    or program file is outside input. */
std::optional<float> parseStoredValue (const juce::String& stored, bool isSwitch)
{
    // The framework's number reader, not strtod: it ignores the host's locale.
    const auto text = stored.trim();
    auto cursor = text.getCharPointer();
    const auto value = juce::CharacterFunctions::readDoubleValue (cursor);

    if (text.isEmpty() || ! cursor.isEmpty() || ! std::isfinite (value))
        return std::nullopt;

    // Normalised values only, "1e44" included: the switch would otherwise keep and report any
    // number.
    const auto limited = (float) juce::jlimit (0.0, 1.0, value);

    // On or off, as the switch's text and the engine hear the value.
    if (isSwitch)
        return velmora::isSwitchOn (limited) ? 1.0f : 0.0f;

    return limited;
}

/** The stored value of each parameter, by parameter index, from one pass over the attributes,
    each looked up by name: a state padded with unknown attributes costs time in proportion to
    its size. As with the element's own lookup, the first attribute of a name counts. */
std::vector<std::optional<float>> storedParameterValues (const juce::XmlElement& xml,
                                                         juce::AudioProcessorValueTreeState& parameters,
                                                         int numParameters)
{
    std::vector<std::optional<float>> values ((size_t) numParameters);
    std::vector<bool> seen ((size_t) numParameters, false);

    // The element hands out its attributes only by position, walking them all for each; the set
    // takes them over in one walk.
    juce::NamedValueSet attributes;
    attributes.setFromXmlAttributes (xml);

    for (const auto& attribute : attributes)
    {
        // The set decodes a "base64:" name into binary data, which no parameter is stored as.
        if (! attribute.value.isString())
            continue;

        if (auto* parameter = parameters.getParameter (attribute.name.toString()))
        {
            const auto index = (size_t) parameter->getParameterIndex();

            if (! seen[index])
            {
                seen[index] = true;
                values[index] = parseStoredValue (attribute.value.toString(), parameter->isBoolean());
            }
        }
    }

    return values;
}
} // namespace

void VelmoraAudioProcessor::setCurrentProgram (int index)
{
    if (index != programState.getProgram())
    {
        programState.setProgram (index);
        loadFromXml (presetBank->copyOfProgram (index).get());
    }

    // The audio thread clears the reverb at the start of its next block, so the clear never
    // overlaps a block in progress; asked for after the load, it uses the loaded settings.
    reverbClearPending = true;

    programState.clearEdited();
    startTimer (250);
}

int VelmoraAudioProcessor::getCurrentProgram()
{
    // Only indexes of the bank reach a host: told 32 or more, the VST3 wrapper selects program 31
    // over the loaded values, and told -1 it passes on a negative program value.
    return programState.getProgramForHost (getNumPrograms());
}

const juce::String VelmoraAudioProcessor::getProgramName (int index)
{
    return presetBank->getProgramName (index);
}

void VelmoraAudioProcessor::changeProgramName (int, const juce::String& newName)
{
    programState.setName (newName);
    presetBank->setProgramName (programState.getProgram(), newName);
}

void VelmoraAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (velmora::stateTag);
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
    programState.clearEdited();
    stopTimer();
}

void VelmoraAudioProcessor::writeToXml (juce::XmlElement& xml)
{
    xml.setTagName (velmora::stateTag);
    programState.writeTo (xml);

    for (auto* parameter : getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            xml.setAttribute (withID->paramID, (double) withID->getValue());

    programState.clearEdited();
}

void VelmoraAudioProcessor::loadFromXml (const juce::XmlElement* xml)
{
    // The audio thread takes the loaded values all in one block, never half of them.
    const PublishedParameters::Batch wholeLoad (publishedParameters);

    if (xml == nullptr || xml->getNumAttributes() == 0)
        return;

    const auto storedHeight = programState.readFrom (*xml, getNumPrograms());

    const auto stored = storedParameterValues (*xml, valueTreeState, getParameters().size());

    for (auto* parameter : getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            withID->setValueNotifyingHost (stored[(size_t) parameter->getParameterIndex()].value_or (withID->getValue()));

    programState.loadFinished (storedHeight);

    // Hosts refresh their view of many parameters at once only when told so, and are told only
    // from the message thread (the editor's loads, and a host's calls there). A host thread that
    // is not the message thread (Linux, where the VST3 layer runs a message thread of its own)
    // gets the loaded values with the next block, while the layer's edit controller keeps the
    // old ones; told of a program change inside the host's own selection, the layer would ask
    // the host to read every value again from that controller, and Ardour sends what it reads
    // there back to the processor, undoing the selection. The host made the call and needs no
    // telling.
    if (juce::MessageManager::existsAndIsCurrentThread())
        updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withProgramChanged (true));
}
