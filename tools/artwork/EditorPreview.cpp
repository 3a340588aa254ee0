/*
 * Composes a preview image of the editor. The background is drawn at full size with a grid and
 * person icons in the display, then knob pointers, button faces, combo boxes and labels at their
 * layout places. Below it, a 220-pixel sheet shows each person drawing at three sizes and the
 * faces the editor part leaves out. Faces are looked up by file name in the vector from
 * makeButtonFaces. makeEditorPreview allocates the tall image, then calls drawEditor and drawSheet
 * in that order, with the sheet starting at the layout height.
 */
#include "EditorPreview.h"

#include "EditorLayout.h"
#include "PersonDrawings.h"

namespace artwork
{
namespace
{
// These rows are added below the 712-pixel editor, so the preview is 1024 x 932.
constexpr int sheetHeight = 220;

// Searches linearly for an exact file name and returns a reference into faces, which therefore
// must outlive it. A miss returns a static null image, which draws nothing and has height 0.
const juce::Image& face (const std::vector<NamedImage>& faces, const juce::String& fileName)
{
    for (const auto& entry : faces)
        if (entry.fileName == fileName)
            return entry.image;

    static const juce::Image none;
    return none;
}

void placeFace (juce::Graphics& g, const std::vector<NamedImage>& faces, const juce::String& fileName,
                juce::Rectangle<float> place)
{
    // stretchToFit scales the face to the button rectangle even when the sizes differ. For
    // example, the 22 px lamp is drawn into the 20 px clipLed.
    g.drawImage (face (faces, fileName), place, juce::RectanglePlacement::stretchToFit);
}

// The knob look's pointer: a black bar with a goldenrod tip and two shadows.
void drawPointer (juce::Graphics& g, juce::Rectangle<float> knob, float position)
{
    // Uses the smaller side, so a non-square knob still gets a pointer that fits.
    const auto size = juce::jmin (knob.getWidth(), knob.getHeight());
    // Position 0 to 1 maps to 1.2π to 2.8π, a sweep of 1.6π. Position 0.5 gives 2π, which is
    // straight up.
    const auto angle = juce::MathConstants<float>::pi * (1.2f + 1.6f * position);
    const auto turn = juce::AffineTransform::rotation (angle).translated (knob.getCentre());
    // Sizes are fractions of the knob. The bar is centred across the rotation origin and runs from
    // the rim (-0.5) 0.35 inward, so a 53 px knob gets a bar 6.6 px wide and 18.55 px long.
    const auto bar = juce::Rectangle<float> (-0.0625f, -0.5f, 0.125f, 0.35f) * size;
    const auto tip = juce::Rectangle<float> (-0.0375f, -0.475f, 0.075f, 0.1f) * size;

    juce::Path barPath;
    barPath.addRectangle (bar);
    g.setColour (juce::Colours::black.withAlpha (0.2f));
    // The shadows are shifted 2.5% and 5% of the size down-right after the rotation, so they fall
    // the same way on screen at any angle. The bar is drawn over them.
    g.fillPath (barPath, turn.translated (0.025f * size, 0.025f * size));
    g.setColour (juce::Colours::black.withAlpha (0.15f));
    g.fillPath (barPath, turn.translated (0.05f * size, 0.05f * size));
    g.setColour (juce::Colours::black);
    g.fillPath (barPath, turn);

    juce::Path tipPath;
    tipPath.addRoundedRectangle (tip, 1.0f);
    g.setColour (juce::Colours::goldenrod);
    g.fillPath (tipPath, turn);
}

void drawComboBox (juce::Graphics& g, const ArtworkFont& font, juce::Rectangle<float> box, const juce::String& text)
{
    g.setColour (juce::Colour (0xff001b36));
    g.fillRoundedRectangle (box, 3.0f);

    juce::Path arrow;
    // The arrow centre is floored to whole pixels. A 28 px box gives c = y + 14, and the 14 x 5 px
    // arrow ends 3 px from the right edge.
    const auto c = box.getY() + std::floor (box.getHeight() / 2.0f);
    arrow.startNewSubPath (box.getRight() - 17.0f, c - 2.0f);
    arrow.lineTo (box.getRight() - 10.0f, c + 3.0f);
    arrow.lineTo (box.getRight() - 3.0f, c - 2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));

