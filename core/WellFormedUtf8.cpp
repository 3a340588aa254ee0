#include "core/WellFormedUtf8.h"

namespace velmora
{
bool isWellFormedUtf8 (const char* bytes, size_t numBytes) noexcept
{
    const auto* byte = reinterpret_cast<const unsigned char*> (bytes);
    const auto* end = byte + numBytes;

    while (byte < end)
    {
        const unsigned lead = *byte++;

        if (lead < 0x80)
            continue;

        // The sequence's length, and the range of its second byte: narrower than 80 to BF
        // where a wider one would allow an overlong form (E0, F0), a surrogate (ED) or a code
        // point above U+10FFFF (F4). C0, C1 and F5 to FF never lead.
        size_t continuations = 0;
        unsigned secondLow = 0x80, secondHigh = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
            continuations = 1;
        else if (lead >= 0xe0 && lead <= 0xef)
        {
            continuations = 2;
            secondLow = lead == 0xe0 ? 0xa0 : 0x80;
            secondHigh = lead == 0xed ? 0x9f : 0xbf;
        }
        else if (lead >= 0xf0 && lead <= 0xf4)
        {
            continuations = 3;
            secondLow = lead == 0xf0 ? 0x90 : 0x80;
            secondHigh = lead == 0xf4 ? 0x8f : 0xbf;
        }
        else
            return false;

        if ((size_t) (end - byte) < continuations || byte[0] < secondLow || byte[0] > secondHigh)
            return false;

        for (size_t i = 1; i < continuations; ++i)
            if ((byte[i] & 0xc0) != 0x80)
                return false;

        byte += continuations;
    }

    return true;
}
} // namespace velmora
