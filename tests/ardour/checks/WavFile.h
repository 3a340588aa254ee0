#pragma once

#include <string>
#include <vector>

// A WAV file read whole: 16, 24 or 32-bit integer or 32-bit float samples, as floats,
// one vector per channel. Chunks other than "fmt " and "data" (BWF "bext", "PEAK" ...)
// are skipped.
struct WavFile
{
    double sampleRate = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    std::vector<std::vector<float>> channels;

    size_t numFrames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Returns false with a message in error when the file is missing or not a WAV this reads.
bool readWavFile (const std::string& path, WavFile& wav, std::string& error);
