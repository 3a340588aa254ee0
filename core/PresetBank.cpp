#include "core/PresetBank.h"

#include "BinaryData.h"

PresetBank::PresetBank()
    : root (std::make_unique<juce::XmlElement> ("presets"))
{
    loadFactoryPrograms();
}

void PresetBank::loadFactoryPrograms()
{
    const juce::String text (juce::CharPointer_UTF8 (BinaryData::Presets_xml),
                             (size_t) BinaryData::Presets_xmlSize);

    if (auto parsed = juce::parseXML (text))
        root = std::move (parsed);
}

const juce::XmlElement* PresetBank::getProgram (int index) const
{
    return root->getChildElement (index);
}

juce::String PresetBank::getProgramName (int index) const
{
    if (index >= count)
        return {};

    if (auto* program = getProgram (index))
        return program->getStringAttribute ("currentName");

    return {};
}

void PresetBank::setProgramName (int index, const juce::String& name)
{
    if (auto* program = root->getChildElement (index))
        program->setAttribute ("currentName", name);
}
