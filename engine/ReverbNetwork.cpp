#include "engine/ReverbNetwork.h"

#include "engine/Float4.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
    constexpr double twoPiFloat = 6.2831854820251465; // 2 pi rounded to float
    constexpr double piFloat = 3.1415927410125732;    // pi rounded to float
    constexpr double stateAfterThreeSteps = 19.7181846130797; // reseed, then skip 3
    constexpr float denormalGuard = 1.0e-10f;

    /** (x0 + x1, x0 - x1, x2 + x3, x2 - x3): adding a value with its sign flipped is exactly
        subtracting it. */
    inline Float4 butterflySpanOne (Float4 x) noexcept
    {
        const __m128 a = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (2, 2, 0, 0));
        const __m128 b = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (3, 3, 1, 1));
        return Float4 (_mm_add_ps (a, _mm_xor_ps (b, _mm_setr_ps (0.0f, -0.0f, 0.0f, -0.0f))));
    }

    /** (x0 + x2, x1 + x3, x0 - x2, x1 - x3). */
    inline Float4 butterflySpanTwo (Float4 x) noexcept
    {
        const __m128 a = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (1, 0, 1, 0));
        const __m128 b = _mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (3, 2, 3, 2));
        return Float4 (_mm_add_ps (a, _mm_xor_ps (b, _mm_setr_ps (0.0f, 0.0f, -0.0f, -0.0f))));
    }

    /** Unscaled Hadamard transform of order 8 in Sylvester order on x = (low, high):
        out[k] = sum over s of (-1)^popcount(k & s) * x[s], by butterflies of span 1, 2 and 4. */
    inline void hadamard8 (Float4& low, Float4& high) noexcept
    {
        const Float4 a = butterflySpanTwo (butterflySpanOne (low));
        const Float4 b = butterflySpanTwo (butterflySpanOne (high));
        low = a + b;
        high = a - b;
    }

    inline void butterfly (Float4& a, Float4& b) noexcept
    {
        const Float4 sum = a + b;
        b = a - b;
        a = sum;
    }

    /** The same transform on eight vectors, lane by lane, with the butterflies in the same order. */
    inline void hadamard8 (Float4* x) noexcept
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

    inline Float4 negated (Float4 x) noexcept { return Float4 (_mm_xor_ps (x.v, _mm_set1_ps (-0.0f))); }

    /** Two modulation oscillators, one per lane, stepped together in double precision. */
    struct OscillatorPair
    {
        __m128d coef, y1, y2;

        /** y1, y2 = coef * y1 - y2, y1. */
        void step() noexcept
        {
            const __m128d next = _mm_sub_pd (_mm_mul_pd (coef, y1), y2);
            y2 = y1;
            y1 = next;
        }
    };

    /** The current values of two oscillator pairs rounded to float, one lane per line. */
    inline Float4 currentValues (const OscillatorPair& first, const OscillatorPair& second) noexcept
    {
        return Float4 (_mm_movelh_ps (_mm_cvtpd_ps (first.y1), _mm_cvtpd_ps (second.y1)));
    }
}

ReverbNetwork::ReverbNetwork()
{
    setSize (0.5f);
    setDecay (1.0f);
    setWet (1.0f);
    setLowCut (0.2f);
    setHighCut (0.8f);

    for (auto& row : tapOrder)
        for (int k = 0; k < linesPerChannel; ++k)
            row[k] = k;

    // computeDelayLengths left the generator at a fixed state, so every instance
    // draws the same orders and start phases from here.
    shuffleTapOrder (1);
    shuffleTapOrder (0);

    for (auto& line : lines)
        line.modPhase = (double) (float) randomState.next() * twoPiFloat;

    for (int ch = 0; ch < maxChannels; ++ch)
        highCutState[ch] = lowCutState[ch] = 0.0f;

    computeDelayLengths();
    setModulation (0.55f);
    modDepthSetting = 27.5f;
    modDepth = modDepthSetting;
}

