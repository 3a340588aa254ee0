#pragma once

#include "engine/BassCutFilter.h"
#include "engine/OscillatorRenormalisation.h"
#include "engine/PersonRenderer.h"

#include <xsimd/xsimd.hpp>

#include <immintrin.h> // the AVX2 read's intrinsics are declared in every translation unit
#include <cfloat>
#include <cstring>
#include <type_traits>

// Kernel template: included by the translation units that build the kernels for one
// instruction set each (KernelsSse2.cpp, KernelsAvx2.cpp). A group is one vector of persons:
// four with SSE2, eight with AVX2. Every person's state takes the same steps in the same order
// in every set and in the plain reference, so it agrees bit for bit; only the sums over the
// persons are added in another order.

// The steps below run for every group and every sample; they are forced inline because a call
// would cost about as much as the step itself.
#define VELMORA_ALWAYS_INLINE inline __attribute__ ((always_inline))

namespace kernels
{
namespace ensemble
{
template <class Arch>
using Floats = xsimd::batch<float, Arch>;

// The largest finite float as a constant: std::numeric_limits<float>::max() is a function,
// which a build without inlining emits here, built for AVX2, for other units to share.
constexpr float largestFinite = FLT_MAX;

template <class Arch>
using Ints = xsimd::batch<int32_t, Arch>;

template <class Arch>
VELMORA_ALWAYS_INLINE Floats<Arch> load (const float* lanes) noexcept
{
    return Floats<Arch>::load_aligned (lanes);
}

template <class Arch>
VELMORA_ALWAYS_INLINE Ints<Arch> load (const int* lanes) noexcept
{
    return Ints<Arch>::load_aligned (lanes);
}

/** An entry of the ring (SplitterHistory::entry, here again so that no shared inline function
    is built for AVX2). The ring's address is passed on in a local: every vector store may
    alias memory of any type, and the history's field would be read again after each one. */
template <class Arch>
VELMORA_ALWAYS_INLINE float* entryAt (float* entries, int index) noexcept
{
    return entries + 4 * (std::size_t) index; // positions are never negative
}

/** A group in which every person is heard. */
template <class Arch>
struct WholeGroup
{
    VELMORA_ALWAYS_INLINE Floats<Arch> heard (Floats<Arch> x) const noexcept { return x; }
};

/** The last group, in which only the lanes below the population are heard. */
template <class Arch>
struct PartGroup
{
    xsimd::batch_bool<float, Arch> moving;

    VELMORA_ALWAYS_INLINE Floats<Arch> heard (Floats<Arch> x) const noexcept
    {
        return xsimd::select (moving, x, Floats<Arch> (0.0f));
    }
};

/** The lanes of the last group past the population stand still: they run along with the
    group through the stretch, adding nothing, and get back what they held after it. */
template <class Arch>
struct StandingLanes
{
    static constexpr int numFloatFields = 9;
    static constexpr int numIntFields = 2;

    float* const floatFields[numFloatFields];
    int* const intFields[numIntFields];
    const xsimd::batch_bool<float, Arch> moving;
    Floats<Arch> heldFloats[numFloatFields];
    Ints<Arch> heldInts[numIntFields];

    StandingLanes (PersonLanes& p, int j, xsimd::batch_bool<float, Arch> movingLanes) noexcept
        : floatFields { p.delayLfoSin + j, p.delayLfoCos + j, p.pitchLfoSin + j, p.pitchLfoCos + j, p.shiftSin + j,
                        p.shiftCos + j, p.fade + j, p.fadeStep + j, p.delayFrac + j },
          intFields { p.currentDelay + j, p.readIndex + j },
          moving (movingLanes)
    {
        for (int f = 0; f < numFloatFields; ++f)
            heldFloats[f] = load<Arch> (floatFields[f]);

        for (int f = 0; f < numIntFields; ++f)
            heldInts[f] = load<Arch> (intFields[f]);
    }

