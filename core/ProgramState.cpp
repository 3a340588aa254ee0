/*
 * Stores and restores an instance's program bookkeeping as attributes of the state element, and
 * settles what a finished load leaves for the editor.
 */
#include "core/ProgramState.h"

int ProgramState::getProgramForHost (int numPrograms) const noexcept
{
    const auto current = program.load();
    // For example, with program -1 after a declined change and lastProgramInBank 5, hosts are told
    // 5.
    return juce::isPositiveAndBelow (current, numPrograms) ? current : lastProgramInBank.load();
}

juce::String ProgramState::getName() const
{
    const juce::ScopedLock lock (nameLock);
    return name;
}

void ProgramState::setName (const juce::String& newName)
{
    const juce::ScopedLock lock (nameLock);
    name = newName;
}

void ProgramState::writeTo (juce::XmlElement& xml) const
{
    xml.setAttribute ("uiHeight", windowHeight.load());
    xml.setAttribute ("currentProgram", program.load());
    xml.setAttribute ("currentName", getName());
    xml.setAttribute ("disableAlert", alertChoice.load());
}

int ProgramState::readFrom (const juce::XmlElement& xml, int numPrograms)
{
    const auto storedHeight = xml.getIntAttribute ("uiHeight", 0);
    windowHeight = storedHeight;

    // Any stored number becomes the program, and a missing one becomes 0; only an index of the
    // bank updates what hosts fall back on.
    const auto storedProgram = xml.getIntAttribute ("currentProgram", 0);
    program = storedProgram;
    if (juce::isPositiveAndBelow (storedProgram, numPrograms))
        lastProgramInBank = storedProgram;

    setName (xml.getStringAttribute ("currentName"));

    if (xml.hasAttribute ("disableAlert"))
        alertChoice = xml.getStringAttribute ("disableAlert").getIntValue();

    return storedHeight;
}

void ProgramState::loadFinished (int storedHeight) noexcept
{
    // An open editor takes the height on the message thread; the load may run on any.
    if (storedHeight > 100)
        heightForEditor = storedHeight;

    stateLoaded = true;
    edited = false;
}
