#pragma once

#include "ButtonFaces.h"

// A picture of the whole editor as it will look: the background with the
// button faces, knob pointers, texts and a few person icons placed over it,
// followed by the four person drawings, large and at their real size. It is
// for judging the artwork by eye; the plug-in does not use it.
namespace artwork
{
juce::Image makeEditorPreview (const ArtworkFont& font, const juce::Image& background,
                               const std::vector<NamedImage>& faces);
}
