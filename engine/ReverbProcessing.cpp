// ReverbNetwork::process: four consecutive samples at once, one per lane.
//
// Every lane runs the steps of one sample in the order of the algorithm, so a group gives the
// same bits as the samples one by one. The line positions go down by one per sample, so lane
// 3 - t holds sample t of a group: one load from position p - 3 takes what samples 3 to 0 see
// at a position that starts at p, and one store writes them, with no shuffle.
//
// A group may hold up to four samples when nothing written in it is read in it: no line
// shorter than four samples, and no output tap reaching round the ring into the positions
// being written (lengths up to the buffer less the modulation and a margin: every rate up to
// about 200 kHz). Otherwise a group holds one sample; at the end of a block, what is left.
// The network decides this when its lengths or its modulation depth change, not per block.

#include "engine/ReverbNetwork.h"

#include <xsimd/xsimd.hpp>

#include <algorithm>

namespace
{
using Lanes = xsimd::batch<float, xsimd::sse2>;
using IntLanes = xsimd::batch<int32_t, xsimd::sse2>;
using DoubleLanes = xsimd::batch<double, xsimd::sse2>;

constexpr int groupSize = 4;
constexpr int linesPerChannel = ReverbNetwork::linesPerChannel;
constexpr int numLines = ReverbNetwork::numLines;
constexpr int mask = ReverbLine::mask;
constexpr float denormalGuard = 1.0e-10f;

/** Lane of sample t of a group. */
constexpr int laneOf (int t) noexcept
{
    return groupSize - 1 - t;
}

inline void butterfly (Lanes& a, Lanes& b) noexcept
{
    const Lanes sum = a + b;
    b = a - b;
    a = sum;
}

/** Unscaled Hadamard transform of order 8 in Sylvester order, lane by lane:
    out[k] = sum over s of (-1)^popcount(k & s) * x[s], by butterflies of span 1, 2 and 4. */
inline void hadamard8 (Lanes* x) noexcept
{
    butterfly (x[0], x[1]);
    butterfly (x[2], x[3]);
    butterfly (x[4], x[5]);
    butterfly (x[6], x[7]);

    butterfly (x[0], x[2]);
    butterfly (x[1], x[3]);
    butterfly (x[4], x[6]);
    butterfly (x[5], x[7]);

    butterfly (x[0], x[4]);
    butterfly (x[1], x[5]);
    butterfly (x[2], x[6]);
    butterfly (x[3], x[7]);
}

/** buffer[p - 3 + q] in lane q, positions masked: what samples 3 to 0 of a group see at a
    position that starts at p and goes down by one per sample. */
inline Lanes readGroup (const float* buffer, int p) noexcept
{
    if (p >= groupSize - 1)
        return Lanes::load_unaligned (buffer + p - (groupSize - 1));

    return _mm_setr_ps (buffer[(p - 3) & mask], buffer[(p - 2) & mask], buffer[(p - 1) & mask], buffer[p]);
}

/** The counterpart of readGroup for writing the first count samples of a group. */
inline void writeGroup (float* buffer, int p, Lanes x, int count) noexcept
{
    if (count == groupSize && p >= groupSize - 1)
    {
        x.store_unaligned (buffer + p - (groupSize - 1));
        return;
    }

    alignas (16) float lanes[groupSize];
    x.store_aligned (lanes);

    for (int t = 0; t < count; ++t)
        buffer[(p - t) & mask] = lanes[laneOf (t)];
}

/** Samples i to i + count - 1 of a channel, sample t in lane laneOf (t); zeros beyond count. */
inline Lanes loadGroup (const float* samples, int count) noexcept
{
    alignas (16) float lanes[groupSize] = {};

    for (int t = 0; t < count; ++t)
        lanes[laneOf (t)] = samples[t];

    return Lanes::load_aligned (lanes);
}

using LineStates = ReverbNetwork::LineStates;

/** Each line's modulation offset in every sample of a group, whole and fractional part. */
struct GroupOffsets
{
    alignas (16) int whole[groupSize][numLines];
    alignas (16) float frac[groupSize][numLines];
};

/** The output filters of one channel (see filterIntoOutputs): its settings and filter states. */
struct OutputStage
{
    float hcCoef, hcComplement, lcCoef, lcComplement, wetGain, dryGain, highState, lowState;

