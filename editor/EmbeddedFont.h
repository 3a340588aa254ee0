#pragma once

#include <juce_graphics/juce_graphics.h>

/** A font of the editor's own typeface, made from the embedded TrueType data, at the
    framework's default height. Each caller gets a typeface of its own. */
juce::Font makeEmbeddedFont();
