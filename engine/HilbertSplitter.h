#pragma once

/** Phase-difference network: two chains of six first-order all-pass sections whose
    outputs have unit gain and differ by 90 degrees across the audio band (chain A
    lagging chain B), as needed for single-sideband frequency shifting. */
struct HilbertSplitter
{
    static constexpr int numSections = 12; // 0 to 5 chain A, 6 to 11 chain B

    /** Each value places a section's pole at 15 times that many hertz. */
    static constexpr float splitterPoles[numSections] = {
        0.3609f, 2.7412f, 11.1573f, 44.7581f, 179.6242f, 798.4578f,
        1.2524f, 5.5671f, 22.3423f, 89.6271f, 364.7914f, 2770.1113f
    };

    /** Computes the coefficients for the rate and clears the section memories. */
    void prepare (float sampleRate) noexcept;

    /** Clears the section memories and keeps the coefficients. */
    void reset() noexcept;

    /** Runs one sample through both chains. */
    void process (float x, float* outA, float* outB) noexcept;

    /** Runs a stretch of samples through both chains, as process does one by one. */
    void processStretch (const float* input, float* outA, float* outB, int numSamples) noexcept;

    // Zeroed only so that nothing reads indeterminate values; prepare() sets them.
    float coef[numSections] {};
    float negCoef[numSections] {};
    float xOld[numSections] {};
    float yOld[numSections] {};

private:
    float runChain (float x, int firstSection) noexcept;
};