    void restore() const noexcept
    {
        for (int f = 0; f < numFloatFields; ++f)
            xsimd::select (moving, load<Arch> (floatFields[f]), heldFloats[f]).store_aligned (floatFields[f]);

        for (int f = 0; f < numIntFields; ++f)
            xsimd::select (xsimd::bool_cast (moving), load<Arch> (intFields[f]), heldInts[f]).store_aligned (intFields[f]);
    }
};

/** The read of a group in both channels, interpolated between the two taps, not yet shifted:
    one vector per splitter output (left A, left B, right A, right B), a person per lane. */
template <class Arch>
struct GroupRead
{
    Floats<Arch> leftA, leftB, rightA, rightB;
};

/** Person q's read, interpolated between its two taps (entries r and r + 1, 16 bytes each: a
    tap of all four splitter outputs) as a whole with its fraction; with AVX2, person q + 4's
    in the high half. */
template <class Arch, int q>
VELMORA_ALWAYS_INLINE auto interpolatedEntries (float* entries, const int* readIndex, Floats<Arch> frac) noexcept
{
    if constexpr (std::is_same_v<Arch, xsimd::avx2>)
    {
        const float* const low = entryAt<Arch> (entries, readIndex[q]);
        const float* const high = entryAt<Arch> (entries, readIndex[q + 4]);
        const __m256 older = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_loadu_ps (low)), _mm_loadu_ps (high), 1);
        const __m256 newer = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_loadu_ps (low + 4)), _mm_loadu_ps (high + 4), 1);
        const __m256 f = _mm256_permute_ps (frac, 0x55 * q); // fractions of persons q and q + 4
        return _mm256_add_ps (newer, _mm256_mul_ps (f, _mm256_sub_ps (older, newer)));
    }
    else
    {
        static_assert (std::is_same_v<Arch, xsimd::sse2>);
        const float* const entry = entryAt<Arch> (entries, readIndex[q]);
        const __m128 older = _mm_loadu_ps (entry);
        const __m128 newer = _mm_loadu_ps (entry + 4);
        const __m128 f = _mm_shuffle_ps (frac, frac, 0x55 * q);
        return _mm_add_ps (newer, _mm_mul_ps (f, _mm_sub_ps (older, newer)));
    }
}

/** The four persons' interpolated entries turned into one vector per splitter output by a
    4 x 4 transpose. With AVX2, person q sits in the low half and person q + 4 in the high half
    of a register and the transpose runs in both halves at once, so the persons stay in lane
    order. */
template <class Arch>
VELMORA_ALWAYS_INLINE GroupRead<Arch> readGroup (float* entries, const int* readIndex,
                                               Floats<Arch> frac) noexcept
{
    auto x0 = interpolatedEntries<Arch, 0> (entries, readIndex, frac);
    auto x1 = interpolatedEntries<Arch, 1> (entries, readIndex, frac);
    auto x2 = interpolatedEntries<Arch, 2> (entries, readIndex, frac);
    auto x3 = interpolatedEntries<Arch, 3> (entries, readIndex, frac);

    if constexpr (std::is_same_v<Arch, xsimd::avx2>)
    {
        const __m256 t0 = _mm256_unpacklo_ps (x0, x1);
        const __m256 t1 = _mm256_unpacklo_ps (x2, x3);
        const __m256 t2 = _mm256_unpackhi_ps (x0, x1);
        const __m256 t3 = _mm256_unpackhi_ps (x2, x3);
        return { _mm256_shuffle_ps (t0, t1, 0x44), _mm256_shuffle_ps (t0, t1, 0xEE),
                 _mm256_shuffle_ps (t2, t3, 0x44), _mm256_shuffle_ps (t2, t3, 0xEE) };
    }
    else
    {
        _MM_TRANSPOSE4_PS (x0, x1, x2, x3);
        return { x0, x1, x2, x3 };
    }
}

/** A group's oscillators (s, c) put back on the unit ellipse of their rotation with
    coefficient k. */
template <class Arch>
VELMORA_ALWAYS_INLINE void renormalise (float* sines, float* cosines, Floats<Arch> k) noexcept
{
    auto s = load<Arch> (sines);
    auto c = load<Arch> (cosines);
    oscillator::renormalise (s, c, k);
    s.store_aligned (sines);
    c.store_aligned (cosines);
}

