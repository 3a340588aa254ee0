/*
 * Renders the shared drawings into cached ARGB images at the requested physical size and returns
 * references to them. A new size drops every cached image, so all images in the cache share one
 * size, and each is drawn again only when first asked for at that size.
 */
#include "editor/IconImages.h"

IconImages::IconImages (const juce::OwnedArray<juce::Drawable>& sourceDrawings) : drawings (sourceDrawings)
{
}

const juce::Image& IconImages::get (int index, int width, int height, float pixelScale)
{
    static const juce::Image none;
    // An out-of-range index, a missing drawing or an empty size all return the one static invalid
    // image.
    if (! juce::isPositiveAndBelow (index, maxDrawings) || ! has (index) || width <= 0 || height <= 0)
        return none;

    // An icon of 40 x 32 at a pixel scale of 2 is rendered at 80 x 64.
    const auto pixelWidth = juce::roundToInt ((float) width * pixelScale);
    const auto pixelHeight = juce::roundToInt ((float) height * pixelScale);
    if (pixelWidth != imageWidth || pixelHeight != imageHeight)
    {
        for (auto& image : images)
            image = {};
        imageWidth = pixelWidth;
        imageHeight = pixelHeight;
    }

    auto& image = images[index];
    if (! image.isValid())
    {
        image = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, true);
        juce::Graphics g (image);

        // The drawings are shared, so the transform is fitted before every use.
        auto& drawing = *drawings[index];
        drawing.setTransformToFit (image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        drawing.draw (g, 1.0f);
    }
    return image;
}
