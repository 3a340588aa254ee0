#include "core/StateXmlReader.h"

#include "core/WellFormedUtf8.h"

#include <algorithm>
#include <cstring>

namespace
{
/** The parser puts every attribute name into the framework's shared name pool, where each new
    name costs time in proportion to the names already there: 1.5 million unknown attributes in
    random order took 75 s to parse. A state has 500 attributes, each with one '=', so text with
    more than this many '=' is no state and is refused before parsing. */
constexpr int maxEqualsSigns = 10000;

/** One flat pass over the text: true when it holds exactly one element start, no markup
    declaration but comments, and ends with the '>' that closes its element.

    Every element the framework's parser makes begins at its own '<' that is not followed by
    '?', '/' or '!' (declarations, processing instructions, end tags and comments make none),
    so counting those, inside quotes or not, can only refuse more than the parser would nest.
    "<!" other than a comment (a document type, character data) never appears in a state. The
    parser also accepts an element cut off after any attribute, which would apply part of a
    state: a complete one ends with "/>" or its end tag. The count of '=' bounds the number of
    attributes. */
bool isOneCompleteFlatElement (const char* text)
{
    int elementStarts = 0;
    int equalsSigns = 0;
    char lastVisible = 0;

    for (auto* c = text; *c != 0; ++c)
    {
        if (! juce::CharacterFunctions::isWhitespace (*c))
            lastVisible = *c;

        if (*c == '=' && ++equalsSigns > maxEqualsSigns)
            return false;

        if (*c != '<')
            continue;

        const auto next = c[1];

        if (next == '?' || next == '/')
            continue;

        if (next == '!')
        {
            if (c[2] == '-' && c[3] == '-')
                continue;

            return false;
        }

        if (++elementStarts > 1)
            return false;
    }

    return elementStarts == 1 && lastVisible == '>';
}
} // namespace

namespace velmora
{
std::unique_ptr<juce::XmlElement> parseStateXml (const char* bytes, size_t numBytes)
{
    numBytes = (size_t) (std::find (bytes, bytes + numBytes, '\0') - bytes);

    // Checked as bytes: the framework's decoder turns malformed sequences into other characters,
    // and steps over one by its first byte alone, so one standing at the end would send the
    // parser reading past the end of the text.
    if (! isWellFormedUtf8 (bytes, numBytes))
        return {};

    const auto text = juce::String::fromUTF8 (bytes, (int) numBytes);

    if (! isOneCompleteFlatElement (text.toRawUTF8()))
        return {};

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < 8 || std::memcmp (data, "VC2!", 4) != 0)
        return {};

    // A block shorter than the text it declares was cut off on its way here.
    const auto textBytes = (juce::int64) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (textBytes == 0 || textBytes > (juce::int64) maxStateBytes || textBytes > (juce::int64) sizeInBytes - 8)
        return {};

    return parseStateXml (static_cast<const char*> (data) + 8, (size_t) textBytes);
}

std::unique_ptr<juce::XmlElement> readProgramFile (const juce::File& file)
{
    juce::MemoryBlock data;

    if (file.getSize() > (juce::int64) maxStateBytes || ! file.loadFileAsData (data) || data.getSize() < 2)
        return {};

    const auto* bytes = static_cast<const char*> (data.getData());

    if (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes) || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes))
    {
        const auto text = juce::String::createStringFromData (bytes, (int) data.getSize());
        return parseStateXml (text.toRawUTF8(), text.getNumBytesAsUTF8());
    }

    const size_t mark = data.getSize() >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes) ? 3 : 0;
    return parseStateXml (bytes + mark, data.getSize() - mark);
}
} // namespace velmora