/** A coupled-form rotation keeps its amplitude only while its coefficient stays the same. The
    shift oscillator's changes with every pitch-modulation step (a change of a shift puts it
    right at once, EnsembleControls.cpp), so its level would drift without bound; the
    modulators' change with their speeds. The shift coefficient is the one of the last step,
    with this sample's pitch modulator not yet moved. */
template <class Arch>
VELMORA_ALWAYS_INLINE void renormaliseOscillators (PersonLanes& p, int j, Floats<Arch> pitchAllCoef) noexcept
{
    const auto k = load<Arch> (p.pitchModDepth + j) * load<Arch> (p.pitchLfoSin + j) + load<Arch> (p.shiftCoef + j) + pitchAllCoef;
    renormalise<Arch> (p.shiftSin + j, p.shiftCos + j, k);
    renormalise<Arch> (p.pitchLfoSin + j, p.pitchLfoCos + j, load<Arch> (p.pitchLfoCoef + j));
    renormalise<Arch> (p.delayLfoSin + j, p.delayLfoCos + j, load<Arch> (p.delayLfoCoef + j));
}

/** A group's oscillator values. */
template <class Arch>
struct Oscillators
{
    Floats<Arch> sin, cos;
};

/** One coupled-form step of a group's oscillators with coefficient k: the sine moves by
    -k times the cosine, then the cosine by k times the new sine. Returns the new values. */
template <class Arch>
VELMORA_ALWAYS_INLINE Oscillators<Arch> rotate (float* sines, float* cosines, Floats<Arch> k) noexcept
{
    const auto sin = load<Arch> (sines);
    const auto cos = load<Arch> (cosines);
    const auto nextSin = sin - k * cos;
    const auto nextCos = cos + k * nextSin;
    nextSin.store_aligned (sines);
    nextCos.store_aligned (cosines);
    return { nextSin, nextCos };
}

/** One sample of a group's modulators: both turn by their coupled-form step, and the modulated
    delay, at least 1 sample (also in place of a value that is not a number), gives the read
    position and the fraction between its two taps. */
template <class Arch>
VELMORA_ALWAYS_INLINE void moveModulators (PersonLanes& p, int j, Ints<Arch> writeIndex, Ints<Arch> mask) noexcept
{
    const auto delay = rotate<Arch> (p.delayLfoSin + j, p.delayLfoCos + j, load<Arch> (p.delayLfoCoef + j));
    rotate<Arch> (p.pitchLfoSin + j, p.pitchLfoCos + j, load<Arch> (p.pitchLfoCoef + j));

    // max returns its second operand where the first is not a number.
    const auto d = xsimd::max (delay.sin * load<Arch> (p.delayModDepth + j) + xsimd::to_float (load<Arch> (p.currentDelay + j)),
                               Floats<Arch> (1.0f));
    const auto whole = xsimd::to_int (d); // toward zero
    (d - xsimd::to_float (whole)).store_aligned (p.delayFrac + j);
    ((writeIndex - whole) & mask).store_aligned (p.readIndex + j);
}

/** One sample of a group of heard persons, added to the channel sums: the shift oscillator
    turns by its own coefficient plus the pitch modulation and the common shift; the read is
    shifted and scaled by gain, fade and pan. Then each fade moves on; at the bottom of a
    delay-change fade the new delay is swapped in. */
