#pragma once

#include "ArtworkStyle.h"

// The faces of the editor's image buttons, switches and lamp: the images that
// follow the background in the editor's image set.
namespace artwork
{
struct NamedImage
{
    juce::String fileName;
    juce::Image image;
};

// The 20 faces in the editor's image order (images 1 to 20).
std::vector<NamedImage> makeButtonFaces (const ArtworkFont& font);
} // namespace artwork
