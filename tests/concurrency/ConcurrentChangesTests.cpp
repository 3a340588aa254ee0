// Processing on an audio thread while the message thread loads programs and states and moves
// knobs, as hosts do, and a host thread loading states while an editor is open. The audio
// thread alone writes the engine and the message thread alone the editor, so ThreadSanitizer
// finds no race (scripts/test.sh runs these tests in build-tsan/ too), and every load lands
// whole between two blocks.

#include "rendering/EngineSettings.h"
#include "../editor/DriveEditor.h"

#include "core/VelmoraAudioProcessor.h"
#include "support/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 128;
// How long a wait for the audio thread may last before the test goes on regardless.
constexpr auto longestWait = std::chrono::seconds (2);

void prepare (VelmoraAudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** An audio thread that renders noise block by block until stopped, calling afterBlock after
    each and beforeBlock before (host automation arrives there). */
class AudioThread
{
public:
    template <typename Before, typename After>
    AudioThread (VelmoraAudioProcessor& processor, Before beforeBlock, After afterBlock)
        : thread ([this, &processor, beforeBlock, afterBlock]() mutable
          {
              std::minstd_rand random (3);
              std::uniform_real_distribution<float> noise (-0.3f, 0.3f);
              juce::AudioBuffer<float> block (2, blockSize);
              juce::MidiBuffer midi;

              while (! stopped.load())
              {
                  for (int c = 0; c < 2; ++c)
                      for (int i = 0; i < blockSize; ++i)
                          block.setSample (c, i, noise (random));

                  beforeBlock();
                  processor.processBlock (block, midi);
                  afterBlock (block);
                  ++blocks;
              }
          })
    {
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        stopped = true;

        if (thread.joinable())
            thread.join();
    }

    std::atomic<int> blocks { 0 };

    /** True until this thread has made at least `changes` changes and the audio thread has
        rendered at least `blocks` blocks meanwhile: the overlap does not depend on how fast
        the machine runs (sanitizers, a busy machine). */
    bool overlapsLessThan (int changesMade, int changes, int minimumBlocks) const
    {
        return changesMade < changes || blocks.load() < minimumBlocks;
    }

private:
    std::atomic<bool> stopped { false };
    std::thread thread;
};

/** The engine values of a program, or of a state, once landed. */
std::vector<float> landedValues (const std::function<void (VelmoraAudioProcessor&)>& load)
{
    VelmoraAudioProcessor processor;
    load (processor);
    prepare (processor);
    return controlledValues (EngineProbe (ProcessorProbe (processor).engine));
}

template <typename Condition>
void runOnThisThreadUntil (Condition done)
{
    const auto end = std::chrono::steady_clock::now() + longestWait;

    while (! done() && std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
}
} // namespace

// Programs 0 to 3 by selection and the states of programs 4 and 5 by setStateInformation, one
// after the other, while blocks render: after every block the engine holds exactly one of them.
TEST (ConcurrentChanges, EveryLoadLandsWholeBetweenTwoBlocks)
{
    std::vector<juce::MemoryBlock> states (2);
    std::vector<std::vector<float>> landed;

    for (int program = 0; program < 4; ++program)
        landed.push_back (landedValues ([program] (VelmoraAudioProcessor& p) { p.setCurrentProgram (program); }));

    for (int k = 0; k < 2; ++k)
    {
        VelmoraAudioProcessor source;
        source.setCurrentProgram (4 + k);
        source.getStateInformation (states[(size_t) k]);
        landed.push_back (landedValues ([&] (VelmoraAudioProcessor& p) { p.setStateInformation (states[(size_t) k].getData(), (int) states[(size_t) k].getSize()); }));
    }

    VelmoraAudioProcessor processor;
    prepare (processor);

    std::atomic<int> partial { 0 }, changes { 0 };
    std::vector<float> previous;

    {
        AudioThread audio (processor, [] {}, [&] (const juce::AudioBuffer<float>&)
        {
            const auto values = controlledValues (EngineProbe (ProcessorProbe (processor).engine));

            if (std::find (landed.begin(), landed.end(), values) == landed.end())
                ++partial;
            else if (values != previous)
                ++changes;

            previous = values;
        });

        for (int k = 0; audio.overlapsLessThan (k, 150, 200); ++k)
        {
            if (k % 3 == 2)
            {
                const auto& state = states[(size_t) (k / 3) % 2];
                processor.setStateInformation (state.getData(), (int) state.getSize());
            }
            else
            {
                processor.setCurrentProgram ((2 * (k / 3) + k % 3) % 4);
            }

            // A block or two between loads, now and then none.
            const int blocks = audio.blocks.load();
            runOnThisThreadUntil ([&] { return k % 4 == 0 || audio.blocks.load() > blocks + 1; });
        }
    }

    EXPECT_EQ (partial.load(), 0);
    EXPECT_GT (changes.load(), 10);
}

// Knobs moved from the message thread and by the host with the audio, person positions, counts,
// randomisation, program and state loads and state saves, all while blocks render.
TEST (ConcurrentChanges, KnobsLoadsAndSavesWhileRendering)
{
    VelmoraAudioProcessor processor;
    prepare (processor);

    auto& parameters = processor.getParameters();
    std::minstd_rand hostRandom (1);
    std::atomic<int> notFinite { 0 };

    AudioThread audio (
        processor,
        [&]
        {
            // A VST3 host delivers automation on the audio thread, before the block.
            const auto index = (int) (hostRandom() % (unsigned) parameters.size());
            parameters[index]->setValueNotifyingHost ((float) (hostRandom() % 1000) / 999.0f);
        },
        [&] (const juce::AudioBuffer<float>& block)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    if (! std::isfinite (block.getSample (c, i)))
                        ++notFinite;
        });

    std::minstd_rand random (2);
    juce::MemoryBlock state;

    for (int k = 0; audio.overlapsLessThan (k, 800, 200); ++k)
    {
        switch (k % 8)
        {
            case 0: processor.setCurrentProgram ((int) (random() % 32)); break;
            case 1: processor.getStateInformation (state); break;
            case 2: processor.setPopulation ((int) (random() % 61)); break;
            case 3: processor.randomizePersons (true, 0); break;
            case 4: processor.setPersonXY ((int) (random() % 60), { 0.3f, 0.8f }); break;
            case 5: processor.setStateInformation (state.getData(), (int) state.getSize()); break;
            default:
                for (int n = 0; n < 20; ++n)
                    parameters[(int) (random() % (unsigned) parameters.size())]->setValueNotifyingHost ((float) (random() % 1000) / 999.0f);
                break;
        }

        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    audio.stop();
    EXPECT_EQ (notFinite.load(), 0);
}

// prepareToPlay at one rate after another, with longer and shorter blocks, on the message
// thread while blocks render: each block renders with the memory it began with, and what a
// prepare replaces is freed only once no block uses it.
TEST (ConcurrentChanges, PrepareAtNewRatesWhileRendering)
{
    VelmoraAudioProcessor processor;
    processor.setCurrentProgram (13); // a wide spread and long delays: the largest blocks
    prepare (processor);

    std::atomic<int> notFinite { 0 };
    AudioThread audio (processor, [] {}, [&] (const juce::AudioBuffer<float>& block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block.getNumSamples(); ++i)
                if (! std::isfinite (block.getSample (c, i)))
                    ++notFinite;
    });

    constexpr double rates[] = { 96000.0, 44100.0, 192000.0, 48000.0, 384000.0, 22050.0 };

    for (int k = 0; audio.overlapsLessThan (k, 120, 200); ++k)
    {
        processor.prepareToPlay (rates[k % 6], 64 << (k % 8));
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    audio.stop();
    EXPECT_EQ (notFinite.load(), 0);
}

// A host restoring states, selecting, renaming and asking for programs on a thread of its own
// while blocks render and an editor is open on the message thread, where the editor ticks, a
// person renames the program and saves program files, and the window is resized. A load hands
// the editor what it shows and the height it asks for; the editor takes them up on its thread.
TEST (ConcurrentChanges, StateLoadsOnAHostThreadWhileAnEditorIsOpen)
{
    VelmoraAudioProcessor processor;
    prepare (processor);

    const auto stateNamed = [] (const char* name, int uiHeight, int program)
    {
        VelmoraAudioProcessor source;
        source.setCurrentProgram (program);
        source.changeProgramName (0, name);
        source.getProgramState().setWindowHeight (uiHeight);
        juce::MemoryBlock block;
        source.getStateInformation (block);
        return block;
    };
    const std::vector<juce::MemoryBlock> states { stateNamed ("Low", 500, 4), stateNamed ("High", 712, 9),
                                                  stateNamed ("Small", 356, 20) };
    const auto last = stateNamed ("Last", 600, 3);

    AudioThread audio (processor, [] {}, [] (const juce::AudioBuffer<float>&) {});
    TickedEditor editor (processor);
    editor->setVisible (true); // a shown window stores its height

    std::atomic<bool> hostDone { false };
    std::atomic<int> programsSeen { 0 };
    std::thread host ([&]
    {
        juce::MemoryBlock saved;
        for (int k = 0; k < 300; ++k)
        {
            const auto& state = states[(size_t) k % states.size()];
            switch (k % 5)
            {
                case 0: processor.setStateInformation (state.getData(), (int) state.getSize()); break;
                case 1: processor.setCurrentProgram (k % 32); break;
                case 2: processor.changeProgramName (k % 32, "Host " + juce::String (k)); break;
                case 3: processor.getStateInformation (saved); break;
                default:
                    if (juce::isPositiveAndBelow (processor.getCurrentProgram(), 32) && processor.getProgramName (k % 32).isNotEmpty())
                        ++programsSeen;
                    break;
            }
        }
        hostDone = true;
    });

    for (int k = 0; ! hostDone; ++k)
    {
        editor.tick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        if (k % 3 == 0)
        {
            // As the label hands a finished edit on (its text editor wants a window on screen).
            editor->programNameLabel.setText ("Typed " + juce::String (k), juce::dontSendNotification);
            editor->labelTextChanged (&editor->programNameLabel);
        }
        if (k % 3 == 1)
        {
            juce::XmlElement programFile ("save");
            processor.writeToXml (programFile);
        }
        if (k % 3 == 2)
            editor->setSize (k % 2 == 0 ? 800 : 700, k % 2 == 0 ? 556 : 487);
    }
    host.join();

    // The last load, from the host's thread, shows at the next tick.
    std::thread ([&] { processor.setStateInformation (last.getData(), (int) last.getSize()); }).join();
    editor.tick();
    EXPECT_EQ (editor->programNameLabel.getText(), "Last");
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 862, 600));
    EXPECT_EQ (processor.getProgramState().getWindowHeight(), 600);
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_EQ (programsSeen.load(), 60);

    audio.stop();
}
