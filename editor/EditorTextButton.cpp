/*
 * Draws the editor's labels, combo boxes, popup menu items and alert windows in the embedded
 * typeface, made once in the constructor; text buttons draw only their text. An alert is built by
 * the LookAndFeel_V2 version, its buttons are resized with this class's metrics, and the window is
 * then grown by 25 pixels on every side with its buttons shifted to match. drawAlertBox and
 * drawAlertIcon paint that grown window with fixed pixel offsets. Fonts are set to fixed pixel
 * heights rather than following the framework's defaults.
 */
#include "editor/EditorTextButton.h"

#include "editor/EmbeddedFont.h"

namespace
{
// The alert's icon stands this far from the frame's top and left edges.
constexpr int alertIconInset = 10;
} // namespace

// The typeface is loaded once here; every override that returns or sets embeddedFont reuses it.
EditorTextButton::EditorTextButton() : embeddedFont (makeEmbeddedFont())
{
}

//==============================================================================
void EditorTextButton::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
    // Text buttons show their text only: no body, frame or hover shading.
}

juce::Font EditorTextButton::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // 90% of the button's height, capped at 24: a 20-pixel button gets 18-pixel text, a 40-pixel
    // one 24.
    return juce::Font (juce::jmin (0.9f * (float) buttonHeight, 24.0f));
}

//==============================================================================
juce::AlertWindow* EditorTextButton::createAlertWindow (const juce::String& title, const juce::String& message,
                                                        const juce::String& button1, const juce::String& button2,
                                                        const juce::String& button3, juce::MessageBoxIconType iconType,
                                                        int numButtons, juce::Component* associatedComponent)
{
    // The base class creates the window with its title, message and buttons; the code below only
    // resizes and moves what it made.
    auto* window = juce::LookAndFeel_V2::createAlertWindow (title, message, button1, button2, button3, iconType,
                                                            numButtons, associatedComponent);

    // A window of its own on the desktop, made in the framework's default look: it draws in
    // this one, its buttons sized by this one as the framework sized them.
    juce::Array<juce::TextButton*> buttons;
    // Buttons are gathered in child order, so widths[i] belongs to buttons[i].
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.add (button);
    const auto widths = getWidthsForTextButtons (*window, buttons);
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setSize (widths[i], getAlertWindowButtonHeight());
    window->setLookAndFeel (this);

    const auto bounds = window->getBounds();
    // The window grows by 25 on each side: a 300 x 150 alert at (100, 100) becomes 350 x 200 at
    // (75, 75).
    window->setBounds (bounds.getX() - 25, bounds.getY() - 25, bounds.getWidth() + 50, bounds.getHeight() + 50);

    // Child positions are relative to the window, so they do not follow its growth; each button is
    // moved 5 right and 40 down.
    for (auto* button : buttons)
        button->setBounds (button->getBounds() + juce::Point<int> (5, 40));

    return window;
}

void EditorTextButton::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                     juce::TextLayout& textLayout)
{
    // The 2-pixel outline is centred on the window's edge, so only its inner pixel shows; the fill
    // below starts just inside that pixel, and the clip keeps all later drawing off it.
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRoundedRectangle (alert.getLocalBounds().toFloat(), 0.0f, 2.0f);

    const auto bounds = alert.getLocalBounds().reduced (1);
    g.reduceClipRegion (bounds);

    g.setColour (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), 0.0f);

    // The icon is at most 110 pixels and at most the box's height plus 20; with extra components
    // or more than two buttons it is also held to the text area's height plus 10. Example: three
    // buttons and a 60-pixel text area give min(110, 70) = 70.
    auto iconSize = juce::jmin (110, bounds.getHeight() + 20);
    if (alert.containsAnyExtraComponents() || alert.getNumButtons() > 2)
        iconSize = juce::jmin (iconSize, textArea.getHeight() + 10);

    // The text starts after the icon, as far from it as the icon is from the frame.
    auto textLeft = bounds.getX();
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        drawAlertIcon (g, alert.getAlertType(), iconSize);
        // A 70-pixel icon puts the text at 10 + 70 + 10 = 90; with no icon the text starts at the
        // box's left edge, one pixel in.
        textLeft = alertIconInset + iconSize + alertIconInset;
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    // The text's top is fixed at 30; its height leaves room below for a button row and 20 more
    // pixels.
    textLayout.draw (g, juce::Rectangle<int> (textLeft, 30, bounds.getRight() - textLeft,
                                              bounds.getHeight() - getAlertWindowButtonHeight() - 20)
                            .toFloat());
}

