/*
 * Checks EditorTextButton's look by drawing into transparent images and measuring where ink lands.
 * The areas covered are popup-menu separators, item text, highlights and submenu arrows, the alert
 * window's size, buttons, corners, warning icon and text, the combo box, and labels. Reference
 * text is drawn with the look's embeddedFont at the expected height, so a wrong scale constant
 * shows as different bounds. The TextLook fixture sets the popup-menu colours once. DefaultLook
 * makes the look the framework default for a scope, wherever the framework itself must build or
 * lay out through it.
 */
#include "editor/EditorTextButton.h"

#include <gtest/gtest.h>

#include <functional>

// The editor's text look, drawn into images: measurements where a wrong constant shows.

namespace
{
/** The smallest rectangle holding every pixel more opaque than the threshold. */
juce::Rectangle<int> inkBounds (const juce::Image& image, int threshold = 100)
{
    // When no pixel passes the threshold, this stays the default empty rectangle.
    juce::Rectangle<int> bounds;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > threshold)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = any ? bounds.getUnion (pixel) : pixel;
                any = true;
            }
    return bounds;
}

juce::Image paint (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    // The image starts cleared, so every pixel the drawing leaves alone has alpha 0.
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

/** Where text lands when drawn in a font of a given height, fitted on one line into an area. */
juce::Rectangle<int> referenceText (const juce::Font& font, float height, const juce::String& text, int width,
                                    int imageHeight, juce::Rectangle<int> area, juce::Justification justification)
{
    // The reference is what the framework draws itself: white text, one line, fitted into the
    // area. The tests compare its ink with the look's.
    return inkBounds (paint (width, imageHeight,
                             [&] (juce::Graphics& g)
                             {
                                 g.setColour (juce::Colours::white);
                                 g.setFont (font.withHeight (height));
                                 g.drawFittedText (text, area, justification, 1);
                             }));
}

/** Makes a look the default one for a scope: the framework lays out and draws through it. */
struct DefaultLook
{
    // Scoped use: the destructor passes nullptr, which returns the framework to its own default
    // look.
    explicit DefaultLook (juce::LookAndFeel& look) { juce::LookAndFeel::setDefaultLookAndFeel (&look); }
    ~DefaultLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
};

/** The bounds of the white pixels of an image: text drawn white on a dark ground. */
juce::Rectangle<int> whiteInk (const juce::Image& image)
{
    // Unlike inkBounds, this tests all three channels above 200. Dark ground, the red outline and
    // yellow icon pixels are therefore left out.
    juce::Rectangle<int> bounds;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            if (c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
        }
    return bounds;
}

class TextLook : public ::testing::Test
{
protected:
    // White text on a blue highlight lets the tests tell the highlight, the text and the
    // transparent ground apart by colour alone.
    TextLook()
    {
        look.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
        look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colours::blue);
        look.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::white);
    }

    // Draws one popup item filling the whole image, with no shortcut text and no text colour
    // override.
    juce::Image menuItem (int width, int height, bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                          bool hasSubMenu, const juce::String& text, const juce::Drawable* icon = nullptr)
    {
        return paint (width, height,
                      [&] (juce::Graphics& g)
                      {
                          look.drawPopupMenuItem (g, { 0, 0, width, height }, isSeparator, isActive, isHighlighted,
                                                  isTicked, hasSubMenu, text, {}, icon, nullptr);
                      });
    }

    EditorTextButton look;
};

TEST_F (TextLook, SeparatorIsADarkLineOverALightOneInTheMiddle)
{
    // The dark row is (height − 2) / 2 in integer division: 10 gives 4, 2 gives 0 and 7 gives 2.
    for (const auto& [height, darkRow] : { std::pair { 10, 4 }, std::pair { 2, 0 }, std::pair { 7, 2 } })
    {
        const auto image = menuItem (100, height, true, true, false, false, false, {});

        for (int y = 0; y < height; ++y)
        {
            const auto expected = y == darkRow ? juce::Colour (0x33000000)
                                : y == darkRow + 1 ? juce::Colour (0x66ffffff)
                                                   : juce::Colours::transparentBlack;
            // Columns 5 and 94 carry the line, while 4 and 95 stay clear. The line therefore spans
            // x 5 to 94 of a 100-pixel item.
            EXPECT_EQ (image.getPixelAt (5, y), expected) << "height " << height << " row " << y;
            EXPECT_EQ (image.getPixelAt (94, y), expected) << "height " << height << " row " << y;
            EXPECT_EQ (image.getPixelAt (4, y).getAlpha(), 0) << "height " << height << " row " << y;
            EXPECT_EQ (image.getPixelAt (95, y).getAlpha(), 0) << "height " << height << " row " << y;
        }
    }
}

