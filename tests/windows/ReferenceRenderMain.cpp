// The Linux build's render of the comparison signal through each built deliverable, for the
// Windows test host to compare its own renders with. Run it with MicrosoftRand preloaded, so
// that rand() is the generator the Windows builds use.
//
// usage: velmora_reference_render <folder>   writes input.wav and one <format>.wav per deliverable

#include "HostedRender.h"
#include "tests/host/HostedPlugin.h"
#include "tools/render/TestSignal.h"

#include <cstdlib>
#include <iostream>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;

    if (argc != 2)
    {
        std::cerr << "usage: velmora_reference_render <folder>\n";
        return 2;
    }

    // Microsoft's generator gives 41 as the first number after srand (1); glibc's does not.
    std::srand (1);
    if (std::rand() != 41)
    {
        std::cerr << "error: rand() is not Microsoft's generator: preload libvelmora_microsoft_rand.so (LD_PRELOAD)\n";
        return 1;
    }

    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    const RenderSettings settings;
    const auto input = makeSungVowel (settings.sampleRate, 4.0, 2);
    if (! writeFloatWav (folder.getChildFile ("input.wav"), input, settings.sampleRate))
    {
        std::cerr << "error: cannot write into " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (const auto& deliverable : builtDeliverables())
    {
        HostedPlugin host (deliverable);
        juce::String error;
        auto plugin = host.createInstance (error);
        if (plugin == nullptr)
        {
            std::cerr << "error: cannot load " << deliverable.path << ": " << error << "\n";
            return 1;
        }

        const auto output = renderThroughHost (*plugin, input, settings);
        const auto file = folder.getChildFile (juce::String (deliverable.label) + ".wav");
        if (output.getNumSamples() == 0 || ! writeFloatWav (file, output, settings.sampleRate))
        {
            std::cerr << "error: cannot render " << deliverable.label << " into " << file.getFullPathName() << "\n";
            return 1;
        }

        std::cout << deliverable.label << ": " << file.getFullPathName() << " (peak "
                  << juce::Decibels::gainToDecibels (output.getMagnitude (0, output.getNumSamples())) << " dBFS)\n";
    }

    return 0;
}