template <class Arch, int numChannels, class Group>
VELMORA_ALWAYS_INLINE void addHeardGroup (PersonLanes& p, int j, Floats<Arch> pitchAllCoef, Floats<Arch> fadeRate,
                                         float* entries, Floats<Arch>& left, Floats<Arch>& right,
                                         const Group& group) noexcept
{
    using F = Floats<Arch>;

    const auto k = load<Arch> (p.pitchModDepth + j) * load<Arch> (p.pitchLfoSin + j) + load<Arch> (p.shiftCoef + j) + pitchAllCoef;
    const auto [s, c] = rotate<Arch> (p.shiftSin + j, p.shiftCos + j, k);

    const auto fade = load<Arch> (p.fade + j);
    const auto m = load<Arch> (p.gain + j) * fade;
    const auto read = readGroup<Arch> (entries, p.readIndex + j, load<Arch> (p.delayFrac + j));

    left = left + group.heard (load<Arch> (p.panLeft + j) * m * (s * read.leftA + c * read.leftB));

    if constexpr (numChannels == 2)
        right = right + group.heard (load<Arch> (p.panRight + j) * m * (s * read.rightA + c * read.rightB));

    // A fade that does not move stays exactly where it is, since adding 0 changes nothing.
    const auto step = load<Arch> (p.fadeStep + j);
    const auto moving = step != F (0.0f);
    const auto next = fade + step;
    const auto swap = moving & (next < F (0.0f));
    const auto top = moving & (next > F (1.0f));

    xsimd::select (swap, fadeRate, xsimd::select (top, F (0.0f), step)).store_aligned (p.fadeStep + j);
    xsimd::select (xsimd::bool_cast (swap), load<Arch> (p.targetDelay + j), load<Arch> (p.currentDelay + j))
        .store_aligned (p.currentDelay + j);
    xsimd::select (top, F (1.0f), next).store_aligned (p.fade + j);
}

/** The same step for one person alone (the person heard in solo). */
template <class Arch, int numChannels>
VELMORA_ALWAYS_INLINE void addHeardPerson (PersonLanes& p, int j, float pitchAllCoef, float fadeRate,
                                          float* entries, float (&sums)[2]) noexcept
{
    const float k = p.pitchModDepth[j] * p.pitchLfoSin[j] + p.shiftCoef[j] + pitchAllCoef;
    const float s = p.shiftSin[j] - k * p.shiftCos[j];
    const float c = p.shiftCos[j] + k * s;
    p.shiftSin[j] = s;
    p.shiftCos[j] = c;

    const float m = p.gain[j] * p.fade[j];
    const float frac = p.delayFrac[j];
    const float* const older = entryAt<Arch> (entries, p.readIndex[j]);
    const float* const newer = older + 4;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const float a = newer[2 * ch] + frac * (older[2 * ch] - newer[2 * ch]);
        const float b = newer[2 * ch + 1] + frac * (older[2 * ch + 1] - newer[2 * ch + 1]);
        const float pan = ch == 0 ? p.panLeft[j] : p.panRight[j];
        sums[ch] += pan * m * (s * a + c * b);
    }

    if (p.fadeStep[j] != 0.0f)
    {
        const float next = p.fade[j] + p.fadeStep[j];

        if (next < 0.0f)
        {
            p.fadeStep[j] = fadeRate;
            p.currentDelay[j] = p.targetDelay[j];
        }
        else if (next > 1.0f)
        {
            p.fadeStep[j] = 0.0f;
        }

        p.fade[j] = next > 1.0f ? 1.0f : next;
    }
}

/** The sums over a group's lanes of both channels: left in lane 0, right in lane 1. */
template <class Arch>
VELMORA_ALWAYS_INLINE __m128 sumsOf (Floats<Arch> left, Floats<Arch> right) noexcept
{
    if constexpr (std::is_same_v<Arch, xsimd::avx2>)
    {
        const __m256 pairs = _mm256_hadd_ps (left, right); // per half: two sums of left, two of right
        const __m128 halves = _mm_add_ps (_mm256_castps256_ps128 (pairs), _mm256_extractf128_ps (pairs, 1));
        return _mm_hadd_ps (halves, halves);
    }
    else
    {
        const __m128 sums = _mm_add_ps (_mm_unpacklo_ps (left, right), _mm_unpackhi_ps (left, right));
        return _mm_add_ps (sums, _mm_movehl_ps (sums, sums));
    }
}

/** Each lane of x, or 0 where it is not a finite number. */
VELMORA_ALWAYS_INLINE __m128 finiteOrSilence (__m128 x) noexcept
{
    const __m128 magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), x);
    return _mm_and_ps (x, _mm_cmple_ps (magnitude, _mm_set1_ps (largestFinite)));
}