TEST_F (TextLook, MenuTextFillsNineTenthsOfTheItemAfterTheIconColumn)
{
    // A program-menu item: 18 high, text at 16.2 after a 16-pixel icon column.
    const auto item = inkBounds (menuItem (200, 18, false, true, false, false, false, "HHHH"));
    // 16.2 is nine tenths of 18. The reference area starts 1 down and at x 17, one pixel plus the
    // 16-pixel column, and it is 2 shorter than the item.
    EXPECT_EQ (item, referenceText (look.embeddedFont, 16.2f, "HHHH", 200, 18, { 17, 1, 179, 16 },
                                    juce::Justification::centredLeft));

    // 25 high with an icon: a 22-pixel column, then 11 more before the text.
    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 8.0f, 8.0f)));
    icon.setFill (juce::Colours::red);
    const auto withIcon = menuItem (200, 25, false, true, false, true, false, "HHHH", &icon);
    // 22.5 is nine tenths of 25. x 34 is 1 + 22 + 11 and the height 23 is 25 − 2.
    const auto text = referenceText (look.embeddedFont, 22.5f, "HHHH", 200, 25, { 34, 1, 161, 23 },
                                     juce::Justification::centredLeft);
    // Only the right edge and the height are compared, because the red icon also counts as ink and
    // moves the left edge.
    EXPECT_EQ (inkBounds (withIcon).getRight(), text.getRight());
    EXPECT_EQ (inkBounds (withIcon).getHeight(), text.getHeight());

    // The icon, centred in its column, and no tick beside it.
    EXPECT_EQ (withIcon.getPixelAt (12, 12), juce::Colours::red);
    // The item is ticked, yet nothing with green above 100 may appear left of the text. The red
    // icon has no green, so a passing check means no tick was drawn.
    for (int x = 1; x < 34; ++x)
        for (int y = 0; y < 25; ++y)
        {
            const auto pixel = withIcon.getPixelAt (x, y);
            EXPECT_FALSE (pixel.getAlpha() > 0 && pixel.getGreen() > 100) << x << "," << y;
        }
}

TEST_F (TextLook, InactiveHighlightedItemKeepsAnOpaqueHighlightUnderFaintText)
{
    const auto image = menuItem (200, 18, false, false, true, false, false, "HHHH");

    // The highlight is inset by one pixel: the corner is clear, while (1, 1) and (198, 16) are
    // solid blue.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (1, 1), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (198, 16), juce::Colours::blue);

    int brightest = 0;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 18; ++y)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());
    // 255 × 0.3 = 76.5, so the faint text's red channel should peak near 77.
    EXPECT_NEAR (brightest, 77, 3) << "white at 0.3 over blue";
}

TEST_F (TextLook, SubMenuArrowFollowsTheMenuFontNotTheItemHeight)
{
    // The arrow's expected height is tied to the font's ascent, so items 18 and 40 high must give
    // arrows of the same size.
    const auto arrowH = 0.6f * look.embeddedFont.getAscent();

    for (const int height : { 18, 40 })
    {
        // The lower threshold of 60 keeps the arrow's antialiased edges in its bounds.
        const auto arrow = inkBounds (menuItem (200, height, false, true, false, false, true, {}), 60);
        EXPECT_NEAR ((float) arrow.getHeight(), arrowH + 2.0f, 1.5f) << height;
        // The arrow is centred in the item below a one-pixel inset: row 9 at height 18 and row 20
        // at height 40.
        EXPECT_NEAR ((float) arrow.getCentreY(), (float) (1 + (height - 2) / 2), 1.0f) << height;
        EXPECT_NEAR ((float) arrow.getX(), (float) (199 - (int) arrowH) - 1.0f, 1.0f) << height;
    }
}

