#pragma once

#include "engine/AllpassDelay.h"
#include "engine/BassCutFilter.h"
#include "engine/ChaosRandom.h"
#include "engine/EngineKernels.h"
#include "engine/HilbertSplitter.h"
#include "engine/PersonLanes.h"
#include "engine/PersonRenderer.h"
#include "engine/ReverbNetwork.h"

#include <atomic>
#include <memory>
#include <vector>

/** The ensemble's whole signal path and its state: the persons and their histories, the
    splitters, the spread bank, the bass cut, the reverb, the dry copy, the active fade and the
    clip level. It knows no host: a block of one or two channels goes in and comes out in place.

    One thread writes it: the thread that renders. process and every setter run on it; prepare
    and the constructor only while nothing renders. Only the clip level and the published tail
    are shared with other threads.
    Nothing here allocates but the constructor and Memory. */
class EnsembleEngine
{
public:
    static constexpr int minimumHistorySize = 32768; // ring entries at 44.1 and 48 kHz
    static constexpr int initialDryBufferSize = 2048;

    /** The spread and splitter run this many samples ahead of the persons. */
    static constexpr int stretchSize = 256;

    EnsembleEngine();

    EnsembleEngine (const EnsembleEngine&) = delete;
    EnsembleEngine& operator= (const EnsembleEngine&) = delete;

    /** The heap blocks that prepare takes over for a rate and a longest block, allocated on
        the thread that calls prepare before it waits for a block that may be rendering on
        another: a history ring and spread lines sized for the rate, new and zeroed, and dry
        buffers for the block when it is longer than those the engine holds (they only grow).
        Of the engine it reads only the dry buffers' size, which prepare alone changes. What
        prepare gives up comes back in here, to be freed with this object once the rendering
        thread has been let go. Out of memory a block is missing (empty), and the engine keeps
        its own. */
    struct Memory
    {
        Memory (const EnsembleEngine& engine, float sampleRate, int maximumBlockSize);

        std::vector<float> history; // 4 * (historySize + 1) floats
        int historySize = 0;
        std::vector<float> dryBuffers[2];
        std::vector<float> spreadLines[2][8];
    };

    /** Gets ready for a rate: takes over the blocks of memory (made for this rate), brings
        every control's engine values to the rate, draws the persons' start phases from the C
        library's rand(), swaps pending delays in at once and clears the signal memories as
        reset does (the new blocks come zeroed). The active fade carries over. Allocates
        nothing. */
    void prepare (float newSampleRate, Memory& memory) noexcept;

    /** The same with memory of its own making, while nothing renders. */
    void prepare (float newSampleRate, int maximumBlockSize);

    /** Clears every signal memory: histories, spread lines, splitters, bass cut and reverb;
        an oscillator that is not a number starts again at phase 0. */
    void reset() noexcept;

    /** The reverb's reset alone: its tail is dropped. */
    void clearReverb() noexcept;

    /** Renders a block in place. channels holds numChannels pointers; the first two are
        rendered (one: the left chain alone). A block longer than the dry buffers (the longest
        prepared for, at least 2048 samples) is rendered in pieces of their length, one after the
        other, as if the host had sent them so. The caller flushes denormals to zero around it,
        as the processor does. */
    void process (float* const* channels, int numChannels, int numSamples) noexcept;

    /** Renders with the kernels of another instruction set from now on, if this machine runs
        it (tests and the benchmark compare them); a new engine takes the widest. On the
        rendering thread, or while nothing renders. */
    void useInstructionSet (InstructionSet set) noexcept;
    InstructionSet instructionSet() const noexcept { return kernels->instructionSet; }

    /** Seconds for which the output may still carry the ensemble after the input falls
        silent, at the current settings: the spread's ringing, the longest delay of a heard
        person with its modulation, and the reverb's fall from the level that a full-scale
        input gives it, each down to -90 dBFS; at most a minute, and 0 when no person is heard.
        On the rendering thread: publishTailLength stores it in tailLength for other threads.
        prepare publishes it, and so must whoever changes the controls. */
    float tailSeconds() const noexcept;
    void publishTailLength() noexcept;

    /** Any thread: the tail as last published. */
    float publishedTailSeconds() const noexcept { return tailLength.load (std::memory_order_relaxed); }

    /** Any thread (the editor's timer): the clip level, which an output sample of magnitude 1
        or more sets to 1, lowered by fall; returns what is left. A clip that the rendering
        thread records meanwhile wins over the fall. */
    float fadeClipLevel (float fall) noexcept;

