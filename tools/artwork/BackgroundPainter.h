#pragma once

#include "ArtworkStyle.h"

// The editor's background (image 0): the whole face at 1024 x 712 with the
// person display's field, the captioned panels, the knob bodies, the text fields
// and the recesses of the buttons, each where the editor puts its control.
namespace artwork
{
juce::Image makeBackground (const ArtworkFont& font);
}
