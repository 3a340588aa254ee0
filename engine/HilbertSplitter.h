#pragma once

/** The phase-difference networks of both channels: per channel two chains of six first-order
    all-pass sections whose outputs have unit gain and differ by 90 degrees across the audio
    band (chain A lagging chain B), as needed for single-sideband frequency shifting.

    The four chains lie side by side in the four lanes of a vector, in the order of the
    history's entries: lane 0 left A, 1 left B, 2 right A, 3 right B (lane 2c + chain for
    channel c, chain 0 for A and 1 for B). */
struct HilbertSplitter
{
    static constexpr int numSections = 12;     // per channel: 0 to 5 chain A, 6 to 11 chain B
    static constexpr int sectionsPerChain = 6;
    static constexpr int numLanes = 4;

    /** Each value places a section's pole at 15 times that many hertz. */
    static constexpr float splitterPoles[numSections] = {
        0.3609f, 2.7412f, 11.1573f, 44.7581f, 179.6242f, 798.4578f,
        1.2524f, 5.5671f, 22.3423f, 89.6271f, 364.7914f, 2770.1113f
    };

    /** Computes the coefficients for the rate and clears the section memories. */
    void prepare (float sampleRate) noexcept;

    /** Clears the section memories and keeps the coefficients. */
    void reset() noexcept;

    /** Runs one sample of a channel (0 or 1) through its two chains: the plain step. */
    void process (int channel, float x, float* outA, float* outB) noexcept;

    /** Runs a stretch of both channels through all four chains at once, with the state in
        registers: per sample, entries gets the four outputs in lane order (four floats, the
        first 16-byte aligned). Equal bit for bit to process on each channel, sample by sample. */
    void processStretch (const float* left, const float* right, float* entries, int numSamples) noexcept;

    /** Lane of section (0 to 11) of a channel. */
    static int laneOf (int channel, int section) noexcept { return 2 * channel + section / sectionsPerChain; }

    // By section within its chain and lane. Zeroed only so that nothing reads indeterminate
    // values; prepare() sets them.
    alignas (16) float coef[sectionsPerChain][numLanes] {};
    alignas (16) float negCoef[sectionsPerChain][numLanes] {};
    alignas (16) float xOld[sectionsPerChain][numLanes] {};
    alignas (16) float yOld[sectionsPerChain][numLanes] {};
};
