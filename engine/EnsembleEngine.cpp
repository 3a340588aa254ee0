#include "engine/EnsembleEngine.h"

#include "engine/AllpassSpread.h"
#include "engine/ControlMapping.h"
#include "engine/ZeroedFloats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace
{
constexpr float twoPi = 6.2831855f;

/** A random start phase from the C library's generator, so hosts that seed it get repeatable
    runs. Its low 15 bits, 0 to 32767 on every system: glibc's rand() reaches 2^31 - 1, which
    would wind the phase round thousands of times in single precision. */
float randomPhase()
{
    return (float) (std::rand() & 0x7FFF) * twoPi / 32768.0f;
}

/** Ring entries of the history at a rate: a power of two that holds the longest delay and
    the read's two neighbouring entries behind the write position. */
int historySizeAt (float rate) noexcept
{
    const int needed = mapping::longestModulatedDelay (rate) + 2;
    int size = EnsembleEngine::minimumHistorySize;

    while (size < needed)
        size *= 2;

    return size;
}

/** Puts an oscillator that holds something other than a number back at phase 0. */
void restartIfNotFinite (float& s, float& c) noexcept
{
    if (! (std::abs (s) <= std::numeric_limits<float>::max() && std::abs (c) <= std::numeric_limits<float>::max()))
    {
        s = 0.0f;
        c = 1.0f;
    }
}

} // namespace

EnsembleEngine::EnsembleEngine()
    : reverb (std::make_unique<ReverbNetwork>()),
      historyMemory (4 * ((std::size_t) minimumHistorySize + 1)),
      dryBuffers { std::vector<float> (initialDryBufferSize), std::vector<float> (initialDryBufferSize) }
{
    history.size = minimumHistorySize;
    history.mask = minimumHistorySize - 1;
    history.entries = historyMemory.data();
    reserveAllpassSpread (allpassBanks, sampleRate);
    setBassCut (false);
}

EnsembleEngine::Memory::Memory (const EnsembleEngine& engine, float sampleRate, int maximumBlockSize)
{
    const int size = historySizeAt (sampleRate);

    if (! (history = zeroedFloats (4 * ((std::size_t) size + 1))).empty())
        historySize = size;

    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 8; ++j)
            spreadLines[c][j] = AllpassDelay::zeroedBuffer (longestAllpassSpreadLength (j, sampleRate));

    if (maximumBlockSize > engine.dryBufferLength())
    {
        dryBuffers[0] = zeroedFloats ((std::size_t) maximumBlockSize);
        dryBuffers[1] = zeroedFloats ((std::size_t) maximumBlockSize);

        // Out of memory the old buffers stay, and longer blocks are rendered in pieces.
        if (dryBuffers[0].empty() || dryBuffers[1].empty())
            dryBuffers[0] = dryBuffers[1] = {};
    }
}

void EnsembleEngine::prepare (float newSampleRate, int maximumBlockSize)
{
    Memory memory (*this, newSampleRate, maximumBlockSize);
    prepare (newSampleRate, memory);
}

void EnsembleEngine::prepare (float newSampleRate, Memory& memory) noexcept
{
    sampleRate = newSampleRate;
    const bool zeroed = takeMemory (memory);

    for (int c = 0; c < 2; ++c)
    {
        auto& filter = bassCutFilters[c];
        filter.sampleRate = sampleRate;
        filter.coef = mapping::bassCutCoefficientAtRate (filter.cutoff, sampleRate);
    }

    splitters.prepare (sampleRate);

    followRate();
    startPhasesAndDelays();

    // New blocks come zeroed: clearing them again would only keep a waiting block waiting.
    if (zeroed)
        clearFiltersAndReverb();
    else
        reset();

    publishTailLength();
}

void EnsembleEngine::useInstructionSet (InstructionSet set) noexcept
{
    if (canRun (set))
        kernels = &kernelsFor (set);
}

