/*
 * Builds a font from the embedded TrueType bytes through createSystemTypefaceFor.
 */
#include "editor/EmbeddedFont.h"

#include "BinaryData.h"

juce::Font makeEmbeddedFont()
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::RussoOneRegular_ttf,
                                                                (size_t) BinaryData::RussoOneRegular_ttfSize));
}
