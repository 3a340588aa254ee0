/*
 * Paints every image-button, switch and lamp face as a fixed-size juce::Image, usually as an idle
 * and a lit variant of one control, and makeButtonFaces collects them with their file names in a
 * fixed order. Chevrons and the caption, preset, randomise and person-choice buttons start from an
 * opaque RGB image and lay the shared idle or lit face under their glyph and text. The pill switch
 * and clip lamp use transparent ARGB images, so only their rounded shapes show. Each helper
 * creates its own image and Graphics context and returns the image, so no state passes between
 * faces.
 */
#include "ButtonFaces.h"

namespace artwork
{
namespace
{
// Caption ink: idleText goes over idle faces and litText over lit faces, wherever a face draws
// text.
const juce::Colour idleText { 0xffdde4ec };
const juce::Colour litText { 0xff2a1500 };

// Orientation of a chevron, which is drawn pointing up and then turned by rotationOf.
enum class Direction
{
    up,
    down,
    left,
    right
};

// Returns the angle in radians from the upright chevron. In JUCE's y-down coordinates a positive
// rotation turns clockwise, so right is +halfPi, down is pi and left is -halfPi.
float rotationOf (Direction direction)
{
    switch (direction)
    {
        case Direction::up: return 0.0f;
        case Direction::right: return juce::MathConstants<float>::halfPi;
        case Direction::down: return juce::MathConstants<float>::pi;
        case Direction::left: return -juce::MathConstants<float>::halfPi;
    }
    // Reached only for a value outside the four enumerators, which is then drawn as up.
    return 0.0f;
}

// The image has no alpha channel, so the whole rectangle belongs to the face; the last argument
// clears it before painting.
juce::Image opaque (int width, int height)
{
    return { juce::Image::RGB, width, height, true };
}

// The image is cleared to fully transparent, so pixels outside the painted shapes stay
// see-through.
juce::Image transparent (int width, int height)
{
    return { juce::Image::ARGB, width, height, true };
}

juce::Image chevron (Direction direction, bool lit)
{
    // The 28 x 28 size matches the 28-pixel arrow buttons in the layout.
    auto image = opaque (28, 28);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    drawIdleFace (g, area);

    juce::Path path;
    // The upright chevron has its apex at (14, 11.5) and its arms end at (8.5, 17) and (19.5, 17).
    // It is centred across the square, so turning it about (14, 14) keeps it inside.
    path.startNewSubPath (8.5f, 17.0f);
    path.lineTo (14.0f, 11.5f);
    path.lineTo (19.5f, 17.0f);
    path.applyTransform (juce::AffineTransform::rotation (rotationOf (direction), 14.0f, 14.0f));

    // Strokes the same path with a given colour, width and optional offset, using rounded joins
    // and caps.
    const auto stroke = [&] (juce::Colour colour, float width, juce::Point<float> offset = {})
    {
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (offset));
    };

