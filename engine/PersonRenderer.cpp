#include "engine/PersonRenderer.h"

#include "engine/Float4.h"

// The steps below run for every group of four and every sample; they are forced inline
// because a call would cost about as much as the step itself.
#define VELMORA_ALWAYS_INLINE inline __attribute__ ((always_inline))

namespace
{
constexpr int laneCount = 64; // maxPersons rounded up to whole groups of four

/** The moving persons' records field by field, so that four persons at a time go through
    each step. Filled from the records before a stretch, written back after it. */
struct alignas (16) PersonLanes
{
    float delaySin[laneCount], delayCos[laneCount], delayCoef[laneCount], delayDepth[laneCount];
    float pitchSin[laneCount], pitchCos[laneCount], pitchCoef[laneCount], pitchDepth[laneCount];
    float shiftSin[laneCount], shiftCos[laneCount], shiftCoef[laneCount];
    float currentDelay[laneCount], targetDelay[laneCount]; // whole samples, exact in a float
    float gain[laneCount], panLeft[laneCount], panRight[laneCount];
    float fade[laneCount], fadeStep[laneCount];
    float delayFrac[laneCount];
    int readIndex[laneCount];
};

int roundUpToGroup (int count)
{
    return (count + 3) & ~3;
}

/** Lanes past the last person up to a whole group are zero: gain 0, so they add nothing. */
void loadLanes (PersonLanes& lanes, const PersonState* persons, int count) noexcept
{
    for (int j = 0; j < roundUpToGroup (count); ++j)
    {
        const PersonState p = j < count ? persons[j] : PersonState {};
        lanes.delaySin[j] = p.delayLfoSin;
        lanes.delayCos[j] = p.delayLfoCos;
        lanes.delayCoef[j] = p.delayLfoCoef;
        lanes.delayDepth[j] = p.delayModDepth;
        lanes.pitchSin[j] = p.pitchLfoSin;
        lanes.pitchCos[j] = p.pitchLfoCos;
        lanes.pitchCoef[j] = p.pitchLfoCoef;
        lanes.pitchDepth[j] = p.pitchModDepth;
        lanes.shiftSin[j] = p.shiftSin;
        lanes.shiftCos[j] = p.shiftCos;
        lanes.shiftCoef[j] = p.shiftCoef;
        lanes.currentDelay[j] = (float) p.currentDelay;
        lanes.targetDelay[j] = (float) p.targetDelay;
        lanes.gain[j] = p.gain;
        lanes.panLeft[j] = p.panLeft;
        lanes.panRight[j] = p.panRight;
        lanes.fade[j] = p.fade;
        lanes.fadeStep[j] = p.fadeStep;
        lanes.delayFrac[j] = p.delayFrac;
        lanes.readIndex[j] = p.readIndex;
    }
}

/** Writes back what the renderer moves; the coefficients, gains and targets it only reads. */
void storeLanes (const PersonLanes& lanes, PersonState* persons, int count) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        auto& p = persons[j];
        p.delayLfoSin = lanes.delaySin[j];
        p.delayLfoCos = lanes.delayCos[j];
        p.pitchLfoSin = lanes.pitchSin[j];
        p.pitchLfoCos = lanes.pitchCos[j];
        p.shiftSin = lanes.shiftSin[j];
        p.shiftCos = lanes.shiftCos[j];
        p.currentDelay = (int) lanes.currentDelay[j];
        p.fade = lanes.fade[j];
        p.delayFrac = lanes.delayFrac[j];
        p.readIndex = lanes.readIndex[j];
        p.fadeStep = lanes.fadeStep[j];
    }
}

/** One sample of the modulators of four persons from lane j: both turn by their coupled-form
    step, and the modulated delay, at least 1 sample (also in place of a value that is not a
    number), gives the read position and the fraction between its two taps. */
VELMORA_ALWAYS_INLINE void moveModulators (PersonLanes& lanes, int j, Int4 writeIndex, Int4 mask) noexcept
{
    const auto delayCoef = Float4::load (lanes.delayCoef + j);
    const auto ds = Float4::load (lanes.delaySin + j) - delayCoef * Float4::load (lanes.delayCos + j);
    const auto dc = Float4::load (lanes.delayCos + j) + delayCoef * ds;
    ds.store (lanes.delaySin + j);
    dc.store (lanes.delayCos + j);

    const auto pitchCoef = Float4::load (lanes.pitchCoef + j);
    const auto ps = Float4::load (lanes.pitchSin + j) - pitchCoef * Float4::load (lanes.pitchCos + j);
    const auto pc = Float4::load (lanes.pitchCos + j) + pitchCoef * ps;
    ps.store (lanes.pitchSin + j);
    pc.store (lanes.pitchCos + j);

    const auto d = atLeastOne (ds * Float4::load (lanes.delayDepth + j) + Float4::load (lanes.currentDelay + j));
    const auto whole = truncate (d);
    (d - toFloat (whole)).store (lanes.delayFrac + j);
    ((writeIndex - whole) & mask).store (lanes.readIndex + j);
}

