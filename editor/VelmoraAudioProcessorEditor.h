#pragma once

#include "editor/EditorTextButton.h"
#include "editor/Panel.h"
#include "editor/PersonKnobRow.h"
#include "editor/RotaryTick.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class VelmoraAudioProcessor;

/** The plug-in's window: a fixed layout over the background image, scaled with the window
    between half and full size. Global knobs and buttons, the selected person's row of
    eight knobs, and the person display. */
class VelmoraAudioProcessorEditor : public juce::AudioProcessorEditor,
                                    public juce::Slider::Listener,
                                    public juce::Label::Listener,
                                    public juce::ComboBox::Listener,
                                    public juce::Timer
{
public:
    static constexpr int numImages = 21;

    /** Positions in `images`; the background comes first. */
    enum ImageIndex
    {
        background, upArrow, upArrowOn, doArrow, doArrowOn, soloOff, soloOn, activeOff, activeOn,
        randomOff, randomOn, randWhoOn, randWhoOff, clipOff, clipOn, rightArrowOff, rightArrowOn,
        leftArrowOff, leftArrowOn, presetOff, presetOn
    };

    explicit VelmoraAudioProcessorEditor (VelmoraAudioProcessor& owner);
    ~VelmoraAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void sliderValueChanged (juce::Slider* slider) override;
    void labelTextChanged (juce::Label* label) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void timerCallback() override;

    /** Shows the knob row of the selected person (selectedCache) and hides all others. */
    void showSelectedPersonKnobs();

    /** Fills mainMenu: "Load Program", "Save Program" and the factory programs under "Presets:". */
    void buildProgramMenu();

    /** What the program menu does when it closes: 1 loads a program file, 2 saves one, 10 + i
        selects factory program i (through confirmPresetChange), 0 (dismissed) nothing. */
    static void programMenuCallback (int result, VelmoraAudioProcessorEditor* editor);

    /** Selects a program, clearing the edited flag, once the person allows it: at once without
        edits or once told not to ask; otherwise the question "Selecting a preset cancels any
        edits!" comes up over the editor, and its "YES" or "YES - Don't ask again" (which also
        sets disableAlert) selects the program when it is pressed; "NO" or the escape key keeps
        the edits. The question does not hold up the host: this returns at once. evenIfCurrent
        (the menu's choice) first leaves no program current, so that the program loads even
        when it was the current one, and none is current after "NO". While the question is up,
        a further change brings it forward and is dropped. */
    void confirmPresetChange (int program, bool evenIfCurrent = false);

    /** Open the file dialog and return; the chosen file is loaded or saved when it closes. */
    void loadProgram();
    void saveProgram();

    /** Fills `images` from the embedded artwork and takes the layout's size from the background. */
    void loadImages();

    /** Sizes the window for a height stored in a state, within the resize limits. */
    void applyStoredHeight (int height);

    /** Where the layout lies in the window: the largest rectangle of the background's shape
        within it, at most full size, centred. A host may give the window any shape. */
    juce::Rectangle<int> getLayoutArea() const;

    //==============================================================================
    // Members, in the order they are built; the attachments go before the controls they bind.
    juce::Label populationLabel { "0" };
    juce::Label selectedLabel { "1" };
    juce::Label programNameLabel;
    juce::Slider wetKnob, dryKnob, randLowerKnob, randUpperKnob;
    juce::ImageButton soloButton, activeButton, randomiseButton, randomiseAllToggle, bassCutButton;
    juce::ComboBox axisBox, randomiseWhatBox;
    juce::ImageButton presetsButton;
    juce::PopupMenu mainMenu, programMenu;
    juce::Slider spreadKnob, pitchAllKnob, reverbWetKnob, reverbSizeKnob, reverbHighCutKnob, reverbLowCutKnob;
    juce::ImageButton nextPersonButton, prevPersonButton, removePersonButton, addPersonButton, clipLed,
        prevProgramButton, nextProgramButton;
    std::unique_ptr<Panel> personDisplay;
    juce::OwnedArray<PersonKnobRow> personRows;
    int selectedCache = -1;
    int populationCache = -1;
    std::unique_ptr<RotaryTick> rotaryTick;
    std::unique_ptr<EditorTextButton> editorTextButton;
    std::unique_ptr<juce::FileChooser> fileChooser;
    // The message boxes up, owned here so that they close with the editor, before the look
    // they draw in; and the question before a program change among them, while it is up.
    juce::OwnedArray<juce::AlertWindow> messageBoxes;
    juce::Component::SafePointer<juce::AlertWindow> presetQuestion;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ComboBoxAttachment> comboBoxAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;
    VelmoraAudioProcessor& audioProcessor;
    juce::Image images[numImages];
    juce::Font embeddedFont;
    int baseWidth = 0;
    int baseHeight = 0;
    float aspectRatio = 0.0f;

    // Stand-ins for the person at the screen, empty in the plug-in, where the real boxes and
    // dialogs show. Tests set them to answer a message box in place of the screen (given its
    // options and the function that takes the answer, which they call at once, later or never,
    // with what the button pressed returns: for the confirmation 1 "YES", 2 "YES - Don't ask
    // again", 0 "NO") and to choose a program file (given the dialog's title and mode; File()
    // for a cancelled dialog).
    std::function<void (const juce::MessageBoxOptions&, std::function<void (int answer)>)> answerMessageBox;
    std::function<juce::File (const juce::String& title, int mode)> chooseProgramFile;

private:
    // The constructor's steps: the looks, then each panel's controls.
    void createLooks();
    void setUpPersonControls();
    void setUpPersonsPanel();
    void setUpRandomisePanel();
    void setUpProgramPanel();
    void setUpEveryoneAndOutputPanels();
    void setUpReverbPanel();

    // What the buttons do when clicked.
    void stepSelectedPerson (bool forward);
    void addPerson();
    void removePerson();
    void randomise();
    void stepProgram (bool forward);
    void showProgramMenu();

    void styleKnob (juce::Slider& knob);
    void setButtonImages (juce::ImageButton& button, ImageIndex normal, ImageIndex down, bool keepProportions,
                          juce::Colour overlayWhenOver);
    void styleLabel (juce::Label& label, const juce::String& text);
    void styleComboBox (juce::ComboBox& box, const juce::StringArray& items);
    void addPersonKnobRows();
    void attachControls();
    int heightWithinLimits (int height);

    void relayDisplayOnceParametersHold();
    void launchFileChooser (const juce::String& title, int mode, std::function<void (const juce::File&)> completion);
    void loadChosenProgram (const juce::File& file);
    void saveChosenProgram (const juce::File& file);
    void reportSaveFailure (const juce::File& file);

    /** Shows a message box over the editor and returns it; `answered` gets what the button
        pressed returns when the box is answered, and never if the editor closes first. */
    juce::AlertWindow* showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> answered);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessorEditor)
};
