/*
 * Implements the shared drawing primitives that the background and the button faces are built
 * from: a typeface loaded from a file, one-line text fitted to a box, and the panel, caption,
 * well, field, knob and button-face shapes. Each function paints straight into the caller's
 * juce::Graphics and keeps no state between calls; only ArtworkFont holds something, the typeface
 * that every withHeight call reuses. Both caption kinds go through drawRuledCaption, drawField
 * builds on drawWell, and the captions and labels are all drawn through drawTextLine, so text that
 * is too long is squeezed sideways rather than cut off.
 */
#include "ArtworkStyle.h"

namespace artwork
{
namespace
{
// Shared by the idle and the lit faces, so a button keeps the same outline in both states.
constexpr float faceCorner = 4.0f;

// The top colour sits at the area's top edge and the bottom colour at its bottom edge; the
// gradient ignores x.
juce::ColourGradient vertical (juce::Colour top, juce::Colour bottom, juce::Rectangle<float> area)
{
    return juce::ColourGradient::vertical (top, area.getY(), bottom, area.getBottom());
}

// JUCE measures this angle in radians clockwise from straight up, which is how the knob scale
// below places its ticks.
juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
{
    return centre.getPointOnCircumference (radius, angle);
}

/** How a caption looks: its type, its colour, and where the rule after it starts and lies. */
struct CaptionStyle
{
    // height is the font height, kerning its extra kerning factor, and boxHeight the height of the
    // box the text is centred in vertically.
    float height, kerning, boxHeight;
    juce::Colour colour;
    // ruleGap is the horizontal space between the end of the text and the rule; ruleOffset is how
    // far the rule lies below topLeft.y.
    float ruleGap, ruleOffset;
};

void drawRuledCaption (juce::Graphics& g, const ArtworkFont& font, const juce::String& caption,
                       juce::Point<float> topLeft, float ruleEnd, const CaptionStyle& style)
{
    const auto captionFont = font.withHeight (style.height, style.kerning);
    const auto width = captionFont.getStringWidthFloat (caption);
    g.setColour (style.colour);
    // The box is two pixels wider than the measured text, so drawTextLine's fit test passes and
    // the caption keeps its natural width.
    drawTextLine (g, captionFont, caption, { topLeft.x, topLeft.y, width + 2.0f, style.boxHeight },
                  juce::Justification::centredLeft);

    const auto ruleStart = topLeft.x + width + style.ruleGap;
    g.setColour (palette::divider);
    // The rule is one pixel high and runs from just after the text to ruleEnd; a caption at x 584
    // that measures 60 wide, with a gap of 10, starts its rule at 654.
    g.fillRect (juce::Rectangle<float> (ruleStart, topLeft.y + style.ruleOffset, ruleEnd - ruleStart, 1.0f));
}
} // namespace

ArtworkFont::ArtworkFont (const juce::File& fontFile)
{
    juce::MemoryBlock data;
    // If the file cannot be read, typeface stays null and isValid() reports false; the artwork
    // tool checks that before any drawing.
    if (fontFile.loadFileAsData (data))
        typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Font ArtworkFont::withHeight (float height, float extraKerning) const
{
    // Each call builds a fresh Font around the one shared typeface, so callers can ask for
    // different sizes without affecting each other.
    return juce::Font (typeface).withHeight (height).withExtraKerningFactor (extraKerning);
}

void drawTextLine (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                   juce::Rectangle<float> area, juce::Justification justification)
{
    auto fitted = font;
    const auto textWidth = font.getStringWidthFloat (text);
    // Text is only ever narrowed, never widened: a 120-pixel string in an 84-pixel box gets a
    // scale of 0.7. The scale is applied to a copy, so the caller's font stays untouched.
    if (textWidth > area.getWidth())
        fitted.setHorizontalScale (area.getWidth() / textWidth);

    g.setFont (fitted);
    // With ellipsis turned off and the squeeze above, the whole text is always drawn.
    g.drawText (text, area, justification, false);
}

void drawPanel (juce::Graphics& g, juce::Rectangle<float> area)
{
    constexpr float corner = 6.0f;

    // The shadow goes down first so that the panel body covers its inner part and only the blur
    // outside the panel, shifted two pixels down, stays visible.
    juce::DropShadow (juce::Colours::black.withAlpha (0.55f), 8, { 0, 2 })
        .drawForRectangle (g, area.toNearestInt());

    g.setGradientFill (vertical (palette::panelTop, palette::panelBottom, area));
    g.fillRoundedRectangle (area, corner);

    g.setColour (palette::panelEdge);
    // Halving a pixel inward puts the one-pixel stroke on pixel centres inside the area instead of
    // straddling its edge.
    g.drawRoundedRectangle (area.reduced (0.5f), corner, 1.0f);

    // A light top edge catches the light.
    g.setColour (palette::panelHighlight);
    // The highlight stops one corner radius short of each end, so it does not run past the rounded
    // corners.
    g.drawHorizontalLine (juce::roundToInt (area.getY() + 1.0f), area.getX() + corner, area.getRight() - corner);
}

void drawCaption (juce::Graphics& g, const ArtworkFont& font, const juce::String& caption,
                  juce::Point<float> topLeft, float ruleEnd)
{
    // The main caption is 14 high in the accent colour, with its rule 10 after the text and 8
    // below the top.
    drawRuledCaption (g, font, caption, topLeft, ruleEnd, { 14.0f, 0.12f, 16.0f, palette::accent, 10.0f, 8.0f });
}

void drawSubCaption (juce::Graphics& g, const ArtworkFont& font, const juce::String& caption,
                     juce::Point<float> topLeft, float ruleEnd)
{
    // The sub-caption is a smaller copy of the same layout: 11 high in the label colour, with its
    // rule 8 after the text and 6 below the top.
    drawRuledCaption (g, font, caption, topLeft, ruleEnd, { 11.0f, 0.1f, 12.0f, palette::labelText, 8.0f, 6.0f });
}

void drawControlLabel (juce::Graphics& g, const ArtworkFont& font, const juce::String& text,
                       float centreX, float top, float height)
{
    constexpr float width = 84.0f;
    // The 10.5 default falls above the threshold and gets 0.08; the 9.5 switch labels fall below
    // it and get 0.03.
    const auto kerning = height > 10.0f ? 0.08f : 0.03f; // small labels stay narrow
    g.setColour (palette::labelText);
    // The box is always 84 wide and 12 high, centred on centreX, whatever the font height; longer
    // names get squeezed by drawTextLine.
    drawTextLine (g, font.withHeight (height, kerning), text, { centreX - width * 0.5f, top, width, 12.0f },
                  juce::Justification::centred);
}

void drawWell (juce::Graphics& g, juce::Rectangle<float> place, float margin, float cornerSize)
{
    // Growing the corner radius by the same margin keeps the well's outline concentric with the
    // face's corner.
    const auto outer = place.expanded (margin);

    // Light from above: the recess's lower lip is lit.
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    // The lighter copy is shifted one pixel down and the dark well is then painted over it, so
    // only a one-pixel lit strip shows below; in the other order the dark fill would be hidden.
    g.fillRoundedRectangle (outer.translated (0.0f, 1.0f), cornerSize + margin);

    g.setColour (palette::well);
    g.fillRoundedRectangle (outer, cornerSize + margin);
}

void drawField (juce::Graphics& g, juce::Rectangle<float> place)
{
    // Lies two pixels outside place, the same margin as the well, so the frame drawn last traces
    // the well's edge.
    const auto outer = place.expanded (2.0f);
    drawWell (g, place, 2.0f, 3.0f);

    g.setColour (palette::fieldFill);
    // The fill reaches one pixel beyond place, into the well's margin, and the frame drawn at the
    // end covers the ring between them.
    g.fillRoundedRectangle (place.expanded (1.0f), 3.0f);

    // Inner shadow along the top edge.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.45f), place.getY(),
                                                       juce::Colours::transparentBlack, place.getY() + 7.0f));
    // Over 7 pixels the shade fades from 45% black at place's top edge to transparent; it uses the
    // same rounded shape as the fill so it does not spill over the edge.
    g.fillRoundedRectangle (place.expanded (1.0f), 3.0f);