/** One first-order step of four oscillators (s, c) towards the unit ellipse of their rotation
    with coefficient k, on which s^2 + c^2 - k s c stays 1. */
VELMORA_ALWAYS_INLINE void renormalise (float* sines, float* cosines, Float4 k) noexcept
{
    const auto s = Float4::load (sines);
    const auto c = Float4::load (cosines);
    const auto g = (Float4 (3.0f) - (s * s + c * c - k * s * c)) * Float4 (0.5f);
    (s * g).store (sines);
    (c * g).store (cosines);
}

/** A coupled-form rotation keeps its amplitude only while its coefficient stays the same. The
    shift oscillator's changes with every pitch-modulation step and every change of a shift, so
    under automation its level would drift without bound; the modulators' change with their
    speeds. The drift over a few hundred samples is tiny, and one step puts it right. The shift
    coefficient is the one of the last step, with this sample's pitch modulator not yet moved. */
VELMORA_ALWAYS_INLINE void renormaliseOscillators (PersonLanes& lanes, int j, Float4 pitchAllCoef) noexcept
{
    const auto k = Float4::load (lanes.pitchDepth + j) * Float4::load (lanes.pitchSin + j)
                 + Float4::load (lanes.shiftCoef + j) + pitchAllCoef;
    renormalise (lanes.shiftSin + j, lanes.shiftCos + j, k);
    renormalise (lanes.pitchSin + j, lanes.pitchCos + j, Float4::load (lanes.pitchCoef + j));
    renormalise (lanes.delaySin + j, lanes.delayCos + j, Float4::load (lanes.delayCoef + j));
}

/** The two taps of four read positions: entries r (older) and r + 1 (newer). */
struct Taps
{
    Float4 older, newer;
};

VELMORA_ALWAYS_INLINE Taps readTaps (const float* history, const int* r) noexcept
{
    Taps taps { Float4 (0.0f), Float4 (0.0f) };
    transposePairs (Float4::loadPair (history + r[0]), Float4::loadPair (history + r[1]),
                    Float4::loadPair (history + r[2]), Float4::loadPair (history + r[3]),
                    taps.older, taps.newer);
    return taps;
}

/** The shifted, interpolated signal of four persons in one channel: the two splitter
    outputs, 90 degrees apart, weighted by the shift oscillator's sine and cosine. */
VELMORA_ALWAYS_INLINE Float4 shiftedRead (const float* a, const float* b, const int* r, Float4 s, Float4 c, Float4 frac) noexcept
{
    const auto ta = readTaps (a, r);
    const auto tb = readTaps (b, r);
    const auto newer = s * ta.newer + c * tb.newer;
    const auto older = s * ta.older + c * tb.older;
    return newer + frac * (older - newer);
}

/** One sample of four heard persons from lane j, added to the channel sums: the shift
    oscillator turns by its own coefficient plus the pitch modulation and the common shift;
    the read is scaled by gain, fade and pan. Then each fade moves on; at the bottom of a
    delay-change fade the new delay is swapped in. */
template <int numChannels>
VELMORA_ALWAYS_INLINE void addHeardGroup (PersonLanes& lanes, int j, Float4 pitchAllCoef, Float4 fadeRate,
                                 const SplitterHistory& history, Float4& left, Float4& right) noexcept
{
    const auto k = Float4::load (lanes.pitchDepth + j) * Float4::load (lanes.pitchSin + j)
                 + Float4::load (lanes.shiftCoef + j) + pitchAllCoef;
    const auto s = Float4::load (lanes.shiftSin + j) - k * Float4::load (lanes.shiftCos + j);
    const auto c = Float4::load (lanes.shiftCos + j) + k * s;
    s.store (lanes.shiftSin + j);
    c.store (lanes.shiftCos + j);

    const auto fade = Float4::load (lanes.fade + j);
    const auto m = Float4::load (lanes.gain + j) * fade;
    const auto frac = Float4::load (lanes.delayFrac + j);
    const int* const r = lanes.readIndex + j;

    left = left + Float4::load (lanes.panLeft + j) * m * shiftedRead (history.a[0], history.b[0], r, s, c, frac);

    if constexpr (numChannels == 2)
        right = right + Float4::load (lanes.panRight + j) * m * shiftedRead (history.a[1], history.b[1], r, s, c, frac);

    // A fade that does not move stays exactly where it is, since adding 0 changes nothing.
    const auto step = Float4::load (lanes.fadeStep + j);
    const auto moving = step != Float4 (0.0f);
    const auto next = fade + step;
    const auto swap = moving & (next < Float4 (0.0f));
    const auto top = moving & (next > Float4 (1.0f));

    select (swap, fadeRate, select (top, Float4 (0.0f), step)).store (lanes.fadeStep + j);
    select (swap, Float4::load (lanes.targetDelay + j), Float4::load (lanes.currentDelay + j)).store (lanes.currentDelay + j);
    select (top, Float4 (1.0f), next).store (lanes.fade + j);
}

