#include "engine/EnsembleEngine.h"

#include "engine/AllpassSpread.h"

#include <algorithm>
#include <cmath>

// The tail that hosts are told of: how long after the input falls silent the output may still
// carry the ensemble. Hosts that stop processing a silent track, or size an offline bounce, go
// by it.

namespace
{
constexpr float tailFloor = 3.1622776e-5f; // -90 dBFS
constexpr float longestTail = 60.0f;       // seconds
} // namespace

float EnsembleEngine::tailSeconds() const noexcept
{
    // The persons heard: the selected one in solo, if it is below the population; else all
    // below it.
    int first = 0;
    int end = std::min (std::max (population, 0), maxPersons);

    if (solo)
    {
        const bool heard = personSelected >= 0 && personSelected < end;
        first = heard ? personSelected : 0;
        end = heard ? personSelected + 1 : 0;
    }

    // Nobody heard: the output is the dry input alone.
    const float outputGain = wetOutputGain();

    if (first == end || outputGain <= 0.0f)
        return 0.0f;

    // The persons' sum at a full-scale input, as uncorrelated signals; a delay being faded
    // out still sounds.
    int longestDelay = 0;
    float power = 0.0f;

    for (int j = first; j < end; ++j)
    {
        const int delay = std::max (persons.currentDelay[j], persons.targetDelay[j]) + (int) std::ceil (persons.delayModDepth[j]);
        const float level = persons.gain[j] * std::max (persons.panLeft[j], persons.panRight[j]);
        longestDelay = std::max (longestDelay, delay);
        power += level * level;
    }

    // Each stage feeds the next: the spread rings out into the persons, who play what their
    // delays hold into the reverb.
    const float spread = allpassSpread > 0.0f ? allpassSpreadSecondsToFallBelow (allpassBanks, tailFloor, sampleRate) : 0.0f;
    const float delays = (float) longestDelay / sampleRate;
    const float reverbFall = reverb->secondsToFallBelow (tailFloor, outputGain * std::sqrt (power), outputGain);

    return std::min (spread + delays + reverbFall, longestTail);
}

void EnsembleEngine::publishTailLength() noexcept
{
    tailLength.store (tailSeconds(), std::memory_order_relaxed);
}
