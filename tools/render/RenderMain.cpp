// Offline render: runs audio through the plug-in block by block as a host would.

#include "TestSignal.h"
#include "core/VelmoraAudioProcessor.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
// Settings collected from the command line. Each field keeps its default when its option is
// absent, and parse() range-checks every field except the file names.
struct Options
{
    // An input left as the default File means no --input was given, and main() then renders the
    // test signal instead.
    juce::File input, output { juce::File::getCurrentWorkingDirectory().getChildFile ("velmora-render.wav") };
    int program = 0;
    double sampleRate = 48000.0;
    int blockSize = 512;
    double seconds = 4.0;
};

void printUsage()
{
    std::cout << "usage: velmora_render [--input in.wav] [--output out.wav] [--program 0-31]\n"
                 "                      [--rate Hz] [--block samples] [--seconds s]\n"
                 "Without --input a sung-vowel test signal is rendered (at --rate, for --seconds).\n"
                 "After the input the tail is rendered until it falls below -90 dBFS (at most 30 s).\n";
}

// Walks the arguments from index 1, since index 0 is the program's own name. An option that takes
// a value uses the next argument as well. Numbers go through getIntValue/getDoubleValue, so text
// that is not a number reads as 0 and then falls to the range checks below (except --program,
// where 0 is valid).
bool parse (const juce::StringArray& args, Options& options)
{
    for (int i = 1; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        const auto value = hasValue ? args[i + 1] : juce::String();

        if ((arg == "--input" || arg == "--output" || arg == "--program" || arg == "--rate"
             || arg == "--block" || arg == "--seconds") && ! hasValue)
        {
            std::cerr << "error: " << arg << " needs a value\n";
            return false;
        }

        if (arg == "--input")              options.input = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--output")        options.output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--program")       options.program = value.getIntValue();
        else if (arg == "--rate")          options.sampleRate = value.getDoubleValue();
        else if (arg == "--block")         options.blockSize = value.getIntValue();
        else if (arg == "--seconds")       options.seconds = value.getDoubleValue();
        else if (arg == "--help" || arg == "-h") { printUsage(); std::exit (0); }
        else
        {
            std::cerr << "error: unknown argument '" << arg << "'\n";
            return false;
        }

        // Skips the value just consumed, so "--rate 44100" is read as one option.
        ++i;
    }

    if (options.program < 0 || options.program > 31)
    {
        std::cerr << "error: the program must be 0 to 31\n";
        return false;
    }

    // --seconds is checked even when --input is given, though only the test signal uses it.
    if (options.sampleRate < 8000.0 || options.sampleRate > 384000.0 || options.blockSize < 1 || options.blockSize > 65536
        || options.seconds <= 0.0 || options.seconds > 3600.0)
    {
        std::cerr << "error: rate must be 8000 to 384000 Hz, block 1 to 65536 samples, seconds 0 to 3600\n";
        return false;
    }

    return true;
}

// Reads the whole file into audio and replaces sampleRate with the file's own rate, so --rate has
// no effect on a file input.
bool readInput (const Options& options, juce::AudioBuffer<float>& audio, double& sampleRate)
{
    if (! options.input.existsAsFile())
    {
        std::cerr << "error: input file not found: " << options.input.getFullPathName() << "\n";
        return false;
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (options.input));

    if (reader == nullptr)
    {
        std::cerr << "error: cannot read audio from " << options.input.getFullPathName()
                  << " (unreadable, or not a WAV/AIFF audio file)\n";
        return false;
    }

    if (reader->lengthInSamples <= 0 || reader->numChannels == 0)
    {
        std::cerr << "error: " << options.input.getFullPathName() << " holds no audio\n";
        return false;
    }

    // Keeps the sample count well inside int, leaving room for the tail that renderTail appends to
    // the same buffer.
    if (reader->lengthInSamples > (juce::int64) std::numeric_limits<int>::max() / 2)
    {
        std::cerr << "error: input too long\n";
        return false;
    }

    // The plug-in takes mono or stereo: more channels are folded to the first two.
    const int channels = juce::jmin (2, (int) reader->numChannels);
    audio.setSize (channels, (int) reader->lengthInSamples);
    // Asks for the reader's left channel always and its right channel only when two channels are
    // kept; a mono file fills one channel.
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, channels > 1);
    sampleRate = reader->sampleRate;
    return true;
}

/** The ensemble's delays and the reverb go on after the input ends. Renders silence after the
    input, appended to the audio, until the output has stayed below -90 dBFS for longer than any
    delay of the ensemble (a second), or for at most 30 s; returns the length up to the last
    sample at or above -90 dBFS, and never less than the input. */