void EditorTextButton::drawAlertIcon (juce::Graphics& g, juce::MessageBoxIconType iconType, int iconSize)
{
    // The icon's square sits at the inset from the top-left corner with side iconSize. A warning
    // gets a rounded triangle; every other type gets a circle, with 'i' for info and '?' for the
    // rest.
    const juce::Rectangle<float> square ((float) alertIconInset, (float) alertIconInset, (float) iconSize,
                                         (float) iconSize);
    juce::Path icon;
    juce::Colour colour;
    char character;

    if (iconType == juce::MessageBoxIconType::WarningIcon)
    {
        icon.addTriangle (square.getCentreX(), square.getY(), square.getRight(), square.getBottom(), square.getX(),
                          square.getBottom());
        icon = icon.createPathWithRoundedCorners (5.0f);
        colour = juce::Colour (0x40ffff00);
        character = '!';
    }
    else
    {
        icon.addEllipse (square);
        colour = juce::Colour (0xff00b0b9).withAlpha (0.4f);
        character = iconType == juce::MessageBoxIconType::InfoIcon ? 'i' : '?';
    }

    // The character sits a little low in its shape and is cut out of it.
    juce::GlyphArrangement glyphs;
    // Bold, at 90% of the icon's size, laid into the same square moved 6 pixels down.
    glyphs.addFittedText (juce::Font (0.9f * (float) iconSize, juce::Font::bold),
                          juce::String::charToString ((juce::juce_wchar) (juce::uint8) character), square.getX(),
                          square.getY() + 6.0f,
                          (float) iconSize, (float) iconSize, juce::Justification::centred, 0);
    glyphs.createPath (icon);
    // With the glyph outlines added to the shape, even-odd filling turns the character's area into
    // a hole.
    icon.setUsingNonZeroWinding (false);

    g.setColour (colour);
    g.fillPath (icon);
}

int EditorTextButton::getAlertWindowButtonHeight()
{
    // Read by createAlertWindow when sizing the buttons and by drawAlertBox when leaving room
    // under the text.
    return 25;
}

juce::Font EditorTextButton::getAlertWindowTitleFont()
{
    // The title, message and general alert fonts are all 25 pixels high, the title bold.
    return juce::Font (25.0f, juce::Font::bold);
}

juce::Font EditorTextButton::getAlertWindowMessageFont()
{
    return juce::Font (25.0f);
}

juce::Font EditorTextButton::getAlertWindowFont()
{
    return juce::Font (25.0f);
}

