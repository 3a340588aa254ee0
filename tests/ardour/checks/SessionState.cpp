/*
 * Finds the plug-in's state XML inside a saved session file and writes an edited copy back.
 * readSessionState loads the whole file and finds the processor by its name attribute. It
 * base64-decodes that processor's <chunk> text, then scans the bytes for the "VC2!" header, whose
 * length field bounds the XML, and records every offset in SessionState. writeSessionState depends
 * on those offsets, so it must follow a successful read of the same state. elementAttributes is a
 * minimal text scanner over name="value" pairs, not an XML parser.
 */
#include "SessionState.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{
const char* const base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gathers six bits per alphabet character and emits a byte whenever eight or more are held;
// leftover low bits at the end are dropped. Characters outside the alphabet, '=' and line breaks
// among them, are skipped rather than rejected.
std::vector<unsigned char> decodeBase64 (const std::string& text)
{
    std::vector<unsigned char> out;
    unsigned value = 0;
    int bits = 0;
    for (char ch : text)
    {
        // The zero test matters: strchr finds the string's terminator for '\0', which would decode
        // as index 64.
        const char* p = ch != 0 ? std::strchr (base64Alphabet, ch) : nullptr;
        if (p == nullptr)
            continue; // line breaks, padding
        // Older bits shift out of the unsigned word; at most thirteen low bits are ever read, so
        // the overflow is harmless.
        value = (value << 6) | (unsigned) (p - base64Alphabet);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out.push_back ((unsigned char) ((value >> bits) & 0xFF));
        }
    }
    return out;
}

// Encodes each full three-byte group as four characters, then pads a trailing one or two bytes
// with '=' to a multiple of four, which decodeBase64 reads back.
std::string encodeBase64 (const std::vector<unsigned char>& data)
{
    std::string out;
    size_t i = 0;
    // Writing i + 2 < size avoids the unsigned underflow that size - 2 would give for fewer than
    // three bytes.
    for (; i + 2 < data.size(); i += 3)
    {
        const unsigned v = (unsigned) (data[i] << 16 | data[i + 1] << 8 | data[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += base64Alphabet[(v >> shift) & 63];
    }
    // Two bytes left give three characters and one '='; one byte left gives two characters and
    // "==".
    if (i < data.size())
    {
        const unsigned v = (unsigned) (data[i] << 16 | (i + 1 < data.size() ? data[i + 1] << 8 : 0));
        out += base64Alphabet[(v >> 18) & 63];
        out += base64Alphabet[(v >> 12) & 63];
        out += i + 1 < data.size() ? base64Alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}
} // namespace

// Fills every field of state or returns false with error set; fields assigned before the failure
// keep their values.
bool readSessionState (const std::string& sessionPath, SessionState& state, std::string& error)
{
    std::ifstream in (sessionPath, std::ios::binary);
    if (! in)
    {
        error = "cannot open " + sessionPath;
        return false;
    }
    state.sessionText.assign (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());

    // Only each processor's opening tag is searched for the name, so the same text in a nested
    // element does not match.
    size_t at = state.sessionText.find ("<Processor ");
    while (at != std::string::npos)
    {
        const size_t tagEnd = state.sessionText.find ('>', at);
        if (state.sessionText.substr (at, tagEnd - at).find ("name=\"Velmora\"") != std::string::npos)
            break;
        at = state.sessionText.find ("<Processor ", tagEnd);
    }
    if (at == std::string::npos)
    {
        error = sessionPath + " has no processor named Velmora";
        return false;
    }
    // The <chunk> must start before this processor's closing tag, or it belongs to a later
    // processor.
    const size_t chunkTag = state.sessionText.find ("<chunk", at);
    const size_t processorEnd = state.sessionText.find ("</Processor>", at);
    if (chunkTag == std::string::npos || chunkTag > processorEnd)
    {
        error = sessionPath + ": the Velmora processor has no <chunk>";
        return false;
    }
    // The base64 text begins after the '>' that closes the chunk tag, skipping any of its
    // attributes.
    state.chunkBegin = state.sessionText.find ('>', chunkTag) + 1;
    state.chunkEnd = state.sessionText.find ("</chunk>", state.chunkBegin);
    state.block = decodeBase64 (state.sessionText.substr (state.chunkBegin, state.chunkEnd - state.chunkBegin));

    static const unsigned char magic[] = { 'V', 'C', '2', '!' };
    // The header may sit behind the host's own container bytes; eight bytes from i are needed for
    // magic and length, and the first match wins.
    for (size_t i = 0; i + 8 <= state.block.size(); ++i)
    {
        if (std::memcmp (state.block.data() + i, magic, 4) != 0)
            continue;
        const unsigned char* p = state.block.data() + i + 4;
        // Little-endian: bytes 10 00 00 00 give 16.
        state.xmlLength = (size_t) p[0] | (size_t) p[1] << 8 | (size_t) p[2] << 16 | (size_t) p[3] << 24;
        state.xmlBegin = i + 8;
        // Checking here lets xml() and writeSessionState index block without further bounds
        // checks.
        if (state.xmlBegin + state.xmlLength > state.block.size())
        {
            error = sessionPath + ": the state block's length runs past the chunk";
            return false;
        }
        return true;
    }
    error = sessionPath + ": the chunk holds no \"VC2!\" state block";
    return false;
}

bool writeSessionState (const std::string& sessionPath, SessionState& state, const std::string& newXml, std::string& error)
{
    // Equal length keeps xmlBegin, xmlLength and the container sizes around the XML valid.
    if (newXml.size() != state.xmlLength)
    {
        error = "the new state XML changes the length";
        return false;
    }
    std::memcpy (state.block.data() + state.xmlBegin, newXml.data(), newXml.size());
    // The whole block is re-encoded, carrying the bytes outside the XML over unchanged; block and
    // sessionText stay edited even if the file write fails.
    state.sessionText.replace (state.chunkBegin, state.chunkEnd - state.chunkBegin, encodeBase64 (state.block));
    std::ofstream out (sessionPath, std::ios::binary | std::ios::trunc);
    out << state.sessionText;
    if (! out)
    {
        error = "cannot write " + sessionPath;
        return false;
    }
    return true;
}

// Reads pairs from the first occurrence of opening up to the next '>'. Each name is the text after
// the last space before =", and each value runs to the next quote. An absent element gives an
// empty list.
std::vector<std::pair<std::string, std::string>> elementAttributes (const std::string& xml, const std::string& opening)
{
    std::vector<std::pair<std::string, std::string>> attributes;
    const size_t element = xml.find (opening);
    if (element == std::string::npos)
        return attributes;
    size_t at = element + opening.size();
    for (;;)
    {
        const size_t equals = xml.find ("=\"", at);
        const size_t close = xml.find ('>', at);
        // An =" past the '>' belongs to a later element, so this tag's attributes are exhausted.
        if (equals == std::string::npos || equals > close)
            break;
        const size_t nameBegin = xml.find_last_of (' ', equals) + 1;
        const size_t valueEnd = xml.find ('"', equals + 2);
        attributes.emplace_back (xml.substr (nameBegin, equals - nameBegin), xml.substr (equals + 2, valueEnd - equals - 2));
        at = valueEnd + 1;
    }
    return attributes;
}

std::vector<std::pair<std::string, std::string>> stateAttributes (const std::string& xml)
{
    return elementAttributes (xml, "<VELMORA_4.0");
}
