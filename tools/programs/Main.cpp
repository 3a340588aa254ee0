// Writes the factory-program document that the plug-in embeds.
// Usage: velmora_programs [output file]   (default: the source tree's resources/programs/Presets.xml)

#include "FactoryPrograms.h"
#include "ProgramDocument.h"

#include <iostream>

int main (int argc, char* argv[])
{
    const juce::File output (argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                      : juce::File (VELMORA_DEFAULT_PROGRAMS_FILE));

    const auto& programs = velmora::programs::factoryPrograms();
    const auto document = velmora::programs::makeProgramDocument (programs);

    // The default text format: XML declaration, CRLF line ends, long attribute lists wrapped.
    if (! output.getParentDirectory().createDirectory() || ! document->writeTo (output))
    {
        std::cerr << "cannot write " << output.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote " << programs.size() << " programs to " << output.getFullPathName()
              << " (" << output.getSize() << " bytes)\n";
    return 0;
}
