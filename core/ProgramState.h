#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/** The program and state bookkeeping of one instance: the current program and its name, whether
    knobs have moved since the last program or file, whether to ask before a program change, the
    window's height, and what a load leaves for the editor. Hosts load states and programs and
    ask for them on threads of their own while the editor reads and writes here on the message
    thread: the numbers and flags are atomic, the name is read and written under a lock. */
class ProgramState
{
public:
    /** The current program as stored: -1 for none, or any number a state held. */
    int getProgram() const noexcept { return program.load(); }
    void setProgram (int index) noexcept { program = index; }

    /** What hosts are told: the current program when it is one of the bank's numPrograms,
        otherwise the last one that was. */
    int getProgramForHost (int numPrograms) const noexcept;

    juce::String getName() const;
    void setName (const juce::String& newName);

    /** Whether knobs have moved since the last program, file or state. */
    bool isEdited() const noexcept { return edited.load(); }
    void markEdited() noexcept { edited = true; }
    void clearEdited() noexcept { edited = false; }

    /** The "don't ask again" choice as stored: 0 asks before a program change cancels edits. */
    int getAlertChoice() const noexcept { return alertChoice.load(); }
    void setAlertChoice (int choice) noexcept { alertChoice = choice; }
    bool asksBeforeProgramChange() const noexcept { return alertChoice.load() == 0; }

    /** The editor window's height, stored with the state; 0 when no window was sized. */
    int getWindowHeight() const noexcept { return windowHeight.load(); }
    void setWindowHeight (int height) noexcept { windowHeight = height; }

    /** The bookkeeping's attributes of a state element, written in front of the parameters. */
    void writeTo (juce::XmlElement& xml) const;

    /** Takes a state's bookkeeping before its parameters load: what the state leaves out keeps
        its value (the alert choice) or resets (height, program and name). Returns the stored
        height, for loadFinished. */
    int readFrom (const juce::XmlElement& xml, int numPrograms);

    /** After a load's parameters: nothing is edited, and an open editor is to show the load and
        take a stored height above 100. */
    void loadFinished (int storedHeight) noexcept;

    /** Whether a load has happened that the editor has not shown yet. */
    bool hasLoadToShow() const noexcept { return stateLoaded.load(); }

    // The editor's side, on the message thread: each gives what a load left once.
    bool takeStateLoaded() noexcept { return stateLoaded.exchange (false); }

    /** A stored height an open editor is to take, or 0. */
    int takeHeightForEditor() noexcept { return heightForEditor.exchange (0); }

private:
    std::atomic<int> program { -1 };

    // The last current program that is an index of the bank: what hosts are told while the
    // program is -1 (a declined change in the editor) or any number from a state.
    std::atomic<int> lastProgramInBank { 0 };

    juce::CriticalSection nameLock;
    juce::String name;
    std::atomic<bool> edited { false };
    std::atomic<int> alertChoice { 0 };
    std::atomic<int> windowHeight { 0 };
    std::atomic<bool> stateLoaded { false };

    // A stored height above 100 that a load asks an open editor to take; 0 once taken or
    // when none. The editor takes it on the message thread: the load may run on any.
    std::atomic<int> heightForEditor { 0 };
};