    /** One sample: one-pole low-pass (high cut), then subtract its low-passed part (low cut). */
    float process (float accumulator, float input) noexcept
    {
        const float highPassed = accumulator * hcComplement + denormalGuard + highState * hcCoef;
        highState = highPassed;
        lowState = lowState * lcCoef + highPassed * lcComplement;

        return input * dryGain + wetGain * (highPassed - lowState);
    }
};

/** What the groups of a block share besides the lines' states: the settings and filter states,
    copied out of the network for the block. */
struct BlockState
{
    float depth;
    OutputStage stages[ReverbNetwork::maxChannels];
};

/** The modulation oscillators of two lines, one per lane, held in registers for a group and
    stepped together in double precision. */
struct OscillatorPair
{
    OscillatorPair (const LineStates& lines, int l) noexcept
        : coef (DoubleLanes::load_aligned (lines.modCoef + l)),
          y1 (DoubleLanes::load_aligned (lines.modY1 + l)),
          y2 (DoubleLanes::load_aligned (lines.modY2 + l))
    {
    }

    void storeInto (LineStates& lines, int l) const noexcept
    {
        y1.store_aligned (lines.modY1 + l);
        y2.store_aligned (lines.modY2 + l);
    }

    /** y1, y2 = coef * y1 - y2, y1. */
    void step() noexcept
    {
        const DoubleLanes next = coef * y1 - y2;
        y2 = y1;
        y1 = next;
    }

    DoubleLanes coef, y1, y2;
};

/** The modulation of the four lines from first in the samples of a group: each sample's offsets from
    the oscillator values before their step, then the step. The oscillators stay in registers
    for the group, and the fractions are turned at once so that each line's fractions of the
    group share a vector (fracs[first + q]). Samples past count repeat the last one's offsets.
    Returns which of the four lines are steady (bit q: line first + q). */
template <int count>
inline int modulateFourLines (LineStates& lines, float depth, int first, GroupOffsets& o, Lanes* fracs) noexcept
{
    OscillatorPair low (lines, first), high (lines, first + 2);
    IntLanes whole[groupSize];
    __m128 frac[groupSize]; // sample t in frac[laneOf (t)]

    for (int t = 0; t < groupSize; ++t)
    {
        if (t < count)
        {
            const Lanes values = _mm_movelh_ps (_mm_cvtpd_ps (low.y1), _mm_cvtpd_ps (high.y1));
            const auto m = (values + Lanes (1.0f)) * Lanes (depth);
            whole[t] = xsimd::to_int (m); // toward zero
            frac[laneOf (t)] = m - xsimd::to_float (whole[t]);
            low.step();
            high.step();
        }
        else
        {
            whole[t] = whole[count - 1];
            frac[laneOf (t)] = frac[laneOf (count - 1)];
        }

        whole[t].store_aligned (o.whole[t] + first);
        _mm_store_ps (o.frac[t] + first, frac[laneOf (t)]);
    }

    low.storeInto (lines, first);
    high.storeInto (lines, first + 2);

    _MM_TRANSPOSE4_PS (frac[0], frac[1], frac[2], frac[3]);

    for (int q = 0; q < 4; ++q)
        fracs[first + q] = frac[q];

    const auto same = (whole[0] == whole[1]) & (whole[0] == whole[2]) & (whole[0] == whole[3]);
    return _mm_movemask_ps (_mm_castsi128_ps (same));
}

/** Moves the positions of the first usedLines lines on by count samples, four lines at once. */
inline void advancePositions (LineStates& lines, int usedLines, int count) noexcept
{
    const IntLanes steps (count), masks (mask);

    for (int first = 0; first < usedLines; first += 4)
    {
        ((IntLanes::load_aligned (lines.writeIndex + first) - steps) & masks).store_aligned (lines.writeIndex + first);
        ((IntLanes::load_aligned (lines.readIndex + first) - steps) & masks).store_aligned (lines.readIndex + first);
    }
}

/** The output tap of one line: this group's taps, length + m samples back and their older
    neighbours, interpolated towards the older one. A steady line has the same whole offset in
    every sample of the group, so its taps lie at consecutive positions. */
inline Lanes readOutputTaps (const LineStates& lines, const GroupOffsets& o, const float* buffer, int l, int count,
                             bool steady, Lanes fracs) noexcept
{
    const int r = lines.readIndex[l];
    Lanes newer (0.0f), older (0.0f);

    if (steady)
    {
        const int p = (r + o.whole[0][l]) & mask;
        newer = readGroup (buffer, p);
        older = readGroup (buffer, (p + 1) & mask);
    }
    else
    {
        alignas (16) float t0[groupSize] = {}, t1[groupSize] = {};

        for (int t = 0; t < count; ++t)
        {
            const int p = (r - t + o.whole[t][l]) & mask;
            t0[laneOf (t)] = buffer[p];
            t1[laneOf (t)] = buffer[(p + 1) & mask];
        }

        newer = Lanes::load_aligned (t0);
        older = Lanes::load_aligned (t1);
    }

    return (newer + Lanes (denormalGuard)) + (older - newer) * fracs;
}

/** The input of each channel for samples i to i + count - 1, sample t in lane laneOf (t). */
template <int numChannels, int count>
inline void loadInputs (float* const* inputs, int i, Lanes (&input)[numChannels]) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        if constexpr (count == groupSize)
            input[ch] = xsimd::swizzle (Lanes::load_unaligned (inputs[ch] + i),
                                        xsimd::batch_constant<xsimd::batch<uint32_t, xsimd::sse2>, 3, 2, 1, 0> {});
        else
            input[ch] = loadGroup (inputs[ch] + i, count);
    }
}

