#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{
/** Writes state XML as a program file ("*.pgm": the framework's default XML text format) and
    tells whether the whole file was written. The text goes to a file beside the target, which
    then takes the target's place: a failed write (a folder that cannot be written to, a full
    disk) leaves any file that was there as it was, and no part of a file. */
bool writeProgramFile (const juce::XmlElement& state, const juce::File& file);

/** The file a program chosen to be saved as `file` goes to: the name as typed, with ".pgm"
    added when it does not end in it, so that the load dialog, which lists "*.pgm", shows it.
    "choir" and "notes.txt" become "choir.pgm" and "notes.txt.pgm", "choir." becomes
    "choir.pgm", and "LOUD.PGM" becomes "LOUD.pgm" (the dialog tells case apart where the
    file system does). */
juce::File withProgramFileExtension (const juce::File& file);
} // namespace velmora
