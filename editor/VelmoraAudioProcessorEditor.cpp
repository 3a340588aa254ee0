/*
 * Builds the plug-in window and ties its controls to the processor's parameters. The constructor
 * runs in a fixed order: the font and images first, since styling reads them; then the person
 * display; then the resize limits; then the looks; then each panel's controls and one knob row per
 * possible person. Only after every control is a child are the attachments made, and only then is
 * the window sized from the stored height. The destructor detaches every look from this editor,
 * its menu and its children, because the looks are owned here and destroyed with the editor.
 */
#include "editor/VelmoraAudioProcessorEditor.h"

#include "core/ParameterTable.h"
#include "core/VelmoraAudioProcessor.h"
#include "editor/EmbeddedFont.h"

namespace
{
const juce::Colour fieldColour (0, 27, 54);
// The timer fires every 100 ms, so timerCallback runs about ten times a second.
constexpr int timerMilliseconds = 100;

// What a button's face gets under the pointer.
const juce::Colour buttonOverlay (0x10ffffff);
// The arrow buttons get a hover overlay with twice the alpha of the larger buttons' overlay.
const juce::Colour arrowOverlay (0x20ffffff);

// styleComboBox gives these IDs 1 to 3, and the axis attachment maps the selected index to the
// parameter, so this order must follow the parameter's choices.
const juce::StringArray axisItems { "display  X: pan    Y: shift", "display  X: pan    Y: delay",
                                    "display  X: delay   Y: shift" };

// The list starts on its first entry, "everything", which setUpRandomisePanel selects without
// notification.
const juce::StringArray randomiseItems { "everything", "everything - not gain", "shift", "shift mod gain",
                                         "shift mod speed", "delay", "delay mod gain", "delay mod speed",
                                         "pan", "gain" };
} // namespace

VelmoraAudioProcessorEditor::VelmoraAudioProcessorEditor (VelmoraAudioProcessor& owner)
    : juce::AudioProcessorEditor (owner), audioProcessor (owner)
{
    // The font must exist before styleLabel hands it to each label.
    embeddedFont = makeEmbeddedFont();
    // Sets baseWidth and baseHeight, which the aspect ratio and resize limits just below divide
    // and halve.
    loadImages();

    // The display must exist before the resize limits: setting them can lay the editor out at once.
    personDisplay = std::make_unique<Panel> (audioProcessor);

    // For example, a 900 by 600 background gives 1.5, and every later setSize derives the width
    // from the height by this ratio.
    aspectRatio = (float) baseWidth / (float) baseHeight;
    getConstrainer()->setFixedAspectRatio ((double) aspectRatio);
    setResizeLimits (baseWidth / 2, baseHeight / 2, baseWidth, baseHeight);

    // rotaryTick must exist before styleKnob points each knob at it.
    createLooks();
    setUpPersonControls();
    setUpPersonsPanel();
    setUpRandomisePanel();
    setUpProgramPanel();
    setUpEveryoneAndOutputPanels();
    setUpReverbPanel();

    addPersonKnobRows();
    // Every row has just been made visible, so this hides all rows but the selected one.
    showSelectedPersonKnobs();

    // Above the person knobs, in this order.
    for (auto* child : std::initializer_list<juce::Component*> {
             &wetKnob, &dryKnob, &randLowerKnob, &randUpperKnob, &soloButton, &spreadKnob, &pitchAllKnob,
             &reverbWetKnob, &reverbSizeKnob, &reverbLowCutKnob, &reverbHighCutKnob, &populationLabel,
             &selectedLabel, &axisBox, &nextPersonButton, &prevPersonButton, &addPersonButton, &removePersonButton,
             personDisplay.get(), &activeButton, &bassCutButton, &randomiseButton, &randomiseWhatBox,
             &randomiseAllToggle, &clipLed, &prevProgramButton, &nextProgramButton, &programNameLabel,
             &presetsButton })
        addAndMakeVisible (child);

    // Each attachment sets its control to the parameter's current value.
    attachControls();
    showSelectedPersonKnobs();

    // The stored height comes from a state or program file: it is kept within the resize limits.
    // It holds what loads before this window asked for: the window is built at it.
    auto& programState = audioProcessor.getProgramState();
    programState.takeHeightForEditor();
    const auto storedHeight = programState.getWindowHeight();
    // A stored height of 0 counts as none: the window opens at two thirds of base height, e.g. 400
    // for a base of 600, giving 600 wide at a ratio of 1.5.
    const auto height = storedHeight != 0 ? heightWithinLimits (storedHeight) : (2 * baseHeight) / 3;
    setSize ((int) ((float) height * aspectRatio), height);

    setResizable (true, true);
    startTimer (timerMilliseconds);

    // The editor's own look, for its children and the windows it opens; the framework's
    // default is every instance's, and another instance's editor may close at any time.
    setLookAndFeel (editorTextButton.get());
    // The popup menu is not a child, so it does not inherit the editor's look and needs its own.
    mainMenu.setLookAndFeel (editorTextButton.get());
    // Lays the children out once more, now under the editor's look.
    resized();
}