    g.setColour (palette::fieldEdge);
    g.drawRoundedRectangle (outer.reduced (0.5f), 4.0f, 1.0f);
}

void drawKnobBody (juce::Graphics& g, juce::Rectangle<float> place)
{
    // Every size is scaled against a 53-pixel knob: a 53-pixel place gives k = 1 and a 26.5-pixel
    // one gives 0.5. If place is not square, the smaller side is used and the knob is centred.
    const auto size = juce::jmin (place.getWidth(), place.getHeight());
    const auto k = size / 53.0f;
    const auto radius = size * 0.5f;
    const auto centre = place.getCentre();

    // Scale: eleven ticks over the knob's travel, 1.2 pi to 2.8 pi clockwise from up.
    constexpr int ticks = 11;
    for (int i = 0; i < ticks; ++i)
    {
        // Ticks are 0.16 pi apart: i = 0 gives 1.2 pi (lower left), i = 5 gives 2 pi (straight
        // up), and i = 10 gives 2.8 pi (lower right).
        const auto angle = juce::MathConstants<float>::pi * (1.2f + 1.6f * (float) i / (float) (ticks - 1));
        // With eleven ticks the major ones are i = 0, 5 and 10: both ends and the centre.
        const bool major = i == 0 || i == ticks / 2 || i == ticks - 1;
        const auto inner = radius + 2.5f * k;
        // Ticks start 2.5 k outside the body, so the scale stays clear of the ring; the major ones
        // reach 1.5 k further out.
        const auto outer = radius + (major ? 6.5f : 5.0f) * k;

        juce::Path tick;
        tick.startNewSubPath (onCircle (centre, inner, angle));
        tick.lineTo (onCircle (centre, outer, angle));
        g.setColour (major ? palette::scaleTickEnd : palette::scaleTick);
        g.strokePath (tick, juce::PathStrokeType (major ? 1.6f * k : 1.2f * k, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }

    juce::Path body;
    body.addEllipse (place.withSizeKeepingCentre (size, size));
    // The shadow is cast for the body's ellipse before the ring fills that same ellipse, so only
    // the blur outside it stays visible.
    juce::DropShadow (juce::Colours::black.withAlpha (0.7f), juce::roundToInt (7.0f * k),
                      { 0, juce::roundToInt (3.0f * k) })
        .drawForPath (g, body);

    // Outer ring, lit from above.
    const auto ring = place.withSizeKeepingCentre (size, size);
    g.setGradientFill (vertical (juce::Colour (0xff4a5567), juce::Colour (0xff12171e), ring));
    g.fillEllipse (ring);

    // The cap: brushed grey-blue, so that the black pointer reads on it.
    const auto cap = ring.reduced (2.5f * k);
    // The cap is inset 2.5 k from the ring, which leaves the ring showing as a band around it.
    g.setGradientFill (vertical (juce::Colour (0xff8390a3), juce::Colour (0xff4a5465), cap));
    g.fillEllipse (cap);

    // The final true makes this gradient radial: it is brightest up and to the left of centre and
    // fades out towards the lower right.
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.28f),
                                centre.translated (-0.3f * radius, -0.45f * radius),
                                juce::Colours::white.withAlpha (0.0f),
                                centre.translated (0.25f * radius, 0.4f * radius), true);
    g.setGradientFill (sheen);
    g.fillEllipse (cap);

    g.setColour (juce::Colour (0xff262d38));
    // The outline width scales with k, so small knobs keep the same proportions.
    g.drawEllipse (cap, 0.8f * k);

    // A shallow dimple in the centre.
    const auto dimple = juce::Rectangle<float> (5.0f * k, 5.0f * k).withCentre (centre);
    // The gradient runs dark at the top to light at the bottom, the reverse of the ring, so the
    // dimple reads as sunk into the cap.
    g.setGradientFill (vertical (juce::Colour (0xff3e4757), juce::Colour (0xff7a8799), dimple));
    g.fillEllipse (dimple);
}