    // The text area loses 20 px on the right so the text clears the arrow.
    drawTextLine (g, font.withHeight (20.0f), text, box.withTrimmedRight (20.0f), juce::Justification::centred);
}

void drawLabelText (juce::Graphics& g, const ArtworkFont& font, juce::Rectangle<float> label, const juce::String& text)
{
    g.setColour (juce::Colours::white);
    // The font height is the label height minus 2, so a 28 px label gets 26 px text.
    drawTextLine (g, font.withHeight (label.getHeight() - 2.0f), text, label.reduced (5.0f, 1.0f),
                  juce::Justification::centred);
}

void drawDisplayGrid (juce::Graphics& g)
{
    const auto area = layout::personDisplay;
    // j runs from 1 to 7 and draws the lines between eighths, alternating colours. For example,
    // the first vertical line is at x 6 + floor(556 / 8) = 75 and the first horizontal one at y 6
    // + floor(439 / 8) = 60.
    for (int j = 1; j < 8; ++j)
    {
        g.setColour (j % 2 == 1 ? juce::Colour (21, 32, 66) : juce::Colour (36, 52, 66));
        g.fillRect (juce::Rectangle<float> (area.getX() + std::floor (area.getWidth() * (float) j / 8.0f), area.getY(),
                                            1.0f, area.getHeight()));
        g.fillRect (juce::Rectangle<float> (area.getX(), area.getY() + std::floor (area.getHeight() * (float) j / 8.0f),
                                            area.getWidth(), 1.0f));
    }

    struct Icon
    {
        float x, y;
        int drawing;
    };
    // x and y are fractions of the display, with y measured upward from its bottom (hence 1 - y
    // below). drawing selects the person drawing; the centre icon uses drawing 2.
    const Icon icons[] = { { 0.2f, 0.7f, 0 }, { 0.35f, 0.3f, 0 }, { 0.5f, 0.5f, 2 }, { 0.58f, 0.52f, 0 },
                           { 0.7f, 0.8f, 0 }, { 0.85f, 0.25f, 0 }, { 0.1f, 0.15f, 0 } };
    for (const auto& icon : icons)
    {
        const auto centre = juce::Point<float> (area.getX() + icon.x * area.getWidth(),
                                                area.getY() + (1.0f - icon.y) * area.getHeight());
        // makePersonDrawable gives null if the SVG fails to parse, and that icon is then skipped.
        if (auto drawable = makePersonDrawable (icon.drawing))
            drawable->drawWithin (g, juce::Rectangle<float> (61.0f, 45.0f).withCentre (centre),
                                  juce::RectanglePlacement::stretchToFit, 1.0f);
    }
}

void drawEditor (juce::Graphics& g, const ArtworkFont& font, const juce::Image& background,
                 const std::vector<NamedImage>& faces)
{
    g.drawImageAt (background, 0, 0);
    drawDisplayGrid (g);

    // turn % 5 cycles the pointers through positions 0, 0.25, 0.5, 0.75 and 1, so the 18 knobs
    // show the whole range.
    int turn = 0;
    for (const auto& knob : { layout::wetKnob, layout::dryKnob, layout::randLowerKnob, layout::randUpperKnob,
                              layout::spreadKnob, layout::pitchAllKnob, layout::reverbWetKnob, layout::reverbSizeKnob,
                              layout::reverbLowCutKnob, layout::reverbHighCutKnob, layout::pitchShiftKnob,
                              layout::pitchModGainKnob, layout::pitchModSpeedKnob, layout::delayTimeKnob,
                              layout::delayModGainKnob, layout::delayModSpeedKnob, layout::panKnob, layout::gainKnob })
        drawPointer (g, knob, (float) (turn++ % 5) / 4.0f);

    // Idle and lit faces side by side, as a user would meet them.
    placeFace (g, faces, "soloOff.png", layout::soloButton);
    placeFace (g, faces, "upArrow.png", layout::nextPersonButton);
    placeFace (g, faces, "doArrowOn.png", layout::prevPersonButton);
    placeFace (g, faces, "upArrowOn.png", layout::addPersonButton);
    placeFace (g, faces, "doArrow.png", layout::removePersonButton);
    placeFace (g, faces, "activeOn.png", layout::activeButton);
    placeFace (g, faces, "activeOff.png", layout::bassCutButton);
    placeFace (g, faces, "randomOff.png", layout::randomiseButton);
    placeFace (g, faces, "randWhoOn.png", layout::randomiseAllToggle);
    placeFace (g, faces, "ClipOn.png", layout::clipLed);
    placeFace (g, faces, "leftArrowOff.png", layout::prevProgramButton);
    placeFace (g, faces, "rightArrowOn.png", layout::nextProgramButton);
    placeFace (g, faces, "presetOff.png", layout::presetsButton);

    drawComboBox (g, font, layout::axisBox, "display  X: pan    Y: shift");
    drawComboBox (g, font, layout::randomiseWhatBox, "everything");
    drawLabelText (g, font, layout::selectedLabel, "12");
    drawLabelText (g, font, layout::populationLabel, "24");
    drawLabelText (g, font, layout::programNameLabel, "Program 1");
}

// The four drawings large on the display's colour, then at icon size, and the
// lit faces that the editor above does not show.
void drawSheet (juce::Graphics& g, const std::vector<NamedImage>& faces, float top)
{
    g.setColour (juce::Colour (16, 27, 41));
    g.fillRect (juce::Rectangle<float> (0.0f, top, (float) layout::width, (float) sheetHeight));

    // Each drawing gets a 190 px column. It is drawn at 180 x 132 (three times its 60 x 44
    // viewBox), at the 61 x 45 icon size, and at 30 x 22 (half).
    for (int i = 0; i < personDrawingCount; ++i)
        if (auto drawable = makePersonDrawable (i))
        {
            drawable->drawWithin (g, { 10.0f + 190.0f * (float) i, top + 10.0f, 180.0f, 132.0f },
                                  juce::RectanglePlacement::stretchToFit, 1.0f);
            drawable->drawWithin (g, { 10.0f + 190.0f * (float) i, top + 160.0f, 61.0f, 45.0f },
                                  juce::RectanglePlacement::stretchToFit, 1.0f);
            drawable->drawWithin (g, { 80.0f + 190.0f * (float) i, top + 170.0f, 30.0f, 22.0f },
                                  juce::RectanglePlacement::stretchToFit, 1.0f);
        }

    // This column starts at x 770. drawImageAt leaves the faces at their natural size, stacked
    // with 4 px gaps.
    float x = 770.0f;
    float y = top + 10.0f;
    for (const auto* name : { "soloOn.png", "randomOn.png", "randWhoOff.png", "presetOn.png", "ClipOff.png",
                              "leftArrowOn.png" })
    {
        const auto& image = face (faces, name);
        g.drawImageAt (image, (int) x, (int) y);
        y += (float) image.getHeight() + 4.0f;
    }
}
} // namespace

juce::Image makeEditorPreview (const ArtworkFont& font, const juce::Image& background,
                               const std::vector<NamedImage>& faces)
{
    // An RGB image cleared to black, 1024 wide and 712 + 220 = 932 high.
    juce::Image preview (juce::Image::RGB, layout::width, layout::height + sheetHeight, true);
    juce::Graphics g (preview);
    drawEditor (g, font, background, faces);
    drawSheet (g, faces, (float) layout::height);
    return preview;
}
} // namespace artwork