TEST_F (TextLook, AlertWindowGrowsAndMovesItsButtons)
{
    // The framework's alert as it lays it out through this look...
    juce::Rectangle<int> baseBounds;
    std::vector<juce::Rectangle<int>> baseButtons;
    {
        const DefaultLook ourLookIsTheDefault (look);
        // The qualified call skips this look's override and gives the framework's own layout. It
        // runs while the look is the default, so that layout uses this look's fonts and sizes.
        std::unique_ptr<juce::AlertWindow> base (look.juce::LookAndFeel_V2::createAlertWindow (
            "Selecting a preset cancels any edits!", "Do you want to proceed?", "YES", "YES - Don't ask again", "NO",
            juce::MessageBoxIconType::WarningIcon, 3, nullptr));
        baseBounds = base->getBounds();
        for (auto* child : base->getChildren())
            if (dynamic_cast<juce::TextButton*> (child) != nullptr)
                baseButtons.push_back (child->getBounds());
    }

    // ... and this look's own, made while the framework's default look is the default: it
    // draws in this look and is laid out by it.
    std::unique_ptr<juce::AlertWindow> ours (look.createAlertWindow (
        "Selecting a preset cancels any edits!", "Do you want to proceed?", "YES", "YES - Don't ask again", "NO",
        juce::MessageBoxIconType::WarningIcon, 3, nullptr));
    EXPECT_EQ (&ours->getLookAndFeel(), &look);
    // expanded(25) makes the window 50 wider and 50 taller than the framework's, with the same
    // centre.
    EXPECT_EQ (ours->getBounds(), baseBounds.expanded (25));
    ASSERT_EQ (ours->getNumButtons(), 3);
    ASSERT_EQ (baseButtons.size(), 3u);

    size_t buttons = 0;
    for (auto* child : ours->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            // Every button keeps its framework position shifted by (5, 40) and is 25 high.
            EXPECT_EQ (button->getBounds(), baseButtons[buttons] + juce::Point<int> (5, 40)) << button->getButtonText();
            EXPECT_EQ (button->getHeight(), 25);
            ++buttons;
        }
    EXPECT_EQ (buttons, 3u);

    juce::TextButton anyButton;
    // 22.5 is nine tenths of the 25-pixel button height. The title font is the full 25 and bold.
    EXPECT_EQ (look.getTextButtonFont (anyButton, 25).getHeight(), 22.5f);
    EXPECT_EQ (look.getAlertWindowTitleFont().getHeight(), 25.0f);
    EXPECT_TRUE (look.getAlertWindowTitleFont().isBold());
}

