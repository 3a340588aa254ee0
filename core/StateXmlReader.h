#pragma once

#include <juce_core/juce_core.h>

// The one way in for state XML that comes from outside: a host's state block or a program
// file. Each returns the parsed state element, or null when the input must change nothing;
// the caller hands the result to the processor's loadFromXml either way.
namespace velmora
{
/** The most bytes of state text read, from a state block or a program file. A state is one
    element of some 25 KB: text hundreds of times larger is no state, and reading it would cost
    time and memory in proportion (100 MB of blank space took a second to apply). */
constexpr size_t maxStateBytes = 16 * 1024 * 1024;

/** Parses state XML text given as bytes, which ends at the first zero byte if there is one, or
    gives null when it is not well-formed UTF-8 or not XML, when its element is cut off before
    its end, or when it holds more than one element, a document type or thousands of
    attributes.
    A state is one element with 500 attributes; nested elements would send the framework's
    recursive parser as deep as they go, a document type's entities can expand into elements,
    and the parser's cost grows with the square of the number of new attribute names, so such
    text is refused by a flat scan before the parser sees it. */
std::unique_ptr<juce::XmlElement> parseStateXml (const char* bytes, size_t numBytes);

/** Decodes a state block ("VC2!", the text's byte count, the text, a zero byte), or gives null
    when it is not one, when it is shorter than the text it declares, when the text is longer
    than maxStateBytes, or when the text is refused by parseStateXml. */
std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes);

/** Reads a program file ("*.pgm") and parses its text with parseStateXml; null when the file
    cannot be read or is larger than maxStateBytes. A byte order mark is read as the framework
    reads text files. The text is parsed from memory, so nothing in it can make the parser open
    other files. */
std::unique_ptr<juce::XmlElement> readProgramFile (const juce::File& file);
} // namespace velmora