/** The same step for one person alone (the person heard in solo). */
template <int numChannels>
void addHeardPerson (PersonLanes& lanes, int j, float pitchAllCoef, float fadeRate, const SplitterHistory& history,
                     float (&sums)[2]) noexcept
{
    const float k = lanes.pitchDepth[j] * lanes.pitchSin[j] + lanes.shiftCoef[j] + pitchAllCoef;
    const float s = lanes.shiftSin[j] - k * lanes.shiftCos[j];
    const float c = lanes.shiftCos[j] + k * s;
    lanes.shiftSin[j] = s;
    lanes.shiftCos[j] = c;

    const float m = lanes.gain[j] * lanes.fade[j];
    const int r = lanes.readIndex[j];
    const float frac = lanes.delayFrac[j];

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float* const a = history.a[ch];
        const float* const b = history.b[ch];
        const float newer = s * a[r + 1] + c * b[r + 1];
        const float older = s * a[r] + c * b[r];
        const float pan = ch == 0 ? lanes.panLeft[j] : lanes.panRight[j];
        sums[ch] += pan * m * (newer + frac * (older - newer));
    }

    if (lanes.fadeStep[j] != 0.0f)
    {
        const float next = lanes.fade[j] + lanes.fadeStep[j];

        if (next < 0.0f)
        {
            lanes.fadeStep[j] = fadeRate;
            lanes.currentDelay[j] = lanes.targetDelay[j];
        }
        else if (next > 1.0f)
        {
            lanes.fadeStep[j] = 0.0f;
        }

        lanes.fade[j] = next > 1.0f ? 1.0f : next;
    }
}

template <int numChannels>
void renderSamples (PersonLanes& lanes, const EnsembleSettings& settings, SplitterHistory& history,
                    const float* splitEntries, float* const* outputs, int numSamples) noexcept
{
    const int movingLanes = roundUpToGroup (settings.population);
    const bool soloHeard = settings.solo && settings.personSelected >= 0 && settings.personSelected < settings.population;
    const Float4 pitchAllCoef (settings.pitchAllCoef);
    const Float4 fadeRate (settings.fadeStep);
    const Int4 mask (history.mask);

    for (int i = 0; i < numSamples; ++i)
    {
        const int w = history.writeIndex;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            history.a[ch][w] = splitEntries[4 * i + 2 * ch];
            history.b[ch][w] = splitEntries[4 * i + 2 * ch + 1];

            if (w == 0)
            {
                history.a[ch][history.size] = history.a[ch][0];
                history.b[ch][history.size] = history.b[ch][0];
            }
        }

        if ((w & (renormalisationPeriod - 1)) == 0)
            for (int j = 0; j < movingLanes; j += 4)
                renormaliseOscillators (lanes, j, pitchAllCoef);

        for (int j = 0; j < movingLanes; j += 4)
            moveModulators (lanes, j, Int4 (w), mask);

        float sums[2] = { 0.0f, 0.0f };

        if (! settings.solo)
        {
            Float4 left (0.0f), right (0.0f);

            for (int j = 0; j < movingLanes; j += 4)
                addHeardGroup<numChannels> (lanes, j, pitchAllCoef, fadeRate, history, left, right);

            sums[0] = left.sum();
            sums[1] = right.sum();
        }
        else if (soloHeard)
        {
            addHeardPerson<numChannels> (lanes, settings.personSelected, settings.pitchAllCoef, settings.fadeStep, history, sums);
        }

        for (int ch = 0; ch < numChannels; ++ch)
            outputs[ch][i] = sums[ch];

        history.writeIndex = (w + 1) & history.mask;
    }
}
} // namespace

void renderEnsemble (PersonState* persons, const EnsembleSettings& settings, SplitterHistory& history,
                     const float* splitEntries, float* const* outputs, int numChannels, int numSamples) noexcept
{
    EnsembleSettings clamped = settings;
    clamped.population = settings.population < 0 ? 0 : (settings.population > maxPersons ? maxPersons : settings.population);

    PersonLanes lanes;
    loadLanes (lanes, persons, clamped.population);

    if (numChannels >= 2)
        renderSamples<2> (lanes, clamped, history, splitEntries, outputs, numSamples);
    else
        renderSamples<1> (lanes, clamped, history, splitEntries, outputs, numSamples);

    storeLanes (lanes, persons, clamped.population);
}