/** Both channels' bass cut side by side in the two low lanes, the memories in registers. */
struct BassCutLanes
{
    __m128 coef, lastInput, lastOutput, gain;

    VELMORA_ALWAYS_INLINE __m128 process (__m128 x) noexcept
    {
        const __m128 y = _mm_add_ps (_mm_mul_ps (coef, lastOutput), _mm_sub_ps (x, lastInput));
        lastInput = x;
        lastOutput = y;
        return _mm_mul_ps (y, gain);
    }
};

/** Both channels' bass cut taken into registers for a stretch, with the output gain. */
template <class Arch>
VELMORA_ALWAYS_INLINE BassCutLanes loadBassCut (const BassCutFilter (&bassCut)[2], float outputGain) noexcept
{
    const auto& [leftCut, rightCut] = bassCut;
    return { _mm_setr_ps (leftCut.coef, rightCut.coef, 0.0f, 0.0f),
             _mm_setr_ps (leftCut.lastInput, rightCut.lastInput, 0.0f, 0.0f),
             _mm_setr_ps (leftCut.lastOutput, rightCut.lastOutput, 0.0f, 0.0f),
             _mm_set1_ps (outputGain) };
}

/** The memories of the channels rendered back into their filters. */
template <class Arch, int numChannels>
VELMORA_ALWAYS_INLINE void storeBassCut (const BassCutLanes& cut, BassCutFilter (&bassCut)[2]) noexcept
{
    alignas (16) float memories[2][4];
    _mm_store_ps (memories[0], cut.lastInput);
    _mm_store_ps (memories[1], cut.lastOutput);

    for (int ch = 0; ch < numChannels; ++ch)
    {
        bassCut[ch].lastInput = memories[0][ch];
        bassCut[ch].lastOutput = memories[1][ch];
    }
}

/** Which lanes a stretch moves and hears, from the population and the solo. */
template <class Arch>
struct PopulationLanes
{
    PopulationLanes (PersonLanes& p, const EnsembleSettings& settings) noexcept
        : population (settings.population < 0 ? 0 : (settings.population > maxPersons ? maxPersons : settings.population)),
          wholeGroupLanes (population - population % width),
          movingLanes (population == wholeGroupLanes ? population : wholeGroupLanes + width),
          soloHeard (settings.solo && settings.personSelected >= 0 && settings.personSelected < population),
          whole {},
          part { xsimd::to_float (load<Arch> (laneNumbers) + Ints<Arch> (wholeGroupLanes)) < Floats<Arch> ((float) population) },
          standing (p, wholeGroupLanes, part.moving)
    {
        static_assert (maxPersons < personLaneCount && personLaneCount % 8 == 0); // the last group lies within the lanes
    }

    static constexpr int width = (int) Floats<Arch>::size;
    alignas (32) static constexpr int laneNumbers[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };

    const int population;
    const int wholeGroupLanes; // the groups below it are heard whole
    const int movingLanes;     // the groups below it move, the last one in part
    const bool soloHeard;
    const WholeGroup<Arch> whole;
    const PartGroup<Arch> part;
    const StandingLanes<Arch> standing;
};

/** Stores a sample's splitter entry at ring position w, and in the guard entry too at 0. */
template <class Arch>
VELMORA_ALWAYS_INLINE void storeSplitterEntry (float* entries, int w, int ringSize, const float* entry) noexcept
{
    std::memcpy (entryAt<Arch> (entries, w), entry, 4 * sizeof (float));

    if (w == 0)
        std::memcpy (entryAt<Arch> (entries, ringSize), entries, 4 * sizeof (float));
}