//==============================================================================
void EditorTextButton::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                          const juce::String& text, const juce::String& shortcutKeyText,
                                          const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        drawPopupMenuSeparator (g, area);
        return;
    }

    // A colour passed in by the caller overrides the menu's text colour; highlighting overrides
    // both.
    auto colour = textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId);
    auto r = area.reduced (1);

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        colour = findColour (juce::PopupMenu::highlightedTextColourId);
    }

    g.setColour (colour);
    // The reduced opacity stays for the rest of the item, so text, tick, arrow and shortcut all
    // fade together.
    if (! isActive)
        g.setOpacity (0.3f);

    // The text fills the item's height, whatever the menu font's own height.
    const auto textHeight = 0.9f * (float) area.getHeight();
    auto font = getPopupMenuFont();
    font.setHeight (textHeight);
    g.setFont (font);

    // A square column as wide as the text height is taken from the left even when the item has no
    // icon or tick, so the text lines up across items.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (textHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
        // An item with an icon also leaves a gap of 45% of its height before the text.
        r.removeFromLeft (juce::roundToInt (0.45f * (float) area.getHeight()));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // The tick fills the column less a fifth of its width on each side.
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // The arrow's size follows the menu font's ascent at its default height, not the enlarged
        // textHeight.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        // The arrow's column is carved from the right, so the text and shortcut stop before it.
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto halfH = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x, halfH - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, halfH);
        arrow.lineTo (x, halfH + arrowH * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        // The shortcut shares the text's area, right-aligned, at three quarters of the text
        // height.
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void EditorTextButton::drawPopupMenuSeparator (juce::Graphics& g, juce::Rectangle<int> area)
{
    // A dark line over a light one, in the middle of the item.
    auto r = area.reduced (5, 0);
    // Area height 10 drops 4 rows, so the lines fall on rows 4 and 5; jmax keeps the drop at zero
    // for items two pixels or shorter.
    r.removeFromTop (juce::jmax (0, r.getHeight() / 2 - 1));

    g.setColour (juce::Colour (0x33000000));
    g.fillRect (r.removeFromTop (1));
    g.setColour (juce::Colour (0x66ffffff));
    g.fillRect (r.removeFromTop (1));
}

juce::Font EditorTextButton::getPopupMenuFont()
{
    // At the typeface's default height; drawPopupMenuItem sets the height on its own copy.
    return embeddedFont;
}

//==============================================================================
void EditorTextButton::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                     juce::ComboBox& box)
{
    // Square corners inside a property panel's choice component, 3-pixel corners everywhere else.
    const auto cornerSize = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (juce::Rectangle<int> (width, height).toFloat(), cornerSize);

    // The chevron is 14 pixels wide and ends 3 pixels from the right; height is halved in
    // integers, so height 28 gives c = 14 and points at y 12, 17 and 12.
    const auto c = (float) (height / 2);
    const auto w = (float) width;
    juce::Path arrow;
    arrow.startNewSubPath (w - 17.0f, c - 2.0f);
    arrow.lineTo (w - 10.0f, c + 3.0f);
    arrow.lineTo (w - 3.0f, c - 2.0f);

    // A disabled box keeps its arrow, drawn at 0.2 alpha.
    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));
}

juce::Font EditorTextButton::getComboBoxFont (juce::ComboBox& box)
{
    auto font = juce::LookAndFeel_V2::getComboBoxFont (box);
    font.setHeight (24.0f);
    return font;
}

void EditorTextButton::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The text label sits one pixel in from the top-left and stops 9 pixels short of the right
    // edge and 2 above the bottom.
    label.setBounds (1, 1, box.getWidth() - 10, box.getHeight() - 3);
    label.setFont (getComboBoxFont (box));
}

//==============================================================================
void EditorTextButton::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    // While the label is being edited its editor shows the text; here only the outline colour is
    // chosen, and only when enabled.
    if (label.isBeingEdited())
    {
        if (label.isEnabled())
            g.setColour (label.findColour (juce::Label::outlineColourId));
    }
    else
    {
        const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
        const auto font = getLabelFont (label);
        // Text is drawn inside the label's border size, not its full bounds.
        const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());

        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));

        // The text is always the editor's own typeface at the full height of its area; the
        // label's font only decides how many lines fit.
        g.setFont (embeddedFont);
        g.setFont ((float) textArea.getHeight());
        // Lines allowed are the area height over the label font's height, at least one: a 28-pixel
        // area with a 14-pixel label font allows 2.
        g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                          juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());

        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }

    // The rectangle takes the colour set last above.
    g.drawRect (label.getLocalBounds());
}