VelmoraAudioProcessorEditor::~VelmoraAudioProcessorEditor()
{
    // No timer callback may run while the editor is being torn down.
    stopTimer();
    setLookAndFeel (nullptr);
    // An open menu would still be drawing with the look that the next line removes.
    juce::PopupMenu::dismissAllActiveMenus();
    mainMenu.setLookAndFeel (nullptr);

    // Before the look-and-feels go, no child may still hold one.
    for (int i = 0; i < getNumChildComponents(); ++i)
        getChildComponent (i)->setLookAndFeel (nullptr);
}

void VelmoraAudioProcessorEditor::applyStoredHeight (int height)
{
    // Clamps first and then derives the width, so the window always keeps the background's shape.
    const auto limited = heightWithinLimits (height);
    setSize ((int) ((float) limited * aspectRatio), limited);
}

int VelmoraAudioProcessorEditor::heightWithinLimits (int height)
{
    const auto& limits = *getConstrainer();
    // The limits run from half to full base height: with a base of 600, a stored 1000 becomes 600
    // and a stored 100 becomes 300.
    return juce::jlimit (limits.getMinimumHeight(), limits.getMaximumHeight(), height);
}

//==============================================================================
void VelmoraAudioProcessorEditor::createLooks()
{
    rotaryTick = std::make_unique<RotaryTick>();
    // RotaryTick reads the colour of its pointer's tip from itself, so this colour applies to
    // every knob that uses this look.
    rotaryTick->setColour (juce::Slider::thumbColourId, juce::Colours::goldenrod);

    editorTextButton = std::make_unique<EditorTextButton>();
    editorTextButton->setColour (juce::AlertWindow::textColourId, juce::Colours::white);
    // These colours reach the message boxes, which showMessageBox creates through this look.
    editorTextButton->setColour (juce::AlertWindow::backgroundColourId, juce::Colour (0xff1e334c));
}

void VelmoraAudioProcessorEditor::setUpPersonControls()
{
    setButtonImages (soloButton, soloOff, soloOn, false, buttonOverlay);
    soloButton.setClickingTogglesState (true);

    styleLabel (selectedLabel, juce::String (selectedCache));
    // The labels are editable, and an edit reaches labelTextChanged through this listener.
    selectedLabel.addListener (this);

    setButtonImages (nextPersonButton, upArrow, upArrowOn, true, arrowOverlay);
    setButtonImages (prevPersonButton, doArrow, doArrowOn, true, arrowOverlay);
    nextPersonButton.onClick = [this] { stepSelectedPerson (true); };
    prevPersonButton.onClick = [this] { stepSelectedPerson (false); };
}

void VelmoraAudioProcessorEditor::setUpPersonsPanel()
{
    styleLabel (populationLabel, juce::String (selectedCache));
    populationLabel.addListener (this);

    setButtonImages (addPersonButton, upArrow, upArrowOn, true, arrowOverlay);
    setButtonImages (removePersonButton, doArrow, doArrowOn, true, arrowOverlay);
    addPersonButton.onClick = [this] { addPerson(); };
    removePersonButton.onClick = [this] { removePerson(); };

    styleComboBox (axisBox, axisItems);
    // The editor hears changes to the axis box as well as the attachment, for its own response in
    // comboBoxChanged.
    axisBox.addListener (this);
}

