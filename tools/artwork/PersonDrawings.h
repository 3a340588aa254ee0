#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The person icon: a small cartoon figure in a 60 x 44 view box, standing
// (drawing 0) or waving its arms in three positions with its body outlined in
// the accent orange (drawings 1 to 3).
namespace artwork
{
constexpr int personDrawingCount = 4;

// The file name of drawing 0 to 3.
juce::String personDrawingFileName (int index);

// The SVG 1.1 document of drawing 0 to 3.
juce::String personDrawingSvg (int index);

// The drawing parsed the way the editor parses it.
std::unique_ptr<juce::Drawable> makePersonDrawable (int index);
} // namespace artwork