void ReverbNetwork::shuffleTapOrder (int channel) noexcept
{
    auto& row = tapOrder[channel];

    for (int k = 0; k < linesPerChannel; ++k)
    {
        const auto j = (int) (8.0 * randomState.next());
        std::swap (row[k], row[j]);
    }
}

void ReverbNetwork::setSize (float newSize) noexcept
{
    size = newSize;
    computeDelayLengths();
    updateLineGains();
    wetCubed = wet * wet * wet;
    dry = 1.0f;
}

void ReverbNetwork::computeDelayLengths() noexcept
{
    const float a = 220.0f * (size * size) + 1.0f; // milliseconds

    randomState.reseed();
    randomState.skip (213);

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        for (int j = 0; j < linesPerChannel; ++j)
        {
            auto& line = lines[ch * linesPerChannel + j];

            const float e = std::exp2 ((float) (j * -3) / (float) lineCount);
            const float t = (float) randomState.next() * 35.0f + e * a;
            const auto len = (int) ((sampleRate * 0.001f) * t);

            line.readIndex = len & ReverbLine::mask;
            line.writeIndex = 0;
            line.length = (float) len;

            for (auto& sample : line.buffer)
                sample = 0.0f;

            line.modInt = 0;
        }
    }

    randomState.state = stateAfterThreeSteps;
}

void ReverbNetwork::setDecay (float v) noexcept
{
    decay = v;
    updateLineGains();
}

void ReverbNetwork::updateLineGains() noexcept
{
    const float g = std::atan (20.0f * decay * std::sqrt (decay) + 0.08f) * 0.6370253f;
    const float norm = std::sqrt ((float) lineCount);

    // Each line loses the same g^9.1875 per second of circulation, whatever its length.
    for (auto& line : lines)
        line.gain = std::pow (g, line.length * 9.1875f / sampleRate) / norm;
}

void ReverbNetwork::setWet (float v) noexcept
{
    wet = v;
    wetCubed = v * v * v;
    dry = 1.0f;
}

float ReverbNetwork::cutCoefficient (float v) const noexcept
{
    // Corner at 16000 v^2 Hz.
    return std::exp (-100530.96875f * (v * v) / sampleRate);
}

void ReverbNetwork::setLowCut (float v) noexcept
{
    lowCut = v;
    lowCutCoef = cutCoefficient (v);
    lowCutComplement = 1.0f - lowCutCoef;
}

void ReverbNetwork::setHighCut (float v) noexcept
{
    highCut = v;
    highCutCoef = cutCoefficient (v);
    highCutComplement = 1.0f - highCutCoef;
}

void ReverbNetwork::setModulation (float x) noexcept
{
    modulation = x;

    randomState.reseed();
    randomState.skip (1239);

    const float c = x * x * 8.0f * x + 0.2f;
    const double b = 0.4 * (double) c;

    for (auto& line : lines)
    {
        const auto v = (double) (float) randomState.next();
        const double w = (v * b + (double) c) * piFloat / (double) sampleRate;
        const double h = std::fmod (line.modPhase, twoPiFloat);

        line.modRate = w;
        line.modCoef = 2.0 * std::cos (w);
        line.modY1 = std::sin (h);
        line.modY2 = std::sin (h - w);
    }
}

void ReverbNetwork::setSampleRate (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;

    for (int ch = 0; ch < maxChannels; ++ch)
        highCutState[ch] = lowCutState[ch] = 0.0f;

    // Rate-dependent values follow the rate: the modulation depth stays the same time (its
    // setting counts samples at 44.1 kHz), the cut corners and modulation speeds stay where
    // their settings put them, the gains match the rescaled lengths.
    modDepth = modDepthSetting * (sampleRate / 44100.0f);
    setModulation (modulation);
    setLowCut (lowCut);
    setHighCut (highCut);
    computeDelayLengths();
    updateLineGains();
}