void VelmoraAudioProcessorEditor::setUpRandomisePanel()
{
    for (auto* knob : { &randLowerKnob, &randUpperKnob })
    {
        styleKnob (*knob);
        // Of the global knobs, only the two random-range knobs report to sliderValueChanged.
        knob->addListener (this);
    }

    setButtonImages (randomiseButton, randomOff, randomOn, false, buttonOverlay);
    // Randomising is a single action on each click, so the button never stays down.
    randomiseButton.setClickingTogglesState (false);
    randomiseButton.onClick = [this] { randomise(); };

    setButtonImages (randomiseAllToggle, randWhoOff, randWhoOn, true, arrowOverlay);
    randomiseAllToggle.setClickingTogglesState (true);
    // The toggle has no attachment, so its state is held only by this editor and starts on at each
    // opening.
    randomiseAllToggle.setToggleState (true, juce::dontSendNotification);

    styleComboBox (randomiseWhatBox, randomiseItems);
    randomiseWhatBox.setSelectedItemIndex (0, juce::dontSendNotification);
    randomiseWhatBox.addListener (this);
}

void VelmoraAudioProcessorEditor::setUpProgramPanel()
{
    setButtonImages (presetsButton, presetOff, presetOn, false, buttonOverlay);
    // The text is the button's property only; its faces carry the caption.
    presetsButton.setButtonText ("presets");
    // presetsButton is an ImageButton, so this colour only matters to a look that draws text on
    // it.
    presetsButton.setColour (juce::Label::textColourId, juce::Colours::white);
    presetsButton.setClickingTogglesState (false);
    presetsButton.onClick = [this] { showProgramMenu(); };

    setButtonImages (prevProgramButton, leftArrowOff, leftArrowOn, true, arrowOverlay);
    setButtonImages (nextProgramButton, rightArrowOff, rightArrowOn, true, arrowOverlay);
    prevProgramButton.onClick = [this] { stepProgram (false); };
    nextProgramButton.onClick = [this] { stepProgram (true); };

    styleLabel (programNameLabel, audioProcessor.getCurrentName());
    programNameLabel.addListener (this);
}

void VelmoraAudioProcessorEditor::setUpEveryoneAndOutputPanels()
{
    for (auto* knob : { &spreadKnob, &pitchAllKnob, &wetKnob, &dryKnob })
        styleKnob (*knob);

    setButtonImages (activeButton, activeOff, activeOn, false, buttonOverlay);
    // The active and bass-cut buttons share the same pair of faces.
    setButtonImages (bassCutButton, activeOff, activeOn, false, buttonOverlay);
    for (auto* button : { &activeButton, &bassCutButton })
        button->setClickingTogglesState (true);

    // Clicking the clip LED does not toggle it, so its lit state must be set from code.
    setButtonImages (clipLed, clipOff, clipOn, false, buttonOverlay);
}

void VelmoraAudioProcessorEditor::setUpReverbPanel()
{
    for (auto* knob : { &reverbWetKnob, &reverbSizeKnob, &reverbLowCutKnob, &reverbHighCutKnob })
        styleKnob (*knob);
}

//==============================================================================
void VelmoraAudioProcessorEditor::styleKnob (juce::Slider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // With no text box, the knob's whole area turns the pointer that RotaryTick draws.
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setLookAndFeel (rotaryTick.get());
}

void VelmoraAudioProcessorEditor::setButtonImages (juce::ImageButton& button, ImageIndex normal, ImageIndex down,
                                                   bool keepProportions, juce::Colour overlayWhenOver)
{
    const juce::Colour none (0x00000000);
    // The normal face draws with no overlay, the same face with overlayWhenOver under the pointer,
    // and the down face while pressed; the button resizes to its image, and images rescale with
    // the button.
    button.setImages (true, true, keepProportions, images[normal], 1.0f, none, images[normal], 1.0f, overlayWhenOver,
                      images[down], 1.0f, none, 0.0f);
}