    if (lit)
    {
        // The glow goes from wide to narrow: 8 px and 5.5 px translucent halos, the solid 3 px
        // stroke, then a thin light core. Each later stroke paints over the earlier ones, so this
        // order matters.
        stroke (palette::accent.withAlpha (0.18f), 8.0f);
        stroke (palette::accent.withAlpha (0.35f), 5.5f);
        stroke (palette::accent, 3.0f);
        stroke (palette::accentLight.withAlpha (0.8f), 1.2f);
    }
    else
    {
        // The shadow is the same stroke moved one pixel down in half-black. The bright stroke
        // drawn over it leaves the shadow visible only below the chevron.
        stroke (juce::Colours::black.withAlpha (0.5f), 3.0f, { 0.0f, 1.0f });
        stroke (palette::brightText, 3.0f);
    }
    return image;
}

// Shared by text buttons: a lit face uses a gradient from litTop to litBottom. The caption is set
// 13 px high, inset 5 px on each side and moved half a pixel down.
juce::Image captionFace (int width, int height, const ArtworkFont& font, const juce::String& caption,
                         juce::Colour litTop, juce::Colour litBottom, bool lit)
{
    auto image = opaque (width, height);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();

    if (lit)
        drawLitFace (g, area, litTop, litBottom);
    else
        drawIdleFace (g, area);

    g.setColour (lit ? litText : idleText);
    drawTextLine (g, font.withHeight (13.0f, 0.08f), caption, area.reduced (5.0f, 0.0f).translated (0.0f, 0.5f),
                  juce::Justification::centred);
    return image;
}

juce::Image soloFace (const ArtworkFont& font, bool lit)
{
    // The 48 x 28 size matches soloButton in the layout.
    return captionFace (48, 28, font, "SOLO", palette::soloTop, palette::soloBottom, lit);
}

juce::Image presetFace (const ArtworkFont& font, bool lit)
{
    auto image = opaque (70, 28);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();

    if (lit)
        drawLitFace (g, area, palette::accentLight, palette::accentDark);
    else
        drawIdleFace (g, area);

    const auto ink = lit ? litText : idleText;
    g.setColour (ink);
    // The text box spans x 6 to 56, which leaves the right-hand part of the 70 px face for the
    // menu triangle.
    drawTextLine (g, font.withHeight (12.0f, 0.06f), "PRESETS", { 6.0f, 0.5f, 50.0f, 28.0f },
                  juce::Justification::centred);

    // A small down-pointing triangle: the button opens a menu.
    juce::Path triangle;
    // The triangle spans x 57.5 to 64.5 at y 12 and comes to a point at (61, 16.5).
    triangle.addTriangle (57.5f, 12.0f, 64.5f, 12.0f, 61.0f, 16.5f);
    // On a lit face the triangle takes the text's ink; when idle it uses the accent colour, so it
    // stands out from the caption.
    g.setColour (lit ? ink : palette::accent);
    g.fillPath (triangle);
    return image;
}

// A die showing five, the randomise button's emblem.
void drawDie (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour body, juce::Colour pips)
{
    g.setColour (body);
    g.fillRoundedRectangle (area, 2.5f);

    g.setColour (pips);
    // The pips are 20% of the die's width and the corner pips sit 27% in. For the 13 px die that
    // gives 2.6 px pips centred 3.51 px from each edge.
    const auto pip = area.getWidth() * 0.2f;
    const auto inset = area.getWidth() * 0.27f;
    for (const auto& centre : { area.getCentre(), area.getTopLeft().translated (inset, inset),
                                area.getTopRight().translated (-inset, inset),
                                area.getBottomLeft().translated (inset, -inset),
                                area.getBottomRight().translated (-inset, -inset) })
        g.fillEllipse (juce::Rectangle<float> (pip, pip).withCentre (centre));
}

juce::Image randomFace (const ArtworkFont& font, bool lit)
{
    auto image = opaque (104, 29);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();

    if (lit)
        drawLitFace (g, area, palette::accentLight, palette::accentDark);
    else
        drawIdleFace (g, area);

    // The 13 px die is centred at (15.5, 14.5), left of the caption box, which starts at x 26.
    const auto die = juce::Rectangle<float> (13.0f, 13.0f).withCentre ({ 15.5f, 14.5f });
    if (lit)
        drawDie (g, die, juce::Colours::white, litText);
    else
        drawDie (g, die, palette::accent, palette::faceBottom);

    g.setColour (lit ? litText : idleText);
    drawTextLine (g, font.withHeight (12.5f, 0.05f), "RANDOMISE", { 26.0f, 0.5f, 73.0f, 29.0f },
                  juce::Justification::centred);
    return image;
}

// Little head-and-shoulders figures: one for the selected person, three for all.
void drawPersonGlyph (juce::Graphics& g, juce::Point<float> base, float size, juce::Colour colour)
{
    g.setColour (colour);
    // The head is a circle half the figure size across, centred 0.78 of the size above the base
    // point. For size 11 it is 5.5 px wide and 8.58 px up.
    g.fillEllipse (juce::Rectangle<float> (size * 0.5f, size * 0.5f).withCentre (base.translated (0.0f, -size * 0.78f)));

    juce::Path shoulders;
    // JUCE measures arc angles clockwise from twelve o'clock, so -halfPi to halfPi covers the
    // upper half of an ellipse 0.42 x 0.36 of the size. closeSubPath then joins the two ends along
    // the base line.
    shoulders.addCentredArc (base.x, base.y, size * 0.42f, size * 0.36f, 0.0f, -juce::MathConstants<float>::halfPi,
                             juce::MathConstants<float>::halfPi, true);
    shoulders.closeSubPath();
    g.fillPath (shoulders);
}

juce::Image randomWhoFace (const ArtworkFont& font, bool allPersons)
{
    auto image = opaque (120, 28);
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    // Both states start from the idle face; the selection shows through the outline and the
    // figures instead.
    drawIdleFace (g, area);

    if (allPersons)
    {
        g.setColour (palette::accent.withAlpha (0.85f));
        g.drawRoundedRectangle (area.reduced (0.5f), 4.0f, 1.0f);
        // Two smaller dark figures at x 11 and 23 are drawn first. The larger accent figure at x
        // 17 comes last, so it overlaps them in front.
        drawPersonGlyph (g, { 11.0f, 20.5f }, 9.0f, palette::accentDark);
        drawPersonGlyph (g, { 23.0f, 20.5f }, 9.0f, palette::accentDark);
        drawPersonGlyph (g, { 17.0f, 21.0f }, 11.0f, palette::accent);
    }
    else
    {
        drawPersonGlyph (g, { 17.0f, 21.0f }, 11.0f, palette::brightText);
    }

    g.setColour (idleText);
    drawTextLine (g, font.withHeight (12.0f, 0.05f), allPersons ? "ALL PERSONS" : "SELECTED",
                  { 31.0f, 0.5f, 84.0f, 28.0f }, juce::Justification::centred);
    return image;
}

juce::Image pillSwitch (bool lit)
{
    auto image = transparent (32, 16);
    juce::Graphics g (image);
    // The track is shrunk by half a pixel so that the 1 px outline drawn after the branch stays
    // inside the 32 x 16 image. With the corner at half the height, the ends are full semicircles.
    const auto track = image.getBounds().toFloat().reduced (0.5f);
    const auto corner = track.getHeight() * 0.5f;

    if (lit)
    {
        g.setGradientFill (juce::ColourGradient::vertical (palette::accentLight, track.getY(), palette::accentDark,
                                                           track.getBottom()));
        g.fillRoundedRectangle (track, corner);
        // This colour is used only for the outline stroked after the if/else.
        g.setColour (palette::accentLight.brighter (0.3f));
    }
    else
    {
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff05080c), track.getY(),
                                                           juce::Colour (0xff1a2230), track.getBottom()));
        g.fillRoundedRectangle (track, corner);
        g.setColour (palette::faceEdge);
    }
    g.drawRoundedRectangle (track, corner, 1.0f);

    // The 12 px thumb is centred at x 24 (right end) when lit and at x 8 (left end) when off; y 8
    // centres it in the 16 px height.
    const auto thumb = juce::Rectangle<float> (12.0f, 12.0f).withCentre ({ lit ? 24.0f : 8.0f, 8.0f });
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The shadow is the thumb moved 0.8 px down, painted before the thumb itself.
    g.fillEllipse (thumb.translated (0.0f, 0.8f));
    g.setGradientFill (juce::ColourGradient::vertical (lit ? juce::Colour (0xfffdfdfd) : juce::Colour (0xff9aa4b2),
                                                       thumb.getY(),
                                                       lit ? juce::Colour (0xffd3d6dc) : juce::Colour (0xff5b6576),
                                                       thumb.getBottom()));
    g.fillEllipse (thumb);
    return image;
}