TEST_F (TextLook, AlertBoxHasSquareCornersAFaintYellowWarningAndTextAfterTheIcon)
{
    look.setColour (juce::AlertWindow::outlineColourId, juce::Colours::red);
    look.setColour (juce::AlertWindow::backgroundColourId, juce::Colours::black);
    look.setColour (juce::AlertWindow::textColourId, juce::Colours::white);

    juce::AttributedString text;
    text.append ("H", juce::Font (20.0f), juce::Colours::white);
    juce::TextLayout layout;
    layout.createLayout (text, 300.0f);

    // Builds an alert with three buttons while the look is the default and sizes it 400 × 200. It
    // then draws only the box through drawAlertBox, with the text area's height as given.
    const auto drawBox = [&] (juce::MessageBoxIconType icon, int textAreaHeight = 100)
    {
        const DefaultLook ourLookIsTheDefault (look);
        juce::AlertWindow alert ("title", "message", icon);
        for (const auto* name : { "a", "b", "c" })
            alert.addButton (name, 0);
        alert.setSize (400, 200);
        return paint (400, 200, [&] (juce::Graphics& g)
                      { look.drawAlertBox (g, alert, { 0, 0, 300, textAreaHeight }, layout); });
    };

    const auto warning = drawBox (juce::MessageBoxIconType::WarningIcon);
    // An exact outline colour in the corner pixel, and an opaque pixel without green at the
    // opposite corner, rule out rounding there.
    EXPECT_EQ (warning.getPixelAt (0, 0), juce::Colours::red) << "square corner";
    EXPECT_GT (warning.getPixelAt (399, 199).getAlpha(), 240) << "square corner";
    EXPECT_EQ (warning.getPixelAt (399, 199).getGreen(), 0);
    EXPECT_EQ (warning.getPixelAt (300, 150), juce::Colours::black);

    // The icon is 110 square at (10, 10): a triangle with its lower corners near (10, 120)
    // and (120, 120), filled 0x40ffff00 over the background.
    const auto insideIcon = warning.getPixelAt (30, 110);
    EXPECT_NEAR (insideIcon.getRed(), 0x40, 2);
    EXPECT_NEAR (insideIcon.getGreen(), 0x40, 2);
    EXPECT_EQ (insideIcon.getBlue(), 0);
    EXPECT_EQ (warning.getPixelAt (30, 123), juce::Colours::black) << "below the icon";

    // The text: right after the frame without an icon; with one, as far after the icon as the
    // icon is from the frame (130 for the icon of 110, 80 for one of 60, which three buttons
    // and a text area of 50 make); 30 pixels down in all.
    const auto withIcon = whiteInk (warning.getClippedImage ({ 80, 20, 320, 100 }));
    const auto withSmallIcon = whiteInk (drawBox (juce::MessageBoxIconType::WarningIcon, 50).getClippedImage ({ 70, 20, 330, 100 }));
    const auto withoutIcon = whiteInk (drawBox (juce::MessageBoxIconType::NoIcon).getClippedImage ({ 0, 20, 320, 100 }));
    ASSERT_FALSE (withIcon.isEmpty());
    ASSERT_FALSE (withSmallIcon.isEmpty());
    ASSERT_FALSE (withoutIcon.isEmpty());
    // All three text blocks start at the same height, and the one without an icon starts within 5
    // pixels of the left edge.
    EXPECT_EQ (withIcon.getX() + 80, withoutIcon.getX() + 129);
    EXPECT_EQ (withSmallIcon.getX() + 70, withoutIcon.getX() + 79);
    EXPECT_EQ (withIcon.getY(), withoutIcon.getY());
    EXPECT_EQ (withSmallIcon.getY(), withoutIcon.getY());
    EXPECT_LT (withoutIcon.getX(), 5);
    // With the clip's 20 added back, the text's top lies between 30 and 39.
    EXPECT_GE (withoutIcon.getY() + 20, 30);
    EXPECT_LT (withoutIcon.getY() + 20, 40);
}

TEST_F (TextLook, TheTextOfTheEditorsBoxesStartsWhereTheWarningIconEnds)
{
    look.setColour (juce::AlertWindow::textColourId, juce::Colours::white);
    look.setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xff1e334c));
    const DefaultLook ourLookIsTheDefault (look);

    const struct
    {
        const char* title;
        const char* message;
        int buttons;
    } boxes[] = {
        { "Selecting a preset cancels any edits!", "Do you want to proceed?", 3 },
        { "The program was not saved!",
          "/home/musician/programs/choir.pgm could not be written: the folder may be read-only or the disk full. "
          "A file that was there is unchanged.",
          1 },
    };

    for (const auto& box : boxes)
    {
        // One box has three buttons and a short message; the other has one button and a long
        // message that must wrap.
        std::unique_ptr<juce::AlertWindow> window (look.createAlertWindow (
            box.title, box.message, "YES", "YES - Don't ask again", "NO", juce::MessageBoxIconType::WarningIcon,
            box.buttons, nullptr));
        const auto image = window->createComponentSnapshot (window->getLocalBounds());

        // Starting at the image height means a window without buttons would be scanned down to its
        // bottom.
        int buttonsTop = image.getHeight();
        for (auto* child : window->getChildren())
            if (dynamic_cast<juce::TextButton*> (child) != nullptr)
                buttonsTop = juce::jmin (buttonsTop, child->getY());

        // Above the buttons, inside the frame: the icon's yellow over the ground, the text's white.
        int iconRight = -1;
        int textLeft = image.getWidth();
        // Starting at 2 and stopping 2 short of the right side keeps the frame's pixels out of
        // both measures.
        for (int y = 2; y < buttonsTop; ++y)
            for (int x = 2; x < image.getWidth() - 2; ++x)
            {
                const auto c = image.getPixelAt (x, y);
                // Near-white pixels count as text. Reddish pixels with little blue count as the
                // icon's tint over the ground.
                if (c.getRed() > 160 && c.getGreen() > 160 && c.getBlue() > 160)
                    textLeft = juce::jmin (textLeft, x);
                else if (c.getBlue() < 0x48 && c.getRed() > 0x24)
                    iconRight = juce::jmax (iconRight, x);
            }

        ASSERT_GE (iconRight, 0) << box.title;
        // Every text pixel must lie to the right of every icon pixel, for both the short and the
        // wrapped message.
        EXPECT_GT (textLeft, iconRight) << box.title;
    }
}