void VelmoraAudioProcessorEditor::styleLabel (juce::Label& label, const juce::String& text)
{
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centred);
    // A single click starts editing, and losing focus keeps the typed text rather than discarding
    // it.
    label.setEditable (true, false, false);
    label.setFont (embeddedFont);
    label.setText (text, juce::dontSendNotification);
}

void VelmoraAudioProcessorEditor::styleComboBox (juce::ComboBox& box, const juce::StringArray& items)
{
    // IDs start at 1 because a ComboBox uses 0 to mean no selection.
    box.addItemList (items, 1);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::backgroundColourId, fieldColour);
    box.setColour (juce::PopupMenu::backgroundColourId, fieldColour);
}

void VelmoraAudioProcessorEditor::addPersonKnobRows()
{
    // All maxPersons rows are built up front, and showSelectedPersonKnobs decides which one shows.
    for (int person = 0; person < maxPersons; ++person)
    {
        // personRows owns each row, but its knobs become children of the editor itself.
        auto* row = personRows.add (new PersonKnobRow());
        const auto knobs = knobsOf (*row);

        for (auto* knob : knobs)
            styleKnob (*knob);
        for (auto* knob : knobs)
            addAndMakeVisible (knob);
        for (auto* knob : knobs)
            knob->addListener (this);
    }
}

void VelmoraAudioProcessorEditor::attachControls()
{
    auto& state = audioProcessor.getValueTreeState();
    using velmora::GlobalParameter;
    const auto attachKnob = [&] (const juce::String& id, juce::Slider& knob)
    { sliderAttachments.add (new juce::AudioProcessorValueTreeState::SliderAttachment (state, id, knob)); };
    // The attachments live in arrays declared after the controls, so they are destroyed before the
    // controls they bind.
    const auto attachButton = [&] (GlobalParameter parameter, juce::Button& button)
    { buttonAttachments.add (new juce::AudioProcessorValueTreeState::ButtonAttachment (state, velmora::parameterID (parameter), button)); };
    const auto attachGlobalKnob = [&] (GlobalParameter parameter, juce::Slider& knob)
    { attachKnob (velmora::parameterID (parameter), knob); };

    attachGlobalKnob (GlobalParameter::wet, wetKnob);
    attachGlobalKnob (GlobalParameter::dry, dryKnob);
    attachGlobalKnob (GlobalParameter::randLower, randLowerKnob);
    attachGlobalKnob (GlobalParameter::randUpper, randUpperKnob);
    attachButton (GlobalParameter::solo, soloButton);
    attachButton (GlobalParameter::active, activeButton);
    attachButton (GlobalParameter::bassCut, bassCutButton);
    attachGlobalKnob (GlobalParameter::spread, spreadKnob);
    attachGlobalKnob (GlobalParameter::pitchAll, pitchAllKnob);
    attachGlobalKnob (GlobalParameter::reverbWet, reverbWetKnob);
    attachGlobalKnob (GlobalParameter::reverbSize, reverbSizeKnob);
    attachGlobalKnob (GlobalParameter::reverbLowCut, reverbLowCutKnob);
    attachGlobalKnob (GlobalParameter::reverbHighCut, reverbHighCutKnob);
    comboBoxAttachments.add (new juce::AudioProcessorValueTreeState::ComboBoxAttachment (
        state, velmora::parameterID (GlobalParameter::axis), axisBox));

    // A row's knobs are in the order of the person's parameters.
    static_assert (velmora::personParameters.size() == 8);
    // Person p's k-th knob binds to the ID built from p and the k-th parameter's suffix; the
    // static_assert checks only the count, not the order.
    for (int person = 0; person < personRows.size(); ++person)
    {
        const auto knobs = knobsOf (*personRows[person]);
        for (size_t k = 0; k < knobs.size(); ++k)
            attachKnob (velmora::personParameterID (person, velmora::personParameters[k].suffix), *knobs[k]);
    }
}
