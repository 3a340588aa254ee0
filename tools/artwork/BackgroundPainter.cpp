/*
 * Paints the editor's fixed background into one opaque image the size of the editor layout.
 * makeBackground lays down the chassis, then the display and each panel in turn, and the brand
 * band last; later painting covers earlier painting, so this order decides what ends up on top.
 * Controls are placed from the editor's own layout rectangles, rounded the way the editor rounds
 * them, so knob bodies, wells and fields sit under the live controls. Panel frames, caption rows
 * and figure spots are fixed pixel coordinates here. Every panel uses the ArtworkStyle primitives,
 * and the person figures come from the drawings in PersonDrawings.
 */
#include "BackgroundPainter.h"

#include "PersonDrawings.h"
#include "editor/LayoutRectangles.h"

namespace artwork
{
namespace
{
namespace layout = velmora::layout;

// At full size the editor rounds every half-pixel number to the even neighbour, so the knob
// bodies are painted where the knobs really land.
juce::Rectangle<float> placed (layout::Box box)
{
    // Halves go to the even neighbour: 12.5 becomes 12 and 13.5 becomes 14, so a box at x 12.5 is
    // painted at 12.
    return { (float) juce::roundToInt (box.x), (float) juce::roundToInt (box.y), (float) juce::roundToInt (box.width),
             (float) juce::roundToInt (box.height) };
}

namespace panels
{
// Panel frames in editor pixels (x, y, width, height), separated by six-pixel gutters: the person
// panel ends at 852 and reverb starts at 858, and the persons row ends at 525 with randomise
// starting at 531.
const juce::Rectangle<float> displayBezel { 2.0f, 2.0f, 564.0f, 447.0f };
const juce::Rectangle<float> person { 572.0f, 6.0f, 280.0f, 439.0f };
const juce::Rectangle<float> reverb { 858.0f, 6.0f, 160.0f, 300.0f };
const juce::Rectangle<float> crowd { 858.0f, 312.0f, 160.0f, 133.0f };
const juce::Rectangle<float> persons { 6.0f, 455.0f, 460.0f, 70.0f };
const juce::Rectangle<float> randomise { 6.0f, 531.0f, 460.0f, 100.0f };
const juce::Rectangle<float> program { 6.0f, 637.0f, 460.0f, 69.0f };
const juce::Rectangle<float> everyone { 472.0f, 455.0f, 243.0f, 151.0f };
const juce::Rectangle<float> output { 721.0f, 455.0f, 297.0f, 151.0f };
const juce::Rectangle<float> brand { 472.0f, 612.0f, 546.0f, 94.0f };
} // namespace panels

// Used both as the caption's left offset and as the margin before the rule's end, so captions sit
// symmetrically in their panel.
constexpr float captionInset = 12.0f;
// The space between a knob's bottom edge and the top of its name.
constexpr float labelGap = 6.0f;

juce::Point<float> captionPosition (juce::Rectangle<float> panel)
{
    // The caption box starts 6 pixels below the panel's top edge.
    return { panel.getX() + captionInset, panel.getY() + 6.0f };
}

float captionRuleEnd (juce::Rectangle<float> panel)
{
    return panel.getRight() - captionInset;
}

void drawLabelledKnob (juce::Graphics& g, const ArtworkFont& font, juce::Rectangle<float> knob,
                       const juce::String& label)
{
    drawKnobBody (g, knob);
    // The label takes the default 10.5 height and sits labelGap below the knob.
    drawControlLabel (g, font, label, knob.getCentreX(), knob.getBottom() + labelGap);
}

void drawButtonWell (juce::Graphics& g, juce::Rectangle<float> button)
{
    // A 4-pixel corner plus a 2-pixel margin gives the well a 6-pixel corner, concentric with the
    // faces' 4-pixel corner.
    drawWell (g, button, 2.0f, 4.0f);
}

void drawPersonFigure (juce::Graphics& g, int drawing, juce::Rectangle<float> area, float opacity)
{
    // If no drawable is returned, nothing is drawn. The centred placement scales the figure to fit
    // the area with its proportions kept.
    if (auto figure = makePersonDrawable (drawing))
        figure->drawWithin (g, area, juce::RectanglePlacement::centred, opacity);
}

void paintChassis (juce::Graphics& g)
{
    // Covers the whole image, so no pixel of the opaque image is left unpainted.
    const auto bounds = juce::Rectangle<float> (0.0f, 0.0f, (float) layout::width, (float) layout::height);
    g.setGradientFill (juce::ColourGradient::vertical (palette::chassisTop, 0.0f, palette::chassisBottom,
                                                       bounds.getBottom()));
    g.fillRect (bounds);

    // A faint diagonal sheen across the metal.
    juce::ColourGradient sheen (juce::Colours::white.withAlpha (0.035f), 0.0f, 0.0f,
                                juce::Colours::white.withAlpha (0.0f), 700.0f, 500.0f, false);
    // A linear gradient from the top-left corner towards (700, 500), only 3.5% white where it
    // starts, laid over the vertical chassis fill.
    g.setGradientFill (sheen);
    g.fillRect (bounds);
}

void paintPersonDisplay (juce::Graphics& g)
{
    const auto bezel = panels::displayBezel;
    // The shadow needs integer bounds and is drawn first, so the bezel covers all of it except the
    // soft edge below.
    juce::DropShadow (juce::Colours::black.withAlpha (0.6f), 6, { 0, 1 }).drawForRectangle (g, bezel.toNearestInt());
    g.setColour (palette::bezel);
    g.fillRoundedRectangle (bezel, 5.0f);
    g.setColour (palette::panelEdge);
    g.drawRoundedRectangle (bezel.reduced (0.5f), 5.0f, 1.0f);

    // The display paints itself over this field; it stays dark and empty here.
    g.setColour (palette::displayField);
    // The field uses the same rounded box as the live display, so the two line up exactly.
    g.fillRect (placed (layout::personDisplay));
}

void paintPersonPanel (juce::Graphics& g, const ArtworkFont& font)
{
    const auto panel = panels::person;
    drawPanel (g, panel);
    drawCaption (g, font, "PERSON", captionPosition (panel), captionRuleEnd (panel));

    // The selected person, waving, beside its selector.
    drawPersonFigure (g, 2, { 582.0f, 60.0f, 54.0f, 40.0f }, 1.0f);

    // Both header labels sit at a fixed y of 50, above the row of buttons.
    drawControlLabel (g, font, "SOLO", placed (layout::soloButton).getCentreX(), 50.0f);
    drawControlLabel (g, font, "SELECTED",
                      (placed (layout::selectedLabel).getX() + placed (layout::nextPersonButton).getRight()) * 0.5f, 50.0f);
    drawButtonWell (g, placed (layout::soloButton));
    drawField (g, placed (layout::selectedLabel));
    drawButtonWell (g, placed (layout::prevPersonButton));
    drawButtonWell (g, placed (layout::nextPersonButton));

    const auto subCaptionX = panel.getX() + captionInset;
    const auto ruleEnd = captionRuleEnd (panel);

    // The three groups are separated by sub-captions at fixed heights of 112, 224 and 334, each
    // spanning the panel's caption width.
    drawSubCaption (g, font, "FREQUENCY SHIFT", { subCaptionX, 112.0f }, ruleEnd);
    drawLabelledKnob (g, font, placed (layout::pitchShiftKnob), "SHIFT");
    drawLabelledKnob (g, font, placed (layout::pitchModGainKnob), "MOD DEPTH");
    drawLabelledKnob (g, font, placed (layout::pitchModSpeedKnob), "MOD SPEED");

    drawSubCaption (g, font, "DELAY", { subCaptionX, 224.0f }, ruleEnd);
    drawLabelledKnob (g, font, placed (layout::delayTimeKnob), "TIME");
    drawLabelledKnob (g, font, placed (layout::delayModGainKnob), "MOD DEPTH");
    drawLabelledKnob (g, font, placed (layout::delayModSpeedKnob), "MOD SPEED");

    drawSubCaption (g, font, "STAGE", { subCaptionX, 334.0f }, ruleEnd);
    drawLabelledKnob (g, font, placed (layout::panKnob), "PAN");
    drawLabelledKnob (g, font, placed (layout::gainKnob), "GAIN");
}

void paintReverbPanel (juce::Graphics& g, const ArtworkFont& font)
{
    const auto panel = panels::reverb;
    drawPanel (g, panel);
    drawCaption (g, font, "REVERB", captionPosition (panel), captionRuleEnd (panel));

    drawLabelledKnob (g, font, placed (layout::reverbWetKnob), "MIX");
    drawLabelledKnob (g, font, placed (layout::reverbSizeKnob), "SIZE");
    drawLabelledKnob (g, font, placed (layout::reverbLowCutKnob), "LOW CUT");
    drawLabelledKnob (g, font, placed (layout::reverbHighCutKnob), "HIGH CUT");
}

// A small crowd in the corner: the ensemble that the plug-in makes, one of
// them waving the way the selected person does in the display.
void paintCrowdPanel (juce::Graphics& g, const ArtworkFont& font)
{
    const auto panel = panels::crowd;
    drawPanel (g, panel);

    // The stage is the panel inset by 8, with 28 more taken off the bottom to leave room for the
    // name line.
    const auto stage = panel.reduced (8.0f).withTrimmedBottom (28.0f);
    g.setColour (palette::displayField);
    g.fillRoundedRectangle (stage, 4.0f);
    g.setColour (palette::panelEdge);
    g.drawRoundedRectangle (stage.reduced (0.5f), 4.0f, 1.0f);

    constexpr float figureWidth = 48.0f;
    constexpr float figureHeight = 35.2f;
    struct Spot
    {
        float x, y;
        int drawing;
        float opacity;
    };
    // Figures are painted in list order, so the fainter ones at the back come first and the
    // full-opacity ones further down cover them; drawing 1 comes last, at the front and centre.
    const Spot spots[] = { { 876.0f, 326.0f, 0, 0.55f }, { 946.0f, 324.0f, 0, 0.55f }, { 908.0f, 334.0f, 0, 0.75f },
                           { 864.0f, 360.0f, 0, 1.0f },  { 958.0f, 362.0f, 0, 1.0f },  { 912.0f, 366.0f, 1, 1.0f } };
    // The clip keeps figures that overhang the stage inside its rounded box, and restoreState
    // lifts the clip again before the text below is drawn.
    g.saveState();
    g.reduceClipRegion (stage.toNearestInt());
    for (const auto& spot : spots)
        drawPersonFigure (g, spot.drawing, { spot.x, spot.y, figureWidth, figureHeight }, spot.opacity);
    g.restoreState();

    g.setColour (palette::dimText);
    drawTextLine (g, font.withHeight (11.0f, 0.3f), "ZEMBRIK",
                  { panel.getX(), stage.getBottom() + 6.0f, panel.getWidth(), 16.0f }, juce::Justification::centred);
}

void paintPersonsPanel (juce::Graphics& g, const ArtworkFont& font)
{
    const auto panel = panels::persons;
    drawPanel (g, panel);
    // Two captions share the first row: PERSONS ends its rule at the add button, and DISPLAY
    // starts and ends with the axis box.
    drawCaption (g, font, "PERSONS", captionPosition (panel), placed (layout::addPersonButton).getRight());
    drawCaption (g, font, "DISPLAY", { placed (layout::axisBox).getX(), panel.getY() + 6.0f }, placed (layout::axisBox).getRight());

    drawField (g, placed (layout::populationLabel));
    drawButtonWell (g, placed (layout::removePersonButton));
    drawButtonWell (g, placed (layout::addPersonButton));
    drawField (g, placed (layout::axisBox));
}

void paintRandomisePanel (juce::Graphics& g, const ArtworkFont& font)
{
    const auto panel = panels::randomise;
    drawPanel (g, panel);
    drawCaption (g, font, "RANDOMISE", captionPosition (panel), placed (layout::randomiseButton).getRight());
    // RANGE starts 8 pixels left of the lower knob and sits 8 below the panel top, 2 lower than
    // the main caption.
    drawSubCaption (g, font, "RANGE", { placed (layout::randLowerKnob).getX() - 8.0f, panel.getY() + 8.0f },
                    captionRuleEnd (panel));

    drawButtonWell (g, placed (layout::randomiseAllToggle));
    drawButtonWell (g, placed (layout::randomiseButton));
    drawField (g, placed (layout::randomiseWhatBox));

    drawKnobBody (g, placed (layout::randLowerKnob));
    drawKnobBody (g, placed (layout::randUpperKnob));
    // These two knobs are labelled directly rather than through drawLabelledKnob, with a 4-pixel
    // gap instead of labelGap.
    drawControlLabel (g, font, "LOWER", placed (layout::randLowerKnob).getCentreX(), placed (layout::randLowerKnob).getBottom() + 4.0f);
    drawControlLabel (g, font, "UPPER", placed (layout::randUpperKnob).getCentreX(), placed (layout::randUpperKnob).getBottom() + 4.0f);
}

void paintProgramPanel (juce::Graphics& g, const ArtworkFont& font)
{
    const auto panel = panels::program;
    drawPanel (g, panel);
    // The rule ends at the program name field rather than at the panel margin.
    drawCaption (g, font, "PROGRAM", captionPosition (panel), placed (layout::programNameLabel).getRight());

    drawButtonWell (g, placed (layout::presetsButton));
    drawButtonWell (g, placed (layout::prevProgramButton));
    drawButtonWell (g, placed (layout::nextProgramButton));
    drawField (g, placed (layout::programNameLabel));
}

void paintEveryonePanel (juce::Graphics& g, const ArtworkFont& font)
{
    const auto panel = panels::everyone;
    drawPanel (g, panel);
    drawCaption (g, font, "EVERYONE", captionPosition (panel), captionRuleEnd (panel));

    drawLabelledKnob (g, font, placed (layout::spreadKnob), "SPREAD");
    drawLabelledKnob (g, font, placed (layout::pitchAllKnob), "SHIFT");
}

void paintOutputPanel (juce::Graphics& g, const ArtworkFont& font)
{
    const auto panel = panels::output;
    drawPanel (g, panel);
    drawCaption (g, font, "OUTPUT", captionPosition (panel), captionRuleEnd (panel));

    // Every name in the panel sits on one line, under the knobs.
    const auto labelTop = placed (layout::wetKnob).getBottom() + labelGap;
    constexpr float switchLabelHeight = 9.5f; // the two switches sit only 16 pixels apart

    // A corner of half the height gives the switch's well rounded pill ends; the clip lamp below
    // uses half its width and becomes a circle.
    drawWell (g, placed (layout::activeButton), 2.0f, placed (layout::activeButton).getHeight() * 0.5f);
    drawControlLabel (g, font, "ACTIVE", placed (layout::activeButton).getCentreX(), labelTop, switchLabelHeight);
    drawWell (g, placed (layout::bassCutButton), 2.0f, placed (layout::bassCutButton).getHeight() * 0.5f);
    drawControlLabel (g, font, "BASS CUT", placed (layout::bassCutButton).getCentreX(), labelTop, switchLabelHeight);

    drawLabelledKnob (g, font, placed (layout::dryKnob), "DRY");

    drawWell (g, placed (layout::clipLed), 2.0f, placed (layout::clipLed).getWidth() * 0.5f);
    // CLIP keeps the default label height, because only the two closely spaced switches need the
    // smaller type.
    drawControlLabel (g, font, "CLIP", placed (layout::clipLed).getCentreX(), labelTop);

    drawLabelledKnob (g, font, placed (layout::wetKnob), "WET");
}

void paintBrand (juce::Graphics& g, const ArtworkFont& font)
{
    // The brand band gets no drawPanel, so the name sits straight on the chassis.
    const auto band = panels::brand;

    const auto wordmarkFont = font.withHeight (54.0f, 0.14f);
    const auto wordmarkWidth = wordmarkFont.getStringWidthFloat ("VELMORA");
    // The box is 4 pixels wider than the measured name and 58 high, centred 40 pixels below the
    // band's top.
    const auto wordmark = juce::Rectangle<float> (wordmarkWidth + 4.0f, 58.0f)
                              .withCentre ({ band.getCentreX(), band.getY() + 40.0f });

    // Engraved: a dark copy one pixel up, then the light face.
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    drawTextLine (g, wordmarkFont, "VELMORA", wordmark.translated (0.0f, -1.0f), juce::Justification::centred);

    juce::ColourGradient face (juce::Colour (0xffe9eef5), 0.0f, wordmark.getY() + 10.0f, juce::Colour (0xff8a97a8),
                               0.0f, wordmark.getBottom() - 8.0f, false);
    g.setGradientFill (face);
    // The face is drawn one pixel down while the dark copy sits one pixel up, so the dark shows as
    // an edge along the top of the letters.
    drawTextLine (g, wordmarkFont, "VELMORA", wordmark.translated (0.0f, 1.0f), juce::Justification::centred);

    // An orange accent under the middle of the name, between two thin rules.
    const auto accentY = wordmark.getBottom() + 5.0f;
    constexpr float accentWidth = 56.0f;
    // The 56 by 3 accent is centred on the band, 5 pixels below the name box.
    const auto accent = juce::Rectangle<float> (accentWidth, 3.0f).withCentre ({ band.getCentreX(), accentY });
    g.setColour (palette::divider);
    // The thin rule spans the full width of the name, and the accent painted after it covers its
    // middle.
    g.fillRect (juce::Rectangle<float> (wordmark.getX(), accentY - 0.5f, wordmark.getWidth(), 1.0f));
    g.setColour (palette::accent);
    g.fillRoundedRectangle (accent, 1.5f);
}
} // namespace

juce::Image makeBackground (const ArtworkFont& font)
{
    // An RGB image has no alpha channel, so the background is always opaque; the true flag clears
    // it before painting starts.
    juce::Image image (juce::Image::RGB, layout::width, layout::height, true);
    juce::Graphics g (image);

    // The chassis must come first, since every later step paints over it.
    paintChassis (g);
    paintPersonDisplay (g);
    paintPersonPanel (g, font);
    paintReverbPanel (g, font);
    paintCrowdPanel (g, font);
    paintPersonsPanel (g, font);
    paintRandomisePanel (g, font);
    paintProgramPanel (g, font);
    paintEveryonePanel (g, font);
    paintOutputPanel (g, font);
    paintBrand (g, font);
    return image;
}
} // namespace artwork
