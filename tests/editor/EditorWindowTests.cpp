/*
 * Checks the editor window as a host would see it, each test opening one on a fresh processor
 * through OpenEditor or TickedEditor. The window's size comes from the height stored in the
 * program state, clamped between half and full size of the 1024 x 712 background. That height is
 * read when the editor is built, or after a state load on another thread, at the editor's next
 * tick. Other tests cover what the controls show before and after the first timerCallback, that
 * each control drives its own parameter, and that looks are kept per editor while decoded images
 * are shared.
 */
#include "DriveEditor.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

// The editor window as built: its size from the stored height, its controls and their
// bindings, the state before the first timer tick, and the looks it draws through.

namespace
{
// One size case: the height stored before the editor opens, then the width and height the window
// must open at.
struct StoredHeight
{
    int uiHeight;
    int width, height;
};

class EditorSizeForStoredHeight : public ::testing::TestWithParam<StoredHeight>
{
};

// The stored height is read only while the editor is built, so it is set on the state before
// OpenEditor asks the processor for its editor.
TEST_P (EditorSizeForStoredHeight, OpensAtTheAspectRatioWithinTheResizeLimits)
{
    VelmoraAudioProcessor processor;
    processor.getProgramState().setWindowHeight (GetParam().uiHeight);
    OpenEditor editor (processor);

    EXPECT_EQ (editor->getWidth(), GetParam().width);
    EXPECT_EQ (editor->getHeight(), GetParam().height);
    // The stored height is not rewritten while the window is not yet shown.
    EXPECT_EQ (processor.getProgramState().getWindowHeight(), GetParam().uiHeight);
}

// Worked cases: 0 opens at the default 681 x 474, while 600 gives width 600 * 1024 / 712 = 862.9,
// truncated to 862. The values -5, 1 and 356 all land on the 512 x 356 minimum, and 20000 and
// INT_MAX on the 1024 x 712 maximum, so only 0 counts as no stored height.
INSTANTIATE_TEST_SUITE_P (Heights, EditorSizeForStoredHeight,
                          ::testing::Values (StoredHeight { 0, 681, 474 }, StoredHeight { 356, 512, 356 },
                                             StoredHeight { 600, 862, 600 }, StoredHeight { 712, 1024, 712 },
                                             StoredHeight { -5, 512, 356 }, StoredHeight { 1, 512, 356 },
                                             StoredHeight { 20000, 1024, 712 }, StoredHeight { INT_MAX, 1024, 712 }));

/** A state carrying only what decides whether and how an open editor is resized. */
std::unique_ptr<juce::XmlElement> stateWithHeight (VelmoraAudioProcessor& processor, int uiHeight)
{
    // The full state is written first and uiHeight is set afterwards, so the chosen height
    // replaces whatever height the processor itself wrote.
    auto xml = std::make_unique<juce::XmlElement> ("save");
    processor.writeToXml (*xml);
    xml->setAttribute ("uiHeight", uiHeight);
    return xml;
}

// Hosts restore states on threads of their own: the load only leaves the height for the
// window, which takes it at its next tick, on the message thread.
TEST (EditorResizedByAState, TakesTheStoredHeightWithinTheResizeLimitsAtItsNextTick)
{
    // Unlike construction, where -5 is clamped up to the minimum, a loaded height of 100 or less
    // is ignored. Worked: 500 gives 500 * 1024 / 712 = 719.1, so 719 x 500, and 101 is clamped up
    // to 512 x 356.
    const struct
    {
        int uiHeight, width, height;
    } cases[] = {
        { 500, 719, 500 }, { 712, 1024, 712 }, { 101, 512, 356 }, { 20000, 1024, 712 }, { INT_MAX, 1024, 712 },
        { 100, 1024, 712 }, // 100 or less leaves the window as it is (here from the case before)
        { -7, 1024, 712 },
    };

    VelmoraAudioProcessor processor;
    // One editor serves every case, so each case starts from the size the one before it left.
    TickedEditor editor (processor);

    for (const auto& c : cases)
    {
        const auto state = stateWithHeight (processor, c.uiHeight);
        const auto before = editor->getBounds();
        // The load runs on a thread of its own and is joined before any check, so the bounds
        // compared next show only what the load did to the window.
        std::thread hostThread ([&] { processor.loadFromXml (state.get()); });
        hostThread.join();
        EXPECT_EQ (editor->getBounds(), before) << c.uiHeight << ": the window is not touched off its thread";

        editor.tick();
        EXPECT_EQ (editor->getWidth(), c.width) << c.uiHeight;
        EXPECT_EQ (editor->getHeight(), c.height) << c.uiHeight;
        // The state keeps the height as loaded, even where the window clamped it or ignored it.
        EXPECT_EQ (processor.getProgramState().getWindowHeight(), c.uiHeight) << "kept as stored";
        // The fixed aspect ratio stays that of the full-size background, whatever height was asked
        // for.
        EXPECT_FLOAT_EQ (editor->aspectRatio, 1024.0f / 712.0f);
    }
}

TEST (EditorResizedByAState, AHeightAskedForBeforeTheWindowOpenedIsNotTakenLater)
{
    VelmoraAudioProcessor processor;
    // This height of 600 is loaded before any editor exists, and the program change that follows
    // must drop it.
    processor.loadFromXml (stateWithHeight (processor, 600).get());
    processor.setCurrentProgram (7); // a factory program stores no height

    TickedEditor editor (processor);
    editor.tick();
    // With no height left to take, the first tick leaves the window at 681 x 474, the size it
    // opens at for a stored height of 0.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 681, 474));
}

TEST (EditorWindow, ResizesOnlyBetweenHalfAndFullSizeAtTheBackgroundsAspectRatio)
{
    VelmoraAudioProcessor processor;
    OpenEditor editor (processor);

    EXPECT_EQ (editor->baseWidth, 1024);
    EXPECT_EQ (editor->baseHeight, 712);
    EXPECT_TRUE (editor->isResizable());

    // The minimum is half of 1024 x 712 and the maximum is the full size.
    auto& constrainer = *editor->getConstrainer();
    EXPECT_EQ (constrainer.getMinimumWidth(), 512);
    EXPECT_EQ (constrainer.getMinimumHeight(), 356);
    EXPECT_EQ (constrainer.getMaximumWidth(), 1024);
    EXPECT_EQ (constrainer.getMaximumHeight(), 712);
    EXPECT_DOUBLE_EQ (constrainer.getFixedAspectRatio(), (double) (1024.0f / 712.0f));

    // What a user's drag of the corner asks for is kept within the limits.
    editor->setBoundsConstrained ({ 0, 0, 3000, 3000 });
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1024, 712));
    editor->setBoundsConstrained ({ 0, 0, 10, 10 });
    EXPECT_EQ (editor->getBounds().getHeight(), 356);
}

