/*
 * Parses a RIFF/WAVE file held in memory into per-channel float samples. readWavFile walks the
 * chunk list from byte 12 and keeps the fields of the most recent "fmt " chunk. It decodes the
 * first "data" chunk with those fields, so the format chunk must come before the data.
 * decodeSample turns one little-endian sample into a float, scaling integer samples into [-1, 1).
 */
#include "WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
// Little-endian: bytes 34 12 read as 0x1234.
uint32_t readLE (const unsigned char* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

float decodeSample (const unsigned char* p, int bits, bool isFloat)
{
    if (isFloat)
    {
        float f;
        std::memcpy (&f, p, 4);
        return f;
    }
    if (bits == 16)
        return (float) (int16_t) readLE (p, 2) / 32768.0f;
    // Shifting the 24-bit value to the top and back with a signed shift extends its sign: 0xFFFFFF
    // becomes -1, about -1.2e-7 after division.
    if (bits == 24)
        return (float) ((int32_t) (readLE (p, 3) << 8) >> 8) / 8388608.0f;
    // Dividing in double keeps full 32-bit precision until the result is rounded to float.
    return (float) ((double) (int32_t) readLE (p, 4) / 2147483648.0);
}
} // namespace

bool readWavFile (const std::string& path, WavFile& wav, std::string& error)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
    {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = path + " is not a RIFF/WAVE file";
        return false;
    }

    int numChannels = 0, format = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size())
    {
        const unsigned char* chunk = bytes.data() + pos;
        // The size comes from the chunk header; it is clamped to the file only for the data chunk.
        size_t size = readLE (chunk + 4, 4);
        const size_t body = pos + 8;

        if (std::memcmp (chunk, "fmt ", 4) == 0 && body + 16 <= bytes.size())
        {
            format = (int) readLE (bytes.data() + body, 2);
            numChannels = (int) readLE (bytes.data() + body + 2, 2);
            wav.sampleRate = readLE (bytes.data() + body + 4, 4);
            wav.bitsPerSample = (int) readLE (bytes.data() + body + 14, 2);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format code at the start of its sub-format
            // GUID, 24 bytes into the body.
            if (format == 0xFFFE && size >= 40 && body + 26 <= bytes.size())
                format = (int) readLE (bytes.data() + body + 24, 2); // sub-format of WAVE_FORMAT_EXTENSIBLE
        }
        else if (std::memcmp (chunk, "data", 4) == 0)
        {
            if (numChannels <= 0 || (format != 1 && format != 3))
            {
                error = path + ": unsupported or missing format chunk";
                return false;
            }
            wav.isFloat = format == 3;
            // Bytes per frame: two channels of 24 bits give 6.
            const int frameBytes = numChannels * wav.bitsPerSample / 8;
            if (frameBytes <= 0 || (wav.isFloat && wav.bitsPerSample != 32)
                || (! wav.isFloat && wav.bitsPerSample != 16 && wav.bitsPerSample != 24 && wav.bitsPerSample != 32))
            {
                error = path + ": unsupported sample size";
                return false;
            }
            // A data size beyond the file's end is cut to the bytes present, and a trailing
            // partial frame is dropped.
            size = std::min (size, bytes.size() - body);
            const size_t frames = size / (size_t) frameBytes;
            wav.channels.assign ((size_t) numChannels, std::vector<float> (frames));
            for (size_t f = 0; f < frames; ++f)
                for (int c = 0; c < numChannels; ++c)
                    wav.channels[(size_t) c][f] = decodeSample (bytes.data() + body + f * (size_t) frameBytes + (size_t) (c * wav.bitsPerSample / 8),
                                                                wav.bitsPerSample, wav.isFloat);
            return true;
        }
        // Chunks are padded to even length, so an odd size skips one more byte.
        pos = body + size + (size & 1);
    }
    error = path + " has no data chunk";
    return false;
}