/** The feedback taps, exactly length samples back, into their shuffled slots. */
template <int numChannels>
inline void readFeedbackTaps (const ReverbNetwork& n, Lanes (&taps)[numChannels][linesPerChannel]) noexcept
{
    const Lanes guard (denormalGuard);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int k = 0; k < linesPerChannel; ++k)
        {
            const int l = ch * linesPerChannel + k;
            taps[ch][n.tapOrder[ch][k]] = readGroup (n.lines[l].buffer, n.lineStates.readIndex[l]) + guard;
        }
}

/** The taps mixed by the Hadamard matrix; with two channels the first rows cross to the other
    channel with their sign flipped. */
template <int numChannels>
inline void mixFeedback (const Lanes (&taps)[numChannels][linesPerChannel],
                         Lanes (&feedback)[numChannels][linesPerChannel]) noexcept
{
    for (int ch = 0; ch < numChannels; ++ch)
    {
        for (int k = 0; k < linesPerChannel; ++k)
            feedback[ch][k] = taps[ch][k];

        hadamard8 (feedback[ch]);
    }

    if constexpr (numChannels == 2)
    {
        const Lanes sum0 = feedback[0][0];
        feedback[0][0] = -feedback[1][0];
        feedback[1][0] = -sum0;
    }
}

/** The modulation of all the lines, four at a time; returns which are steady (bit l: line l). */
template <int count>
inline int modulateLines (LineStates& lines, float depth, GroupOffsets& o, Lanes (&fracs)[numLines]) noexcept
{
    int steadyLines = 0;

    for (int first = 0; first < numLines; first += 4)
        steadyLines |= modulateFourLines<count> (lines, depth, first, o, fracs) << first;

    return steadyLines;
}

/** Each line takes its mixed feedback and the input, then gives its output tap; a channel's
    taps are summed, sample t in lane laneOf (t). */
template <int numChannels, int count>
inline void writeAndReadLines (ReverbNetwork& n, const Lanes (&feedback)[numChannels][linesPerChannel],
                               const Lanes (&input)[numChannels], const GroupOffsets& o, const Lanes (&fracs)[numLines],
                               int steadyLines, float (&accumulated)[numChannels][groupSize]) noexcept
{
    const LineStates& lines = n.lineStates;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        Lanes accumulator (0.0f);

        for (int k = 0; k < linesPerChannel; ++k)
        {
            const int l = ch * linesPerChannel + k;
            float* const buffer = n.lines[l].buffer;

            writeGroup (buffer, lines.writeIndex[l], Lanes (lines.gain[l]) * feedback[ch][k] + input[ch], count);
            accumulator = accumulator + readOutputTaps (lines, o, buffer, l, count, (steadyLines >> l) & 1, fracs[l]);
        }

        accumulator.store_aligned (accumulated[ch]);
    }
}