void EnsembleEngine::followRate() noexcept
{
    // Shifts and their modulation in Hz, delays and theirs in seconds, spread lengths and the
    // fade time keep their sound at the new rate.
    for (int j = 0; j < maxPersons; ++j)
    {
        const auto& c = controls[j];
        persons.shiftCoef[j] = mapping::shiftCoefficient (c.pitchShift, sampleRate);
        persons.pitchLfoCoef[j] = mapping::pitchLfoCoefficient (c.pitchModSpeed, sampleRate);
        persons.pitchModDepth[j] = mapping::pitchModDepthCoefficient (c.pitchModGain, sampleRate);
        persons.targetDelay[j] = mapping::delaySamples (c.delayTime, sampleRate);
        persons.delayLfoCoef[j] = mapping::delayLfoCoefficient (c.delayModSpeed, sampleRate);
        persons.delayModDepth[j] = mapping::delayModDepthSamples (c.delayModGain, sampleRate);
    }

    pitchAllCoef = mapping::pitchAllCoefficient (pitchAll, sampleRate);
    sizeAllpassSpread (allpassBanks, spreadRandomState, allpassSpread, sampleRate); // prepare clears them

    // Only the speed of a running fade follows the rate: a finished fade stays finished.
    if (activeStep > 0.0f)
        activeStep = mapping::activeStepSize (sampleRate);
    else if (activeStep < 0.0f)
        activeStep = -mapping::activeStepSize (sampleRate);
}

void EnsembleEngine::startPhasesAndDelays() noexcept
{
    history.writeIndex = 0;

    for (int j = 0; j < maxPersons; ++j)
    {
        const float shiftPhase = randomPhase();
        const float pitchPhase = randomPhase();
        const float delayPhase = randomPhase();

        persons.shiftSin[j] = std::sin (shiftPhase);
        persons.shiftCos[j] = std::cos (shiftPhase);
        persons.pitchLfoSin[j] = std::sin (pitchPhase);
        persons.pitchLfoCos[j] = std::cos (pitchPhase);
        persons.delayLfoSin[j] = std::sin (delayPhase);
        persons.delayLfoCos[j] = std::cos (delayPhase);

        // A pending delay change applies at once.
        persons.currentDelay[j] = persons.targetDelay[j];
        persons.readIndex[j] = 0;
        persons.fade[j] = 1.0f;
        persons.fadeStep[j] = 0.0f;
    }
}

void EnsembleEngine::reset() noexcept
{
    // The guard entry too: it stands for entry 0, which is cleared.
    std::fill (history.entries, history.entry (history.size + 1), 0.0f);

    for (auto& bank : allpassBanks)
        for (auto& line : bank)
            line.clear();

    // The oscillators keep their phases, but one that is not a number would silence the
    // persons' sum until its next renormalisation.
    for (int j = 0; j < maxPersons; ++j)
    {
        restartIfNotFinite (persons.shiftSin[j], persons.shiftCos[j]);
        restartIfNotFinite (persons.pitchLfoSin[j], persons.pitchLfoCos[j]);
        restartIfNotFinite (persons.delayLfoSin[j], persons.delayLfoCos[j]);
    }

    clearFiltersAndReverb();
}

void EnsembleEngine::clearFiltersAndReverb() noexcept
{
    for (auto& filter : bassCutFilters)
    {
        filter.lastInput = 0.0f;
        filter.lastOutput = 0.0f;
    }

    splitters.reset();
    clearReverb();
}

void EnsembleEngine::clearReverb() noexcept
{
    reverb->setSampleRate (sampleRate);
}

bool EnsembleEngine::takeMemory (Memory& memory) noexcept
{
    bool zeroed = ! memory.history.empty();

    // Each block swapped for the engine's own, which memory frees. Out of memory the old ring
    // stays, and the longest delays wrap inside it.
    if (! memory.history.empty())
    {
        std::swap (historyMemory, memory.history);
        history.size = memory.historySize;
        history.mask = memory.historySize - 1;
        history.writeIndex &= history.mask;
        history.entries = historyMemory.data();
    }

    if (! memory.dryBuffers[0].empty())
    {
        std::swap (dryBuffers[0], memory.dryBuffers[0]);
        std::swap (dryBuffers[1], memory.dryBuffers[1]);
    }

    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 8; ++j)
        {
            if (! memory.spreadLines[c][j].empty())
                allpassBanks[c][j].takeBuffer (memory.spreadLines[c][j]);
            else
                zeroed = false;
        }

    return zeroed;
}
