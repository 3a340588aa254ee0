// Time to apply state blocks of growing size: a normal state, and states padded with
// unknown attributes (as a damaged or hostile project could hold), their names in order
// and shuffled, or with blank space. Prints milliseconds per application on one thread.

#include "core/StateTag.h"
#include "core/VelmoraAudioProcessor.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <numeric>
#include <random>

namespace
{
/** A normal state with the given number of unknown attributes added in front of the parameters,
    and blank space before the element's end. */
juce::MemoryBlock makeBlock (int unknownAttributes, bool shuffled, size_t blankBytes = 0)
{
    VelmoraAudioProcessor source;
    juce::XmlElement normal (velmora::stateTag);
    source.writeToXml (normal);

    std::vector<int> order ((size_t) unknownAttributes);
    std::iota (order.begin(), order.end(), 0);
    if (shuffled)
        std::shuffle (order.begin(), order.end(), std::mt19937 (7));

    // Built as text: the framework's element would intern every name while the block is made.
    juce::MemoryOutputStream text;
    text << "<" << velmora::stateTag;
    for (int i = 0; i < normal.getNumAttributes(); ++i)
    {
        if (i == 4)
            for (auto n : order)
                text << " unknown" << juce::String (n).paddedLeft ('0', 7) << "=\"0.5\"";
        text << " " << normal.getAttributeName (i) << "=\"" << normal.getAttributeValue (i) << "\"";
    }
    text.writeRepeatedByte (' ', blankBytes);
    text << "/>";

    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.write ("VC2!", 4);
    out.writeInt ((int) text.getDataSize());
    out.write (text.getData(), text.getDataSize());
    out.writeByte (0);
    return block;
}

double millisecondsToApply (const juce::MemoryBlock& block, int repeats)
{
    VelmoraAudioProcessor target;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < repeats; ++r)
        target.setStateInformation (block.getData(), (int) block.getSize());
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / repeats;
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;

    // Optional: the largest count to try (default 200,000), and "shuffled" to time only the
    // shuffled names (each name then enters the framework's string pool during this run).
    const int largest = argc > 1 ? std::atoi (argv[1]) : 200000;
    const bool onlyShuffled = argc > 2 && juce::String (argv[2]) == "shuffled";

    std::cout << std::setw (12) << "unknown" << std::setw (10) << "order" << std::setw (12) << "MB"
              << std::setw (14) << "ms to apply" << "\n";

    const auto printRow = [] (int count, const char* order, const juce::MemoryBlock& block, double ms)
    {
        std::cout << std::setw (12) << count << std::setw (10) << order << std::setw (12) << std::fixed
                  << std::setprecision (2) << (double) block.getSize() / 1.0e6 << std::setw (14)
                  << std::setprecision (1) << ms << std::endl;
    };

    for (int count : { 0, 5000, 200000, 1500000 })
    {
        if (count > largest)
            break;

        for (bool shuffled : { false, true })
        {
            if ((count == 0 && shuffled) || (count > 0 && onlyShuffled && ! shuffled))
                continue;

            const auto block = makeBlock (count, shuffled);
            printRow (count, shuffled ? "shuffled" : "in order", block, millisecondsToApply (block, count == 0 ? 50 : 1));
        }
    }

    // A normal state followed by blank space inside its element: just below the limit of a
    // state (16 MB) and far beyond it.
    if (! onlyShuffled)
        for (const size_t megabytes : { 15u, 100u })
        {
            const auto block = makeBlock (0, false, megabytes << 20);
            printRow (0, "blank", block, millisecondsToApply (block, 1));
        }

    return 0;
}