TEST (EditorWindow, StoresItsHeightOnlyOnceShown)
{
    VelmoraAudioProcessor processor;
    OpenEditor editor (processor);

    // The editor is not yet shown, so this resize leaves the stored height at 0.
    editor->setSize (1024, 712);
    EXPECT_EQ (processor.getProgramState().getWindowHeight(), 0);

    editor->setVisible (true);
    // 800 x 556 is close to the 1024 / 712 ratio, and now that the window is shown, its height of
    // 556 is written into the program state.
    editor->setSize (800, 556);
    EXPECT_EQ (processor.getProgramState().getWindowHeight(), 556);
}

TEST (EditorWindow, BeforeTheFirstTickShowsNoPersonKnobAndPlaceholderCounts)
{
    VelmoraAudioProcessor processor;
    // The axis is set by real value before the editor opens, so the combo box must show item index
    // 2 at once.
    setRealValue (processor, "parAxis", 2.0f);
    OpenEditor editor (processor);

    // Each of the 60 person rows has its own knobs, and all of them stay hidden until the first
    // tick.
    ASSERT_EQ (editor->personRows.size(), 60);
    for (auto* row : editor->personRows)
        for (auto* knob : knobsOf (*row))
            EXPECT_FALSE (knob->isVisible());

    // Both caches start at -1, and the two labels show that value until the first tick replaces
    // it.
    EXPECT_EQ (editor->selectedCache, -1);
    EXPECT_EQ (editor->populationCache, -1);
    EXPECT_EQ (editor->selectedLabel.getText(), "-1");
    EXPECT_EQ (editor->populationLabel.getText(), "-1");
    EXPECT_EQ (editor->programNameLabel.getText(), "Many Monks");
    EXPECT_EQ (editor->randomiseWhatBox.getText(), "everything");
    EXPECT_EQ (editor->randomiseWhatBox.getNumItems(), 10);
    EXPECT_EQ (editor->axisBox.getNumItems(), 3);
    EXPECT_EQ (editor->axisBox.getSelectedItemIndex(), 2);
    EXPECT_EQ (editor->axisBox.getText(), "display  X: delay   Y: shift");
    EXPECT_TRUE (editor->randomiseAllToggle.getToggleState());
    EXPECT_EQ (editor->presetsButton.getButtonText(), "presets");
    EXPECT_EQ (editor->populationLabel.getName(), "0");
    EXPECT_EQ (editor->selectedLabel.getName(), "1");
}

