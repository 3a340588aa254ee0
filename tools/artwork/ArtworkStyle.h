#pragma once

#include <juce_graphics/juce_graphics.h>

// The shared look of the artwork: one palette, one typeface and the few
// drawing primitives that the background and the button faces are made of.
namespace artwork
{
namespace palette
{
const juce::Colour chassisTop { 0xff171e29 };
const juce::Colour chassisBottom { 0xff0c1117 };
const juce::Colour panelTop { 0xff1d2635 };
const juce::Colour panelBottom { 0xff151c27 };
const juce::Colour panelEdge { 0xff2a3547 };
const juce::Colour panelHighlight { 0xff36455d };
const juce::Colour well { 0xff080c12 };
const juce::Colour fieldFill { 0xff09111b };
const juce::Colour fieldEdge { 0xff33445b };
const juce::Colour displayField { 0xff101b29 }; // the person display's own background
const juce::Colour bezel { 0xff06090e };
const juce::Colour divider { 0xff263143 };
const juce::Colour labelText { 0xff9eafc4 };
const juce::Colour dimText { 0xff5c6c82 };
const juce::Colour brightText { 0xffeef2f7 };
const juce::Colour faceTop { 0xff2b3648 };
const juce::Colour faceBottom { 0xff1b2331 };
const juce::Colour faceEdge { 0xff3e4e66 };
const juce::Colour accent { 0xffff8c1a }; // also the waving persons' outline
const juce::Colour accentLight { 0xffffb55e };
const juce::Colour accentDark { 0xffd8650a };
const juce::Colour soloTop { 0xffffe866 };
const juce::Colour soloBottom { 0xffe2b000 };
const juce::Colour lampRed { 0xffff3b2e };
const juce::Colour scaleTick { 0xff4f5e73 };
const juce::Colour scaleTickEnd { 0xff8596ad };
} // namespace palette

// The editor's typeface, loaded from the font file that the plug-in embeds.
class ArtworkFont
{
public:
    explicit ArtworkFont (const juce::File& fontFile);

    bool isValid() const { return typeface != nullptr; }
    juce::Font withHeight (float height, float extraKerning = 0.0f) const;

private:
    juce::Typeface::Ptr typeface;
};

// Text in one line, centred or aligned in the area, squeezed sideways only when
// it would not fit.
void drawTextLine (juce::Graphics& g, const juce::Font& font, const juce::String& text,
                   juce::Rectangle<float> area, juce::Justification justification);

// A raised panel.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> area);

// A panel's caption in the accent colour, with a rule after it up to ruleEnd.
void drawCaption (juce::Graphics& g, const ArtworkFont& font, const juce::String& caption,
                  juce::Point<float> topLeft, float ruleEnd);

// A small caption with a rule that runs to the right end of the given width.
void drawSubCaption (juce::Graphics& g, const ArtworkFont& font, const juce::String& caption,
                     juce::Point<float> topLeft, float ruleEnd);

// A control's name, centred under (or over) it; closely packed controls take a
// slightly smaller size.
void drawControlLabel (juce::Graphics& g, const ArtworkFont& font, const juce::String& text,
                       float centreX, float top, float height = 10.5f);

// The recess that an opaque button face sits in; it hides the seams that
// scaling makes between the face and the background.
void drawWell (juce::Graphics& g, juce::Rectangle<float> place, float margin, float cornerSize);

// The dark, framed field behind a label or a combo box.
void drawField (juce::Graphics& g, juce::Rectangle<float> place);

// The body of a knob with its scale; the knob look draws only the pointer.
void drawKnobBody (juce::Graphics& g, juce::Rectangle<float> place);

// The face of a push button, filling the whole area (button images are opaque):
// dark when idle, or lit with the two gradient colours and a light edge.
void drawIdleFace (juce::Graphics& g, juce::Rectangle<float> area);
void drawLitFace (juce::Graphics& g, juce::Rectangle<float> area,
                  juce::Colour top, juce::Colour bottom);
} // namespace artwork