/** One sample's sum of the heard persons: left in lane 0, right in lane 1. */
template <class Arch, int numChannels>
VELMORA_ALWAYS_INLINE __m128 heardSum (PersonLanes& p, const EnsembleSettings& settings, const PopulationLanes<Arch>& lanes,
                                      Floats<Arch> pitchAllCoef, Floats<Arch> fadeRate, float* entries) noexcept
{
    using F = Floats<Arch>;

    if (! settings.solo)
    {
        F left (0.0f), right (0.0f);

        for (int j = 0; j < lanes.wholeGroupLanes; j += lanes.width)
            addHeardGroup<Arch, numChannels> (p, j, pitchAllCoef, fadeRate, entries, left, right, lanes.whole);

        if (lanes.wholeGroupLanes < lanes.movingLanes)
            addHeardGroup<Arch, numChannels> (p, lanes.wholeGroupLanes, pitchAllCoef, fadeRate, entries, left, right, lanes.part);

        return sumsOf<Arch> (left, right);
    }

    if (lanes.soloHeard)
    {
        float solo[2] = { 0.0f, 0.0f };
        addHeardPerson<Arch, numChannels> (p, settings.personSelected, settings.pitchAllCoef, settings.fadeStep, entries, solo);
        return _mm_setr_ps (solo[0], solo[1], 0.0f, 0.0f);
    }

    return _mm_setzero_ps();
}

/** The persons over a stretch, sample by sample and, within a sample, group by group. */
template <class Arch, int numChannels>
void renderSamples (PersonLanes& p, const EnsembleSettings& settings, SplitterHistory& history,
                    BassCutFilter (&bassCut)[2], const EnsembleStretch& stretch) noexcept
{
    using F = Floats<Arch>;
    using I = Ints<Arch>;

    const PopulationLanes<Arch> lanes (p, settings);
    const F pitchAllCoef (settings.pitchAllCoef);
    const F fadeRate (settings.fadeStep);
    const I mask (history.mask);
    BassCutLanes cut = loadBassCut<Arch> (bassCut, settings.outputGain);

    // The ring and its position in locals: the stores could otherwise be stores to them.
    float* const entries = history.entries;
    const int ringMask = history.mask;
    const int ringSize = history.size;
    int w = history.writeIndex;

    for (int i = 0; i < stretch.numSamples; ++i, w = (w + 1) & ringMask)
    {
        storeSplitterEntry<Arch> (entries, w, ringSize, stretch.splitEntries + 4 * i);

        if ((w & (renormalisationPeriod - 1)) == 0)
            for (int j = 0; j < lanes.movingLanes; j += lanes.width)
                renormaliseOscillators<Arch> (p, j, pitchAllCoef);

        // All modulators first, then the heard persons. (Moving a group just before hearing
        // it would give the same bits, but its read positions, just stored, would be read
        // back at once, which stalls.)
        const I writeIndex (w);

        for (int j = 0; j < lanes.movingLanes; j += lanes.width)
            moveModulators<Arch> (p, j, writeIndex, mask);

        // The bass cut and the output gain. A sum that is not a finite number is heard as
        // silence, as an input sample is: the bass cut and the reverb would keep it for good.
        const __m128 out = cut.process (finiteOrSilence (heardSum<Arch, numChannels> (p, settings, lanes, pitchAllCoef, fadeRate, entries)));
        _mm_store_ss (stretch.outputs[0] + i, out);

        if constexpr (numChannels == 2)
            _mm_store_ss (stretch.outputs[1] + i, _mm_shuffle_ps (out, out, 1));
    }

    history.writeIndex = w;

    if (lanes.wholeGroupLanes < lanes.movingLanes)
        lanes.standing.restore();

    storeBassCut<Arch, numChannels> (cut, bassCut);
}
} // namespace ensemble

/** The persons over a stretch, then the bass cut and the output gain (see PersonRenderer.h);
    numChannels is 1 or 2. */
template <class Arch>
void renderEnsemble (PersonLanes& persons, const EnsembleSettings& settings, SplitterHistory& history,
                     BassCutFilter (&bassCut)[2], const EnsembleStretch& stretch) noexcept
{
    if (stretch.numChannels >= 2)
        ensemble::renderSamples<Arch, 2> (persons, settings, history, bassCut, stretch);
    else
        ensemble::renderSamples<Arch, 1> (persons, settings, history, bassCut, stretch);
}
} // namespace kernels