TEST (EditorWindow, FirstTickShowsTheSelectedPersonsRowAndTheCounts)
{
    VelmoraAudioProcessor processor;
    // Person index 7 is selected before the editor opens, and the label counts from one, so it
    // reads "8".
    processor.setPersonSelected (7);
    OpenEditor editor (processor);

    // timerCallback is called directly, as the first tick of the editor's timer would call it.
    editor->timerCallback();

    EXPECT_EQ (editor->selectedLabel.getText(), "8");
    EXPECT_EQ (editor->populationLabel.getText(), juce::String (processor.getPopulation()));
    for (int person = 0; person < 60; ++person)
        for (auto* knob : knobsOf (*editor->personRows[person]))
            EXPECT_EQ (knob->isVisible(), person == 7) << person;
    // The same tick sets the display's icon for the selected person waving.
    EXPECT_TRUE (editor->personDisplay->zombies[7]->animating);
}

TEST (EditorWindow, EveryControlDrivesItsOwnParameter)
{
    VelmoraAudioProcessor processor;
    OpenEditor editor (processor);

    // The slider attachments cover the global knobs and those of all 60 person rows.
    EXPECT_EQ (editor->sliderAttachments.size(), 490);
    EXPECT_EQ (editor->buttonAttachments.size(), 3);
    EXPECT_EQ (editor->comboBoxAttachments.size(), 1);

    // getValue gives the parameter's normalised value, from 0 to 1, whatever its real range.
    const auto valueOf = [&] (const char* id) { return processor.getValueTreeState().getParameter (id)->getValue(); };
    const struct
    {
        juce::Slider& knob;
        const char* id;
    } knobs[] = {
        { editor->wetKnob, "parGlobalWet" },
        { editor->dryKnob, "parGlobalDry" },
        { editor->randLowerKnob, "parRandLower" },
        { editor->randUpperKnob, "parRandUpper" },
        { editor->spreadKnob, "parAllpassSpread" },
        { editor->pitchAllKnob, "parPitchAll" },
        { editor->reverbWetKnob, "parReverbWet" },
        { editor->reverbSizeKnob, "parReverbSize" },
        { editor->reverbLowCutKnob, "parReverbLowCut" },
        { editor->reverbHighCutKnob, "parReverbHighCut" },
        { editor->personRows[0]->pitchShiftKnob, "P0_parPitchShift" },
        { editor->personRows[0]->gainKnob, "P0_parGain" },
        { editor->personRows[31]->delayModSpeedKnob, "P31_parDelayModSpeed" },
        { editor->personRows[59]->pitchShiftKnob, "P59_parPitchShift" },
        { editor->personRows[59]->gainKnob, "P59_parGain" },
    };

    // Each knob is set to its own fraction of its range: 0.15 for the first, 0.05 more for each
    // next, up to 0.85 for the fifteenth. A knob attached to another knob's parameter would
    // therefore show a value that does not match.
    float value = 0.1f;
    for (const auto& k : knobs)
    {
        value += 0.05f;
        // With sendNotificationSync, the attachment passes the value to the parameter before the
        // check, without running the message loop.
        k.knob.setValue (k.knob.getMinimum() + value * (k.knob.getMaximum() - k.knob.getMinimum()),
                        juce::sendNotificationSync);
        EXPECT_NEAR (valueOf (k.id), value, 1.0e-5f) << k.id;
    }

    const struct
    {
        juce::Button& button;
        const char* id;
    } toggles[] = { { editor->soloButton, "parSolo" }, { editor->activeButton, "parActive" },
                    { editor->bassCutButton, "parBassCut" } };
    for (const auto& t : toggles)
    {
        // Each toggle starts from whatever its parameter holds, and one click must flip it from 0
        // to 1 or from 1 to 0.
        const auto before = valueOf (t.id);
        t.button.triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20); // clicks are delivered asynchronously
        EXPECT_FLOAT_EQ (valueOf (t.id), 1.0f - before) << t.id;
    }

    // Not a toggle of any parameter: its own state only.
    editor->randomiseAllToggle.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    // The toggle starts on in a fresh editor, so one click leaves it off.
    EXPECT_FALSE (editor->randomiseAllToggle.getToggleState());
    // The clip LED is not set to toggle its state on a click.
    EXPECT_FALSE (editor->clipLed.getClickingTogglesState());

    // Choosing item index 1 synchronously sets the processor's axis to 1.
    editor->axisBox.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (processor.getAxis(), 1);
}

