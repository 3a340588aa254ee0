#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The person drawings rendered once at the icons' size. An icon repaints ten times a
    second while it waves, and every icon it overlaps repaints with it; drawing a ready
    image costs a fraction of filling the forty-odd shapes of a drawing each time. */
class IconImages
{
public:
    explicit IconImages (const juce::OwnedArray<juce::Drawable>& sourceDrawings);

    /** Whether drawing `index` was made from its resource. */
    bool has (int index) const { return drawings[index] != nullptr; }

    /** Drawing `index` for an icon of the given size, rendered at the given number of
        physical pixels per logical pixel; invalid when that drawing is missing. */
    const juce::Image& get (int index, int width, int height, float pixelScale);

private:
    static constexpr int maxDrawings = 4;

    const juce::OwnedArray<juce::Drawable>& drawings;
    juce::Image images[maxDrawings];
    int imageWidth = 0, imageHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconImages)
};
