/*
 * Declares the look-and-feel shared by the editor's labels, combo boxes, popup menus and alert. It
 * derives from LookAndFeel_V4 and overrides its drawing and font hooks so that text uses the
 * embedded typeface at fixed pixel heights, while the alert's window itself comes from
 * LookAndFeel_V2 and is then resized.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's look for everything that is neither a knob nor an image: the labels, the
    combo boxes and their lists, the program menu and the confirmation alert. Text buttons
    (the alert's) draw their text only. */
class EditorTextButton : public juce::LookAndFeel_V4
{
public:
    // Loads the embedded typeface into embeddedFont.
    EditorTextButton();

    // Buttons.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // Scales the text with the button's height, up to a cap.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;

    // Alert window.
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    // Draws the frame, icon and message text of a window made by createAlertWindow.
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    // Used both for sizing the alert's buttons and for the space left under its text.
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // Popup menu.
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    // Returns embeddedFont; item drawing sets its own height on a copy.
    juce::Font getPopupMenuFont() override;

    // Combo box.
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    // Places the combo box's text label and gives it the combo box font.
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    // Label.
    void drawLabel (juce::Graphics&, juce::Label&) override;

    // Public and loaded once by the constructor, at the framework's default height; users set
    // their own height on the font or on a copy.
    juce::Font embeddedFont;

private:
    // Used by drawPopupMenuItem for separator items.
    void drawPopupMenuSeparator (juce::Graphics&, juce::Rectangle<int> area);
    // Used by drawAlertBox for any alert type other than NoIcon.
    void drawAlertIcon (juce::Graphics&, juce::MessageBoxIconType iconType, int iconSize);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorTextButton)
};