TEST (EditorWindow, KnobsDrawThroughTheKnobLookAndEverythingElseThroughTheTextLook)
{
    VelmoraAudioProcessor processor;
    OpenEditor editor (processor);

    // The editor and its combo boxes draw through editorTextButton, while every knob, down to the
    // last person row's, draws through rotaryTick.
    EXPECT_EQ (&editor->getLookAndFeel(), editor->editorTextButton.get());
    EXPECT_EQ (&editor->wetKnob.getLookAndFeel(), editor->rotaryTick.get());
    EXPECT_EQ (&editor->personRows[59]->gainKnob.getLookAndFeel(), editor->rotaryTick.get());
    EXPECT_EQ (&editor->axisBox.getLookAndFeel(), editor->editorTextButton.get());
    EXPECT_EQ (editor->rotaryTick->findColour (juce::Slider::thumbColourId), juce::Colours::goldenrod);
    EXPECT_EQ (editor->editorTextButton->findColour (juce::AlertWindow::backgroundColourId), juce::Colour (0xff1e334c));
    EXPECT_EQ (editor->wetKnob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (editor->wetKnob.getTextBoxPosition(), juce::Slider::NoTextBox);
}

TEST (EditorWindow, EachEditorKeepsItsOwnLookAndLeavesTheDefaultAlone)
{
    // The default look is one for every instance of the loaded deliverable: no editor may
    // take it, or the first to close would restyle the others.
    auto* frameworkDefault = &juce::LookAndFeel::getDefaultLookAndFeel();
    // Two processors each get an editor; the second editor closes at the end of the inner block
    // while the first stays open.
    VelmoraAudioProcessor first, second;
    OpenEditor firstEditor (first);
    {
        OpenEditor secondEditor (second);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), frameworkDefault);
        EXPECT_EQ (&secondEditor->programNameLabel.getLookAndFeel(), secondEditor->editorTextButton.get());
    }
    // The default look is still the same object after the second editor closed.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), frameworkDefault);

    // The survivor's labels, combo boxes, image buttons and display still draw through its own.
    for (auto* child : std::initializer_list<juce::Component*> { &firstEditor->selectedLabel, &firstEditor->programNameLabel,
                                                                 &firstEditor->axisBox, &firstEditor->randomiseWhatBox,
                                                                 &firstEditor->presetsButton, firstEditor->personDisplay.get() })
        EXPECT_EQ (&child->getLookAndFeel(), firstEditor->editorTextButton.get()) << child->getName();
    // The first editor is still its processor's active editor after the other one closed.
    EXPECT_EQ (first.getActiveEditor(), firstEditor.editor.get());
}

TEST (EditorWindow, EditorsShareTheDecodedImages)
{
    VelmoraAudioProcessor first, second;
    OpenEditor firstEditor (first);
    OpenEditor secondEditor (second);

    // juce::Image equality means both images share the same pixel data, so each pair compared here
    // is one decoded copy held by both editors.
    for (int k = 0; k < VelmoraAudioProcessorEditor::numImages; ++k)
    {
        ASSERT_TRUE (firstEditor->images[k].isValid()) << k;
        EXPECT_EQ (firstEditor->images[k], secondEditor->images[k]) << k;
    }

    // The widths of a few images tie each named index to the picture decoded there.
    EXPECT_EQ (firstEditor->images[VelmoraAudioProcessorEditor::randWhoOn].getWidth(), 120);
    EXPECT_EQ (firstEditor->images[VelmoraAudioProcessorEditor::clipOn].getWidth(), 22);
    EXPECT_EQ (firstEditor->images[VelmoraAudioProcessorEditor::leftArrowOff].getWidth(), 28);
}
} // namespace