/** The filters and the output, sample by sample, the channels side by side so that their
    recursions overlap. The stages are copies: the stores into the outputs could otherwise
    alias their floats and force them to be reloaded. */
template <int numChannels, int count>
inline void filterIntoOutputs (OutputStage (&blockStages)[ReverbNetwork::maxChannels],
                               const float (&accumulated)[numChannels][groupSize], const Lanes (&input)[numChannels],
                               float* const* outputs, int i) noexcept
{
    alignas (16) float in[numChannels][groupSize];
    OutputStage stages[numChannels];

    for (int ch = 0; ch < numChannels; ++ch)
    {
        input[ch].store_aligned (in[ch]);
        stages[ch] = blockStages[ch];
    }

    for (int t = 0; t < count; ++t)
        for (int ch = 0; ch < numChannels; ++ch)
            outputs[ch][i + t] = stages[ch].process (accumulated[ch][laneOf (t)], in[ch][laneOf (t)]);

    for (int ch = 0; ch < numChannels; ++ch)
        blockStages[ch] = stages[ch];
}

/** Samples i to i + count - 1 (count 1 to 4) of a block. */
template <int numChannels, int count>
void processGroup (ReverbNetwork& n, BlockState& b, float* const* inputs, float* const* outputs, int i) noexcept
{
    Lanes input[numChannels];
    loadInputs<numChannels, count> (inputs, i, input);

    // This group's taps and mixed feedback, a vector per slot, one sample per lane.
    Lanes taps[numChannels][linesPerChannel];
    Lanes feedback[numChannels][linesPerChannel];
    readFeedbackTaps<numChannels> (n, taps);
    mixFeedback<numChannels> (taps, feedback);

    GroupOffsets o;
    Lanes fracs[numLines];
    const int steadyLines = modulateLines<count> (n.lineStates, b.depth, o, fracs);

    alignas (16) float accumulated[numChannels][groupSize];
    writeAndReadLines<numChannels, count> (n, feedback, input, o, fracs, steadyLines, accumulated);
    filterIntoOutputs<numChannels, count> (b.stages, accumulated, input, outputs, i);

    advancePositions (n.lineStates, numChannels * linesPerChannel, count);
}

} // namespace

void ReverbNetwork::updateGrouping() noexcept
{
    // No line shorter than a group, and no output tap reaching round the ring into the
    // positions being written.
    int shortest = mask, longest = 0;

    for (int l = 0; l < numLines; ++l)
    {
        const int length = (lineStates.readIndex[l] - lineStates.writeIndex[l]) & mask;
        shortest = std::min (shortest, length);
        longest = std::max (longest, length);
    }

    groupsOfFour = shortest >= groupSize && modDepth >= 0.0f
                   && (float) longest + 2.0f * modDepth + 8.0f < (float) ReverbLine::bufferSize;
}

void ReverbNetwork::process (float* const* inputs, float* const* outputs, int numSamples,
                             float outputGain, int numChannels) noexcept
{
    if (numSamples <= 0)
        return;

    if (numChannels == 2)
        processSamples<2> (inputs, outputs, numSamples, outputGain);
    else
        processSamples<1> (inputs, outputs, numSamples, outputGain);
}

template <int numChannels>
void ReverbNetwork::processSamples (float* const* inputs, float* const* outputs, int numSamples,
                                    float outputGain) noexcept
{
    BlockState b;
    b.depth = modDepth;

    for (int ch = 0; ch < maxChannels; ++ch)
        b.stages[ch] = { highCutCoef, highCutComplement, lowCutCoef, lowCutComplement,
                         outputGain * wetCubed, dry, highCutState[ch], lowCutState[ch] };

    const int largestGroup = groupsOfFour ? groupSize : 1;
    for (int i = 0, count = 0; i < numSamples; i += count)
    {
        count = std::min (largestGroup, numSamples - i);

        switch (count)
        {
            case 4: processGroup<numChannels, 4> (*this, b, inputs, outputs, i); break;
            case 3: processGroup<numChannels, 3> (*this, b, inputs, outputs, i); break;
            case 2: processGroup<numChannels, 2> (*this, b, inputs, outputs, i); break;
            default: processGroup<numChannels, 1> (*this, b, inputs, outputs, i); break;
        }
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        highCutState[ch] = b.stages[ch].highState;
        lowCutState[ch] = b.stages[ch].lowState;
    }
}
