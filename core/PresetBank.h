#pragma once

#include <juce_core/juce_core.h>

/** The 32 factory programs, parsed from the embedded program document. Hosts ask for names
    and select programs on threads of their own while the editor renames one: the document is
    read and written under its lock. */
class PresetBank
{
public:
    static constexpr int numPrograms = 32;

    PresetBank();

    /** A copy of the program at a position (0 or less gives the first, 32 or more none), for
        loading while a rename may change the bank's own. */
    std::unique_ptr<juce::XmlElement> copyOfProgram (int index) const;
    juce::String getProgramName (int index) const;
    void setProgramName (int index, const juce::String& name);

private:
    void loadFactoryPrograms();

    std::unique_ptr<juce::XmlElement> root;
    juce::CriticalSection lock;
};
