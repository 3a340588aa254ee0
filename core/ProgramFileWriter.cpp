#include "core/ProgramFileWriter.h"

namespace velmora
{
bool writeProgramFile (const juce::XmlElement& state, const juce::File& file)
{
    const auto text = state.toString();
    const auto* bytes = text.toRawUTF8();
    const auto numBytes = text.getNumBytesAsUTF8();

    juce::TemporaryFile beside (file);
    {
        // The text goes out in one unbuffered write, whose result tells a short write (a full
        // disk) apart: a buffered stream drops the result of its last flush.
        juce::FileOutputStream out (beside.getFile(), 0);

        if (! out.openedOk() || ! out.write (bytes, numBytes))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    return beside.overwriteTargetFileWithTemporary();
}

juce::File withProgramFileExtension (const juce::File& file)
{
    if (file.getFileExtension() == ".pgm")
        return file;

    if (file.hasFileExtension ("pgm"))
        return file.withFileExtension ("pgm");

    return file.getSiblingFile (file.getFileName().trimCharactersAtEnd (".") + ".pgm");
}
} // namespace velmora