juce::Image clipLamp (bool lit)
{
    auto image = transparent (22, 22);
    juce::Graphics g (image);
    const auto bounds = image.getBounds().toFloat();
    const auto centre = bounds.getCentre();

    if (lit)
    {
        // A radial gradient runs from the centre out 11 px to the image edge, fading from lampRed
        // to transparent.
        juce::ColourGradient halo (palette::lampRed, centre, palette::lampRed.withAlpha (0.0f),
                                   centre.translated (11.0f, 0.0f), true);
        halo.addColour (0.7, palette::lampRed.withAlpha (0.6f)); // strongest just outside the rim
        g.setGradientFill (halo);
        g.fillEllipse (bounds);
    }

    // The dark rim is 16 px across and the lens inside it is 13 px, so 3 px of halo shows around
    // the rim when lit.
    const auto rim = bounds.reduced (3.0f);
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff0a0d12), rim.getY(),
                                                       juce::Colour (0xff3a4556), rim.getBottom()));
    g.fillEllipse (rim);

    const auto lens = rim.reduced (1.5f);
    // The glass gradient is radial from a point up and left of the lens centre out to its
    // bottom-right corner, which gives a lit-from-above shading.
    juce::ColourGradient glass (lit ? juce::Colour (0xffff8a72) : juce::Colour (0xff6a1d1a),
                                lens.getCentre().translated (-1.0f, -1.5f),
                                lit ? palette::lampRed.darker (0.2f) : juce::Colour (0xff250808),
                                lens.getBottomRight(), true);
    g.setGradientFill (glass);
    g.fillEllipse (lens);

    g.setColour (juce::Colours::white.withAlpha (lit ? 0.7f : 0.25f));
    // A small highlight ellipse sits up and left of the lens centre. It is stronger when lit.
    g.fillEllipse (juce::Rectangle<float> (4.0f, 2.5f).withCentre (lens.getCentre().translated (-1.5f, -3.0f)));
    return image;
}
} // namespace

// Each entry is a freshly painted image. EditorPreview looks faces up by these exact,
// case-sensitive file names.
std::vector<NamedImage> makeButtonFaces (const ArtworkFont& font)
{
    return {
        { "upArrow.png", chevron (Direction::up, false) },
        { "upArrowOn.png", chevron (Direction::up, true) },
        { "doArrow.png", chevron (Direction::down, false) },
        { "doArrowOn.png", chevron (Direction::down, true) },
        { "soloOff.png", soloFace (font, false) },
        { "soloOn.png", soloFace (font, true) },
        { "activeOff.png", pillSwitch (false) },
        { "activeOn.png", pillSwitch (true) },
        { "randomOff.png", randomFace (font, false) },
        { "randomOn.png", randomFace (font, true) },
        { "randWhoOn.png", randomWhoFace (font, true) },
        { "randWhoOff.png", randomWhoFace (font, false) },
        { "ClipOff.png", clipLamp (false) },
        { "ClipOn.png", clipLamp (true) },
        { "rightArrowOff.png", chevron (Direction::right, false) },
        { "rightArrowOn.png", chevron (Direction::right, true) },
        { "leftArrowOff.png", chevron (Direction::left, false) },
        { "leftArrowOn.png", chevron (Direction::left, true) },
        { "presetOff.png", presetFace (font, false) },
        { "presetOn.png", presetFace (font, true) },
    };
}
} // namespace artwork