int renderTail (VelmoraAudioProcessor& processor, juce::AudioBuffer<float>& audio, double sampleRate, int blockSize)
{
    const int inputLength = audio.getNumSamples();
    const int longestTail = (int) (30.0 * sampleRate);
    const int quietLongEnough = (int) sampleRate;
    const float threshold = juce::Decibels::decibelsToGain (-90.0f);

    // Keeps the existing samples and clears the added space, so the processor is fed silence after
    // the input.
    audio.setSize (audio.getNumChannels(), inputLength + longestTail, true, true);
    juce::MidiBuffer midi;
    int end = inputLength; // one past the last sample at or above the threshold

    // At this point the buffer already holds the processed output of the input, so end starts at
    // the last loud output sample. Otherwise a loud ending would be overlooked.
    for (int start = 0; start < inputLength; ++start)
        for (int c = 0; c < audio.getNumChannels(); ++c)
            if (std::abs (audio.getSample (c, start)) >= threshold)
                end = start + 1;

    int start = inputLength;

    // Stops once a full second has passed since the last loud sample, or at 30 s. Example at 48000
    // Hz: if end is 100000, the loop leaves at the first block start at or beyond 148000.
    for (; start < inputLength + longestTail && start - end < quietLongEnough; start += blockSize)
    {
        const int length = juce::jmin (blockSize, inputLength + longestTail - start);
        // The block points into audio's own memory, so the processed tail lands in place in the
        // buffer that gets written.
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), audio.getNumChannels(), start, length);
        processor.processBlock (block, midi);

        for (int c = 0; c < audio.getNumChannels(); ++c)
            for (int i = length; --i >= 0;)
                if (std::abs (block.getSample (c, i)) >= threshold)
                {
                    end = juce::jmax (end, start + i + 1);
                    break;
                }
    }

    // Only true when the loop ran out of the 30 s before a quiet second was reached.
    if (start - end < quietLongEnough)
        std::cout << "The tail is still above -90 dBFS after 30 s; the file ends there.\n";

    return juce::jmax (end, inputLength);
}
} // namespace

int main (int argc, char** argv)
{
    // Sets up JUCE's GUI and message support for the whole run, before the processor is created.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 0; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    Options options;

    if (! parse (args, options))
    {
        printUsage();
        return 2;
    }

    juce::AudioBuffer<float> audio;
    double sampleRate = options.sampleRate;

    // A default File means no --input was given.
    if (options.input != juce::File())
    {
        if (! readInput (options, audio, sampleRate))
            return 1;
    }
    else
    {
        // The generated signal is always two channels, at the --rate rate.
        audio = makeSungVowel (sampleRate, options.seconds, 2);
    }

    VelmoraAudioProcessor processor;
    const int channels = audio.getNumChannels();
    // Input and output buses get the same set: mono for a one-channel file, stereo otherwise.
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! processor.setBusesLayout (layout))
    {
        std::cerr << "error: the plug-in refused a " << channels << "-channel layout\n";
        return 1;
    }

    // The program and the rate/block details are set before prepareToPlay, in the order a host
    // uses.
    processor.setCurrentProgram (options.program);
    processor.setRateAndBufferSizeDetails (sampleRate, options.blockSize);
    processor.prepareToPlay (sampleRate, options.blockSize);

    std::cout << "Rendering " << audio.getNumSamples() << " samples at " << sampleRate << " Hz, "
              << channels << " channel(s), program " << options.program << " \""
              << processor.getProgramName (options.program) << "\"\n";

    juce::MidiBuffer midi;
    const int inputLength = audio.getNumSamples();
    int lastPercent = -1;

    // Processes the buffer in place; the last block may be shorter. Example: 100000 samples in
    // 512-sample blocks give 195 full blocks and one of 160.
    for (int start = 0; start < inputLength; start += options.blockSize)
    {
        const int length = juce::jmin (options.blockSize, inputLength - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), channels, start, length);
        processor.processBlock (block, midi);

        const int percent = (int) (100.0 * (start + length) / inputLength);
        // Progress is printed only for inputs longer than 10 s, and only when the tens digit of
        // the percentage changes.
        if (inputLength > 10 * (int) sampleRate && percent / 10 != lastPercent / 10)
        {
            std::cout << "  " << percent << "%\n" << std::flush;
            lastPercent = percent;
        }
    }

    const int total = renderTail (processor, audio, sampleRate, options.blockSize);

    // Deleting first means the new stream starts at an empty file and does not append to an old
    // one.
    options.output.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (options.output.createOutputStream());

    if (stream == nullptr)
    {
        std::cerr << "error: cannot write " << options.output.getFullPathName() << "\n";
        return 1;
    }

    juce::WavAudioFormat wav;
    // 24-bit WAV with no metadata, at the rate that was actually rendered.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) channels,
                                                                          24, {}, 0));
    if (writer == nullptr)
    {
        std::cerr << "error: cannot write a WAV file at " << sampleRate << " Hz\n";
        return 1;
    }

    // If the writer failed, stream still owns the stream and frees it on return.
    stream.release(); // the writer owns the stream now
    writer->writeFromAudioSampleBuffer (audio, 0, total);
    // Destroying the writer finishes and closes the file before the summary is printed.
    writer.reset();

    // The peak is taken over all channels up to total, which covers both the input and the tail.
    std::cout << "Wrote " << options.output.getFullPathName() << ": " << total / sampleRate << " s, of which "
              << (total - inputLength) / sampleRate << " s of tail (peak "
              << juce::Decibels::gainToDecibels (audio.getMagnitude (0, total)) << " dBFS)\n";
    return 0;
}