void drawIdleFace (juce::Graphics& g, juce::Rectangle<float> area)
{
    g.setColour (palette::well);
    // The whole area is filled with the well colour first, so the pixels outside the rounded
    // corners match the well around the button instead of staying unpainted.
    g.fillRect (area);

    // The half-pixel inset keeps the one-pixel edge stroke inside the image.
    const auto face = area.reduced (0.5f);
    g.setGradientFill (vertical (palette::faceTop, palette::faceBottom, face));
    g.fillRoundedRectangle (face, faceCorner);

    g.setColour (palette::faceEdge);
    g.drawRoundedRectangle (face, faceCorner, 1.0f);

    g.setColour (juce::Colours::white.withAlpha (0.10f));
    // The faint top highlight is inset by the corner radius at both ends, as on the panels.
    g.drawHorizontalLine (juce::roundToInt (face.getY() + 1.0f), face.getX() + faceCorner, face.getRight() - faceCorner);
}

void drawLitFace (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
{
    g.setColour (palette::well);
    g.fillRect (area);

    const auto face = area.reduced (0.5f);
    g.setGradientFill (vertical (top, bottom, face));
    g.fillRoundedRectangle (face, faceCorner);

    // A soft glow from the middle, as if lit from inside.
    juce::ColourGradient glow (juce::Colours::white.withAlpha (0.35f), face.getCentre(),
                               juce::Colours::white.withAlpha (0.0f),
                               face.getCentre().translated (face.getWidth() * 0.5f, 0.0f), true);
    // The glow is radial, with a radius of half the face width, so it fades out just as it reaches
    // the sides.
    g.setGradientFill (glow);
    g.fillRoundedRectangle (face, faceCorner);

    // The edge is derived from the lit top colour, so each lit face gets a border that matches it.
    g.setColour (top.brighter (0.4f));
    g.drawRoundedRectangle (face, faceCorner, 1.0f);
}
} // namespace artwork
