#pragma once

#include <juce_core/juce_core.h>

/** The 32 factory programs, parsed from the embedded program document. */
class PresetBank
{
public:
    PresetBank();

    void loadFactoryPrograms();

    /** The program at a position: 0 or less gives the first, 32 or more none. */
    const juce::XmlElement* getProgram (int index) const;
    juce::String getProgramName (int index) const;
    void setProgramName (int index, const juce::String& name);

    std::unique_ptr<juce::XmlElement> root;
    int count = 32;
};
