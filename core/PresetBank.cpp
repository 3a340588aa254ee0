/*
 * Holds the factory programs as one XML tree parsed from embedded data, and hands out copies,
 * names and renames under the bank's lock.
 */
#include "core/PresetBank.h"

#include "BinaryData.h"

// root starts as an empty "presets" element, so it is never null: if the embedded text fails to
// parse, every lookup finds no program.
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

std::unique_ptr<juce::XmlElement> PresetBank::copyOfProgram (int index) const
{
    const juce::ScopedLock scopedLock (lock);

    if (auto* program = root->getChildElement (index))
        return std::make_unique<juce::XmlElement> (*program);

    return {};
}

juce::String PresetBank::getProgramName (int index) const
{
    // Indexes of 32 or more return an empty name without taking the lock.
    if (index >= numPrograms)
        return {};

    const juce::ScopedLock scopedLock (lock);

    if (auto* program = root->getChildElement (index))
        return program->getStringAttribute ("currentName");

    return {};
}

void PresetBank::setProgramName (int index, const juce::String& name)
{
    const juce::ScopedLock scopedLock (lock);

    if (auto* program = root->getChildElement (index))
        program->setAttribute ("currentName", name);
}
