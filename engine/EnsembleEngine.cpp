#include "engine/EnsembleEngine.h"

#include "engine/AllpassSpread.h"
#include "engine/ControlMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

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
} // namespace

EnsembleEngine::EnsembleEngine()
    : reverb (std::make_unique<ReverbNetwork>())
{
    historyMemory = static_cast<float*> (std::calloc (4 * ((size_t) minimumHistorySize + 1), sizeof (float)));
    dryBuffers[0] = static_cast<float*> (std::calloc ((size_t) initialDryBufferSize, sizeof (float)));
    dryBuffers[1] = static_cast<float*> (std::calloc ((size_t) initialDryBufferSize, sizeof (float)));

    if (historyMemory == nullptr || dryBuffers[0] == nullptr || dryBuffers[1] == nullptr)
    {
        std::free (historyMemory);
        std::free (dryBuffers[0]);
        std::free (dryBuffers[1]);
        throw std::bad_alloc();
    }

    historyCapacity = minimumHistorySize;
    dryBufferSize = initialDryBufferSize;
    sizeHistoryFor (sampleRate);
    reserveAllpassSpread (allpassBanks, sampleRate);
    setBassCut (false);
}

EnsembleEngine::~EnsembleEngine()
{
    std::free (dryBuffers[0]);
    std::free (dryBuffers[1]);
    std::free (historyMemory);
}

void EnsembleEngine::prepare (float newSampleRate, int maximumBlockSize)
{
    sampleRate = newSampleRate;

    // Allocated here what the rate and the announced block need, so that the audio thread
    // never has to.
    if (maximumBlockSize > dryBufferSize)
        resizeDryBuffers (maximumBlockSize);

    sizeHistoryFor (sampleRate);
    reserveAllpassSpread (allpassBanks, sampleRate);

    for (int c = 0; c < 2; ++c)
    {
        auto& filter = bassCutFilters[c];
        filter.sampleRate = sampleRate;
        filter.coef = mapping::bassCutCoefficientAtRate (filter.cutoff, sampleRate);
    }

    splitters.prepare (sampleRate);

    followRate();
    startPhasesAndDelays();
    reset();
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
    for (int j = 0; j < numPersons; ++j)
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
    updateAllpassSpread (allpassBanks, spreadRandomState, allpassSpread, sampleRate);

    // Only the speed of a running fade follows the rate: a finished fade stays finished.
    if (activeStep > 0.0f)
        activeStep = mapping::activeStepSize (sampleRate);
    else if (activeStep < 0.0f)
        activeStep = -mapping::activeStepSize (sampleRate);
}

void EnsembleEngine::startPhasesAndDelays() noexcept
{
    history.writeIndex = 0;

    for (int j = 0; j < numPersons; ++j)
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

    for (int c = 0; c < 2; ++c)
    {
        for (auto& line : allpassBanks[c])
            line.clear();

        auto& filter = bassCutFilters[c];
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

void EnsembleEngine::resizeDryBuffers (int numSamples)
{
    auto* left = static_cast<float*> (std::malloc ((size_t) numSamples * sizeof (float)));
    auto* right = static_cast<float*> (std::malloc ((size_t) numSamples * sizeof (float)));

    if (left == nullptr || right == nullptr)
    {
        // Out of memory the old buffers stay, and longer blocks are rendered in pieces.
        std::free (left);
        std::free (right);
        return;
    }

    std::free (dryBuffers[0]);
    std::free (dryBuffers[1]);
    dryBuffers[0] = left;
    dryBuffers[1] = right;
    dryBufferSize = numSamples;
}

void EnsembleEngine::sizeHistoryFor (float rate)
{
    // The read takes two neighbouring entries behind the write position.
    const int needed = mapping::longestModulatedDelay (rate) + 2;
    int size = minimumHistorySize;

    while (size < needed)
        size *= 2;

    if (size > historyCapacity)
    {
        // Out of memory the old rings stay; the longest delays then wrap inside them.
        if (auto* memory = static_cast<float*> (std::malloc (4 * ((size_t) size + 1) * sizeof (float))))
        {
            std::free (historyMemory);
            historyMemory = memory;
            historyCapacity = size;
        }
        else
        {
            size = historyCapacity;
        }
    }

    history.size = size;
    history.mask = size - 1;
    history.writeIndex &= history.mask;
    history.entries = historyMemory;
}