void ReverbNetwork::onActivate() noexcept
{
    // Switching on needs no preparation of the network's own.
}

namespace
{
    constexpr int numLines = ReverbNetwork::maxChannels * ReverbNetwork::linesPerChannel;
    constexpr int mask = ReverbLine::mask;

    /** The state that the sample loop updates, copied out of the network for one block (lines
        four to a vector): every store into a line buffer or an output could otherwise alias
        the members and force them to be reloaded on every sample. */
    struct LoopState
    {
        alignas (16) int writeIndex[numLines];
        alignas (16) int readIndex[numLines];
        alignas (16) float gain[numLines];
        alignas (16) int modInt[numLines];
        alignas (16) float modFrac[numLines];
        OscillatorPair oscillators[numLines / 2];
        int order[ReverbNetwork::maxChannels][ReverbNetwork::linesPerChannel];
        float depth, hcCoef, hcComplement, lcCoef, lcComplement, wetGain, dryGain;
        float highState[ReverbNetwork::maxChannels];
        float lowState[ReverbNetwork::maxChannels];

        // Taps and mixed feedback of the last four-sample step, one sample per lane.
        Float4 taps[ReverbNetwork::maxChannels][ReverbNetwork::linesPerChannel];
        Float4 feedback[ReverbNetwork::maxChannels][ReverbNetwork::linesPerChannel];
    };

    /** Step 3 for one sample: this sample's offsets of all sixteen lines from the oscillator
        values before their step, then the step. */
    inline void modulate (LoopState& s, int* whole, float* frac) noexcept
    {
        for (int q = 0; q < numLines / 4; ++q)
        {
            const auto m = (currentValues (s.oscillators[2 * q], s.oscillators[2 * q + 1]) + Float4 (1.0f))
                         * Float4 (s.depth);
            const auto w = truncate (m);
            w.store (whole + 4 * q);
            (m - toFloat (w)).store (frac + 4 * q);
        }

        for (auto& oscillator : s.oscillators)
            oscillator.step();
    }

    /** Steps 5 and 6 for one sample of one channel. */
    inline float filterAndMix (LoopState& s, int ch, float accumulator, float input) noexcept
    {
        // One-pole low-pass (high cut), then subtract its low-passed part (low cut).
        const float highPassed = accumulator * s.hcComplement + denormalGuard + s.highState[ch] * s.hcCoef;
        s.highState[ch] = highPassed;
        s.lowState[ch] = s.lowState[ch] * s.lcCoef + highPassed * s.lcComplement;

        return input * s.dryGain + s.wetGain * (highPassed - s.lowState[ch]);
    }