TEST_F (TextLook, ComboBoxIsFlatWithASmallArrowNearItsRightEdge)
{
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    box.setSize (298, 28);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::black);
    // A red outline colour is set, so any outline drawn would show as red in the checks below.
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white);

    const auto draw = [&]
    { return paint (298, 28, [&] (juce::Graphics& g) { look.drawComboBox (g, 298, 28, false, 0, 0, 0, 0, box); }); };

    // The arrow (281, 12) to (288, 17) to (295, 12), stroked 2 wide.
    const auto image = draw();
    const auto arrow = whiteInk (image);
    EXPECT_NEAR (arrow.getX(), 281, 1);
    EXPECT_NEAR (arrow.getRight(), 295, 1);
    // The stroke is 2 wide, so the ink reaches about one pixel beyond the arrow's points, from y
    // 11 to 18.
    EXPECT_NEAR (arrow.getY(), 11, 1);
    EXPECT_NEAR (arrow.getBottom(), 18, 1);
    EXPECT_GT (image.getPixelAt (288, 16).getRed(), 200);
    // The look draws its own arrow only, not the base look's arrow further left.
    EXPECT_EQ (image.getPixelAt (274, 12), juce::Colours::black) << "not where the base draws its arrow";
    EXPECT_EQ (image.getPixelAt (0, 14), juce::Colours::black) << "no outline";
    EXPECT_EQ (image.getPixelAt (149, 0), juce::Colours::black) << "no outline";
    // The corner pixel is partly transparent, so the fill has rounded corners even without an
    // outline.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255) << "rounded corner";

    box.setEnabled (false);
    // A disabled box dims the arrow's red channel below 80.
    EXPECT_LT (draw().getPixelAt (288, 16).getRed(), 80);

    juce::Label label;
    look.positionComboBoxText (box, label);
    // The text label fills the box to just left of the arrow, 1 in from the top and left, and its
    // font is 24 high.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 288, 25));
    EXPECT_EQ (label.getFont().getHeight(), 24.0f);
    box.setLookAndFeel (nullptr);
}

TEST_F (TextLook, LabelTextFillsItsAreaInTheEditorsTypeface)
{
    juce::Label label ("label", "Monks");
    label.setLookAndFeel (&look);
    label.setSize (200, 28);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    // The expected border is a precondition of the reference area below, which starts 5 in and 1
    // down.
    ASSERT_EQ (label.getBorderSize(), juce::BorderSize<int> (1, 5, 1, 5));

    const auto draw = [&] { return paint (200, 28, [&] (juce::Graphics& g) { look.drawLabel (g, label); }); };

    // 26 is the label's 28 pixels less the top and bottom border. The text must land exactly where
    // the reference font puts it.
    EXPECT_EQ (inkBounds (draw()), referenceText (look.embeddedFont, 26.0f, "Monks", 200, 28, { 5, 1, 190, 26 },
                                                  juce::Justification::centred));

    label.setColour (juce::Label::outlineColourId, juce::Colours::white);
    label.setEnabled (false);
    const auto disabled = draw();
    // Disabled, the outline is drawn at half alpha: 255 × 0.5 gives about 128 in the corner pixel.
    EXPECT_NEAR (disabled.getPixelAt (0, 0).getAlpha(), 128, 2) << "outline at half alpha";
    // A threshold of 0 counts every touched pixel, so the ink must not spill past the 200-pixel
    // label.
    EXPECT_LE (inkBounds (disabled, 0).getWidth(), 200);
    int brightest = 0;
    for (int x = 1; x < 199; ++x)
        for (int y = 1; y < 27; ++y)
            brightest = juce::jmax (brightest, (int) disabled.getPixelAt (x, y).getAlpha());
    // The brightest pixel inside the outline is text at half alpha, so its alpha peaks near 128.
    EXPECT_NEAR (brightest, 128, 2) << "text at half alpha";
    label.setLookAndFeel (nullptr);
}
} // namespace
