// How fast the editor opens and how much of the message thread it takes while idle, in a
// window on the screen as a host shows it (needs a display server: run it under xvfb-run).
//
//   velmora_editor_benchmark [--population N] [--seconds S] [--openings N]
//
// Opening: from the processor's createEditor to the end of the first paint of the window.
// Idle: the message thread's CPU time over S seconds (10 by default) with the editor open
// and nothing happening, program 0 loaded (50 persons, or N with --population).

#include "core/VelmoraAudioProcessor.h"
#include "tests/support/IgnoreXErrors.h"

#include <sys/resource.h>

#include <algorithm>
#include <iostream>
#include <vector>

namespace
{
/** Stands in for the host's window: it holds the editor and notes when it was first painted. */
class HostWindow : public juce::Component
{
public:
    void paintOverChildren (juce::Graphics&) override
    {
        if (firstPaint == 0)
            firstPaint = juce::Time::getHighResolutionTicks();
    }

    juce::int64 firstPaint = 0;
};

double secondsOf (juce::int64 ticks)
{
    return juce::Time::highResolutionTicksToSeconds (ticks);
}

double threadCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_THREAD, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec
         + 1.0e-6 * (double) (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

struct Opening
{
    double constructionMs, firstPaintMs;
};

/** Opens the editor in a window on the screen, waits for its first paint, and leaves it open. */
Opening open (VelmoraAudioProcessor& processor, HostWindow& window, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    window.firstPaint = 0;
    const auto start = juce::Time::getHighResolutionTicks();
    editor.reset (processor.createEditorIfNeeded());
    const auto built = juce::Time::getHighResolutionTicks();

    window.setSize (editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible (*editor);
    if (! window.isOnDesktop())
        window.addToDesktop (0);
    window.setVisible (true);

    while (window.firstPaint == 0)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    return { 1000.0 * secondsOf (built - start), 1000.0 * secondsOf (window.firstPaint - start) };
}

/** Closes the editor as a host does: the processor is told, then the editor goes. */
void close (VelmoraAudioProcessor& processor, HostWindow& window, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    processor.editorBeingDeleted (editor.get());
    window.removeChildComponent (editor.get());
    editor.reset();
}

int intOption (const juce::StringArray& args, const char* name, int fallback)
{
    const auto index = args.indexOf (name);
    return index >= 0 && index + 1 < args.size() ? args[index + 1].getIntValue() : fallback;
}
} // namespace

int main (int argc, char* argv[])
{
    ignoreXErrors();
    juce::ScopedJuceInitialiser_GUI framework;

    const juce::StringArray args (argv + 1, argc - 1);
    const auto seconds = intOption (args, "--seconds", 10);
    const auto openings = juce::jmax (1, intOption (args, "--openings", 5));

    VelmoraAudioProcessor processor;
    if (args.contains ("--population"))
        processor.setPopulation (intOption (args, "--population", 60));
    std::cout << "program \"" << processor.getCurrentName() << "\", " << processor.getPopulation() << " persons\n";

    HostWindow window;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    std::vector<double> firstPaints;
    for (int i = 0; i < openings; ++i)
    {
        const auto opening = open (processor, window, editor);
        std::cout << "opening " << i + 1 << ": built in " << opening.constructionMs << " ms, first paint after "
                  << opening.firstPaintMs << " ms\n";
        firstPaints.push_back (opening.firstPaintMs);

        if (i + 1 < openings)
            close (processor, window, editor);
    }
    // The first opening in a process also connects to the display, decodes the images and
    // loads the typeface; later ones find them ready.
    std::cout << "open to first paint: " << firstPaints.front() << " ms the first time";
    if (firstPaints.size() > 1)
    {
        std::sort (firstPaints.begin() + 1, firstPaints.end());
        std::cout << ", median " << firstPaints[1 + (firstPaints.size() - 1) / 2] << " ms after that";
    }
    std::cout << "\n";

    // Let the first timer ticks settle (they lay out the persons), then measure the idle editor.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    // The blocking loop, as a host runs it (the timed loop above polls every millisecond).
    const auto cpuBefore = threadCpuSeconds();
    const auto wallBefore = juce::Time::getHighResolutionTicks();
    juce::Timer::callAfterDelay (1000 * seconds, [] { juce::MessageManager::getInstance()->stopDispatchLoop(); });
    juce::MessageManager::getInstance()->runDispatchLoop();
    const auto cpu = threadCpuSeconds() - cpuBefore;
    const auto wall = secondsOf (juce::Time::getHighResolutionTicks() - wallBefore);

    std::cout << "idle for " << wall << " s: message thread used " << 1000.0 * cpu << " ms of CPU, "
              << 100.0 * cpu / wall << " % of one core\n";

    close (processor, window, editor);
    return 0;
}