    /** One sample, written as the algorithm reads. */
    template <int numChannels>
    inline void processOneSample (ReverbNetwork& n, LoopState& s, float* const* inputs, float* const* outputs,
                                  int i) noexcept
    {
        constexpr int linesPerChannel = ReverbNetwork::linesPerChannel;
        const Int4 maskLanes (mask);
        const Int4 one (1);
        const Float4 guard (denormalGuard);

        float input[numChannels];

        for (int ch = 0; ch < numChannels; ++ch)
            input[ch] = inputs[ch][i];

        // 1. Feedback taps, exactly length samples back, into their shuffled slots.
        for (int ch = 0; ch < numChannels; ++ch)
            for (int k = 0; k < linesPerChannel; ++k)
            {
                const int l = ch * linesPerChannel + k;
                n.taps[ch][s.order[ch][k]] = n.lines[l].buffer[s.readIndex[l]] + denormalGuard;
            }

        // 2. Mixing; with two channels the first rows cross to the other channel with their
        // sign flipped.
        for (int ch = 0; ch < numChannels; ++ch)
        {
            Float4 low = Float4::load (n.taps[ch]);
            Float4 high = Float4::load (n.taps[ch] + 4);
            hadamard8 (low, high);
            low.store (n.feedback[ch]);
            high.store (n.feedback[ch] + 4);
        }

        if constexpr (numChannels == 2)
        {
            const float sum0 = n.feedback[0][0];
            n.feedback[0][0] = -n.feedback[1][0];
            n.feedback[1][0] = -sum0;
        }

        // 3. Modulation.
        modulate (s, s.modInt, s.modFrac);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            float accumulator = 0.0f;

            // 4. Lines, four at a time: write the mixed feedback and the input, then read the
            // output tap length + m samples back, interpolated towards the older neighbour.
            for (int first = ch * linesPerChannel; first < (ch + 1) * linesPerChannel; first += 4)
            {
                alignas (16) float written[4];
                (Float4::load (s.gain + first) * Float4::load (n.feedback[ch] + first % linesPerChannel)
                 + Float4 (input[ch])).store (written);

                const auto r = Int4::load (s.readIndex + first);
                const auto newer = (r + Int4::load (s.modInt + first)) & maskLanes;
                alignas (16) int newerAt[4];
                alignas (16) int olderAt[4];
                newer.store (newerAt);
                ((newer + one) & maskLanes).store (olderAt);

                float t0[4], t1[4];

                for (int j = 0; j < 4; ++j)
                {
                    float* const buffer = n.lines[first + j].buffer;
                    buffer[s.writeIndex[first + j]] = written[j];
                    t0[j] = buffer[newerAt[j]];
                    t1[j] = buffer[olderAt[j]];
                }

                const Float4 newerTaps (_mm_setr_ps (t0[0], t0[1], t0[2], t0[3]));
                const Float4 olderTaps (_mm_setr_ps (t1[0], t1[1], t1[2], t1[3]));
                alignas (16) float tapped[4];
                ((newerTaps + guard) + (olderTaps - newerTaps) * Float4::load (s.modFrac + first)).store (tapped);

                for (const float x : tapped)
                    accumulator += x;

                ((Int4::load (s.writeIndex + first) - one) & maskLanes).store (s.writeIndex + first);
                ((r - one) & maskLanes).store (s.readIndex + first);
            }

            // 5. and 6. Filters and output.
            outputs[ch][i] = filterAndMix (s, ch, accumulator, input[ch]);
        }
    }

    /** (x3, x2, x1, x0). */
    inline Float4 reversed (Float4 x) noexcept { return Float4 (_mm_shuffle_ps (x.v, x.v, _MM_SHUFFLE (0, 1, 2, 3))); }

    /** buffer[p], buffer[p - 1], buffer[p - 2], buffer[p - 3], positions masked: what four
        consecutive samples see at a position that moves back by one per sample. */
    inline Float4 readBackwards (const float* buffer, int p) noexcept
    {
        if (p >= 3)
            return reversed (Float4::load (buffer + p - 3));

        return Float4 (_mm_setr_ps (buffer[p & mask], buffer[(p - 1) & mask], buffer[(p - 2) & mask],
                                    buffer[(p - 3) & mask]));
    }

    /** The counterpart of readBackwards for writing. */
    inline void writeBackwards (float* buffer, int p, Float4 x) noexcept
    {
        if (p >= 3)
        {
            reversed (x).store (buffer + p - 3);
            return;
        }

        alignas (16) float lanes[4];
        x.store (lanes);

        for (int t = 0; t < 4; ++t)
            buffer[(p - t) & mask] = lanes[t];
    }

    /** Four consecutive samples at once, one per lane. Exact: every lane runs the operations
        of processOneSample in the same order. It needs every line at least four samples long,
        so that nothing written in the four samples is read in them. */
    template <int numChannels>
    inline void processFourSamples (ReverbNetwork& n, LoopState& s, float* const* inputs, float* const* outputs,
                                    int i) noexcept
    {
        constexpr int linesPerChannel = ReverbNetwork::linesPerChannel;
        const Float4 guard (denormalGuard);

        Float4 input[numChannels];

        for (int ch = 0; ch < numChannels; ++ch)
            input[ch] = Float4::load (inputs[ch] + i);

        // 1. Feedback taps, exactly length samples back, into their shuffled slots.
        for (int ch = 0; ch < numChannels; ++ch)
            for (int k = 0; k < linesPerChannel; ++k)
            {
                const int l = ch * linesPerChannel + k;
                s.taps[ch][s.order[ch][k]] = readBackwards (n.lines[l].buffer, s.readIndex[l]) + guard;
            }

        // 2. Mixing; with two channels the first rows cross to the other channel with their
        // sign flipped.
        for (int ch = 0; ch < numChannels; ++ch)
        {
            for (int k = 0; k < linesPerChannel; ++k)
                s.feedback[ch][k] = s.taps[ch][k];

            hadamard8 (s.feedback[ch]);
        }

        if constexpr (numChannels == 2)
        {
            const Float4 sum0 = s.feedback[0][0];
            s.feedback[0][0] = negated (s.feedback[1][0]);
            s.feedback[1][0] = negated (sum0);
        }

        // 3. Modulation, sample by sample, then turned so that each line's fractions of the
        // four samples share a vector.
        alignas (16) int whole[4][numLines];
        alignas (16) float frac[4][numLines];

        for (int t = 0; t < 4; ++t)
            modulate (s, whole[t], frac[t]);

        for (int l = 0; l < numLines; ++l)
        {
            s.modInt[l] = whole[3][l];
            s.modFrac[l] = frac[3][l];
        }

        Float4 fracOfLine[numLines];
        int steadyLines = 0; // bit l: line l has the same whole offset in all four samples

        for (int first = 0; first < numChannels * linesPerChannel; first += 4)
        {
            Float4* const f = fracOfLine + first;

            for (int t = 0; t < 4; ++t)
                f[t] = Float4::load (frac[t] + first);

            _MM_TRANSPOSE4_PS (f[0].v, f[1].v, f[2].v, f[3].v);

            const auto w0 = Int4::load (whole[0] + first);
            const auto same = (w0 == Int4::load (whole[1] + first)) & (w0 == Int4::load (whole[2] + first))
                            & (w0 == Int4::load (whole[3] + first));
            steadyLines |= laneBits (same) << first;
        }

        for (int ch = 0; ch < numChannels; ++ch)
        {
            Float4 accumulator (0.0f);

            // 4. Lines: write the mixed feedback and the input, then read the output tap
            // length + m samples back, interpolated towards the older neighbour.
            for (int k = 0; k < linesPerChannel; ++k)
            {
                const int l = ch * linesPerChannel + k;
                float* const buffer = n.lines[l].buffer;

                writeBackwards (buffer, s.writeIndex[l], Float4 (s.gain[l]) * s.feedback[ch][k] + input[ch]);

                const int r = s.readIndex[l];
                Float4 newerTaps (0.0f), olderTaps (0.0f);

                if ((steadyLines >> l) & 1)
                {
                    const int p = (r + whole[0][l]) & mask;
                    newerTaps = readBackwards (buffer, p);
                    olderTaps = readBackwards (buffer, (p + 1) & mask);
                }
                else
                {
                    alignas (16) float t0[4], t1[4];

                    for (int t = 0; t < 4; ++t)
                    {
                        const int p = (r - t + whole[t][l]) & mask;
                        t0[t] = buffer[p];
                        t1[t] = buffer[(p + 1) & mask];
                    }

                    newerTaps = Float4::load (t0);
                    olderTaps = Float4::load (t1);
                }

                accumulator = accumulator + ((newerTaps + guard) + (olderTaps - newerTaps) * fracOfLine[l]);

                s.writeIndex[l] = (s.writeIndex[l] - 4) & mask;
                s.readIndex[l] = (r - 4) & mask;
            }

            // 5. and 6. Filters and output, sample by sample.
            alignas (16) float accumulated[4];
            alignas (16) float in[4];
            accumulator.store (accumulated);
            input[ch].store (in);

            for (int t = 0; t < 4; ++t)
                outputs[ch][i + t] = filterAndMix (s, ch, accumulated[t], in[t]);
        }
    }

    /** Whether four samples may run at once: no line shorter than four samples, and no
        output tap reaching round the ring into the samples being written. */
    inline bool fourAtOnceIsExact (const LoopState& s, int usedLines) noexcept
    {
        int shortest = mask, longest = 0;

        for (int l = 0; l < usedLines; ++l)
        {
            const int length = (s.readIndex[l] - s.writeIndex[l]) & mask;
            shortest = std::min (shortest, length);
            longest = std::max (longest, length);
        }

        return shortest >= 4 && s.depth >= 0.0f && (float) longest + 2.0f * s.depth + 8.0f < (float) ReverbLine::bufferSize;
    }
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
    constexpr int usedLines = numChannels * linesPerChannel;
    LoopState s;

    for (int l = 0; l < numLines; ++l)
    {
        s.writeIndex[l] = lines[l].writeIndex;
        s.readIndex[l] = lines[l].readIndex;
        s.gain[l] = lines[l].gain;
    }

    for (int p = 0; p < numLines / 2; ++p)
    {
        const auto& a = lines[2 * p];
        const auto& b = lines[2 * p + 1];
        s.oscillators[p] = { _mm_setr_pd (a.modCoef, b.modCoef), _mm_setr_pd (a.modY1, b.modY1),
                             _mm_setr_pd (a.modY2, b.modY2) };
    }

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        for (int k = 0; k < linesPerChannel; ++k)
            s.order[ch][k] = tapOrder[ch][k];

        s.highState[ch] = highCutState[ch];
        s.lowState[ch] = lowCutState[ch];
    }

    s.depth = modDepth;
    s.hcCoef = highCutCoef;
    s.hcComplement = highCutComplement;
    s.lcCoef = lowCutCoef;
    s.lcComplement = lowCutComplement;
    s.wetGain = outputGain * wetCubed;
    s.dryGain = dry;

    int i = 0;

    if (fourAtOnceIsExact (s, usedLines))
    {
        for (; i + 4 <= numSamples; i += 4)
            processFourSamples<numChannels> (*this, s, inputs, outputs, i);

        if (i > 0)
            for (int ch = 0; ch < numChannels; ++ch)
                for (int k = 0; k < linesPerChannel; ++k)
                {
                    taps[ch][k] = _mm_cvtss_f32 (_mm_shuffle_ps (s.taps[ch][k].v, s.taps[ch][k].v, 3));
                    feedback[ch][k] = _mm_cvtss_f32 (_mm_shuffle_ps (s.feedback[ch][k].v, s.feedback[ch][k].v, 3));
                }
    }

    for (; i < numSamples; ++i)
        processOneSample<numChannels> (*this, s, inputs, outputs, i);

    for (int l = 0; l < usedLines; ++l)
    {
        lines[l].writeIndex = s.writeIndex[l];
        lines[l].readIndex = s.readIndex[l];
    }

    for (int l = 0; l < numLines; ++l)
    {
        lines[l].modInt = s.modInt[l];
        lines[l].modFrac = s.modFrac[l];
    }

    for (int p = 0; p < numLines / 2; ++p)
    {
        _mm_storel_pd (&lines[2 * p].modY1, s.oscillators[p].y1);
        _mm_storeh_pd (&lines[2 * p + 1].modY1, s.oscillators[p].y1);
        _mm_storel_pd (&lines[2 * p].modY2, s.oscillators[p].y2);
        _mm_storeh_pd (&lines[2 * p + 1].modY2, s.oscillators[p].y2);
    }

    for (int ch = 0; ch < numChannels; ++ch)
    {
        highCutState[ch] = s.highState[ch];
        lowCutState[ch] = s.lowState[ch];
    }
}