    //==============================================================================
    // Controls, each in its parameter's own units (0 to 1 unless said otherwise). The engine
    // values are computed at once at the current rate, and prepare computes them again for a
    // new rate, so every control keeps its sound at every rate. person is 0 to maxPersons - 1.
    void setPitchShift (int person, float v) noexcept;
    void setPitchModSpeed (int person, float v) noexcept;
    void setPitchModGain (int person, float v) noexcept;
    /** Sets the target delay and fades the person out; at the bottom of the fade the new delay
        comes in and the person fades in again. The same delay again fades too. */
    void setDelayTime (int person, float v) noexcept;
    void setDelayModSpeed (int person, float v) noexcept;
    void setDelayModGain (int person, float v) noexcept;
    void setPan (int person, float v) noexcept;
    void setGain (int person, float v) noexcept;

    void setPopulation (int count) noexcept;     // persons rendered, 0 to maxPersons
    void setPersonSelected (int index) noexcept; // the person heard in solo
    void setSolo (bool on) noexcept;
    void setWet (float v) noexcept;
    void setDry (float v) noexcept;
    /** Resizes and clears the spread lines; 0 switches the spread off. */
    void setSpread (float v) noexcept;
    void setPitchAll (float v) noexcept;
    void setReverbWet (float v) noexcept;
    void setReverbSize (float v) noexcept;
    void setReverbLowCut (float v) noexcept;
    void setReverbHighCut (float v) noexcept;
    /** Starts the quarter-second fade between the dry input and the processed signal. */
    void setActive (bool on) noexcept;
    void setBassCut (bool on) noexcept;

private:
    // The tests' reference renderer reads and writes this state sample by sample, as process
    // does, and their fixtures put faults into it.
    friend struct EngineProbe;

    /** The controls whose engine values depend on the rate, as last set. */
    struct RateDependentControls
    {
        float pitchShift = 0.5f, pitchModSpeed = 0.0f, pitchModGain = 0.0f;
        float delayTime = 0.0f, delayModSpeed = 0.0f, delayModGain = 0.0f;
    };

    // State, in the order the renderer meets it.
    float sampleRate = 44100.0f;
    int population = 0;
    int personSelected = 0;
    bool solo = false;
    float wetGain = 0.0f;
    float dryGain = 0.0f;
    float allpassSpread = 0.0f;
    float pitchAll = 0.5f;
    float pitchAllCoef = 0.0f;
    RateDependentControls controls[maxPersons];
    PersonLanes persons;
    AllpassDelay allpassBanks[2][8];
    ChaosRandom spreadRandomState;
    HilbertSplitter splitters; // both channels
    BassCutFilter bassCutFilters[2];
    std::unique_ptr<ReverbNetwork> reverb;
    float activeFade = 1.0f;
    float activeStep = 0.0f;

    // Shared with other threads: see fadeClipLevel and publishedTailSeconds.
    std::atomic<float> clipLevel { 0.0f };
    std::atomic<float> tailLength { 0.0f };

    // The splitter's output ring: history.size entries of four floats and a guard entry, in a
    // block that prepare replaces with one sized for the rate.
    SplitterHistory history;
    std::vector<float> historyMemory;

    // The block's input, for the wet path and the dry mix; both the same length.
    std::vector<float> dryBuffers[2];

    // The stretch that the spread and splitter have run ahead: the splitter's outputs four per
    // sample, in the order of its lanes.
    float stretchInput[2][stretchSize] {};
    alignas (16) float stretchEntries[4 * stretchSize] {};

    const EngineKernels* kernels = &kernelsFor (widestInstructionSet());

    /** Swaps in what memory holds; true when the ring and every spread line are new, hence
        zeroed. */
    bool takeMemory (Memory& memory) noexcept;

    /** What reset clears besides the histories and the spread lines: the bass cut's memories,
        the splitters' and the reverb. */
    void clearFiltersAndReverb() noexcept;
    void followRate() noexcept;
    void startPhasesAndDelays() noexcept;

    /** A change of a shift coefficient moves the ellipse that the person's shift oscillator
        keeps to: at low rates one change can take its amplitude far from 1 (a factor of two
        at 8 kHz). It is put back on the new one at once. */
    void renormaliseShiftOscillator (int person) noexcept;

    int dryBufferLength() const noexcept { return (int) dryBuffers[0].size(); }
    float wetOutputGain() const noexcept;
    int advanceActiveFade (int numSamples) noexcept;
    void processPiece (float* const* channels, int numChannels, int numSamples) noexcept;
    void renderStretches (float* const* outputs, int numChannels, int start, int numSamples, bool spreadOn,
                          float outputGain) noexcept;
    void mixDryAndDetectClip (float* const* outputs, int numChannels, int numSamples) noexcept;
};
