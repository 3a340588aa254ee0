/*
 * Tests the editor against a real processor, ticking its timer by hand and driving its controls
 * through the helpers that run the message loop. Each test builds a processor and a TickedEditor,
 * sets counts, selection or parameters, and ticks once so the editor takes them up. It then
 * clicks, types or turns a control and checks both the processor and what the editor shows. The
 * order of ticks matters throughout: a change made outside the editor shows only at the next tick,
 * and a correction the timer makes shows at the tick after. The probes reach the engine's clip
 * level, so the clip indicator can be driven without rendering audio.
 */
#include "DriveEditor.h"

#include "core/ParameterTable.h"
#include "core/StateTag.h"
#include "support/EngineProbe.h"
#include "support/HostNotifications.h"
#include "support/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

// The editor at work on a real processor: its timer following the processor, the person and
// program buttons, the editable labels, the randomise controls, and the display following
// the knobs and the axis box.

namespace
{
// Counts the display's icons that are visible; tests compare it with the population, since icons
// of persons beyond the population are expected hidden.
int visibleIcons (VelmoraAudioProcessorEditor& editor)
{
    int visible = 0;
    for (auto* icon : editor.personDisplay->zombies)
        visible += icon->isVisible() ? 1 : 0;
    return visible;
}

// Members are built in declaration order, so the processor exists before the editor that reads it,
// and the editor is destroyed first. clipLevel is bound once here, and tests write it to stand for
// a clip the engine reported.
class EditorTimer : public ::testing::Test
{
protected:
    VelmoraAudioProcessor processor;
    TickedEditor editor { processor };
    std::atomic<float>& clipLevel = EngineProbe (ProcessorProbe (processor).engine).clipLevel;
};

// The processor's selection is zero-based and the label one-based, so person 3 reads "4". Only the
// selected person's row shows its knobs.
TEST_F (EditorTimer, FirstTickShowsTheCountsTheRowAndThePersons)
{
    processor.setPopulation (12);
    processor.setPersonSelected (3);
    editor.tick();

    EXPECT_EQ (editor->selectedLabel.getText(), "4");
    EXPECT_EQ (editor->populationLabel.getText(), "12");
    EXPECT_EQ (editor->selectedCache, 3);
    EXPECT_EQ (editor->populationCache, 12);
    for (int person = 0; person < 60; ++person)
        EXPECT_EQ (editor->personRows[person]->gainKnob.isVisible(), person == 3) << person;
    EXPECT_EQ (visibleIcons (*editor), 12);
    EXPECT_EQ (editor->personDisplay->zombies[11]->getBounds(), expectedIconBounds (*editor, 11));
    EXPECT_TRUE (editor->personDisplay->zombies[3]->animating);
}

// Trace: population 10, selection 7. Cut to 5, the next tick clamps the selection to 4, the last
// person. The editor's cache still holds 7 from before, so the label reads "5" only after one more
// tick.
TEST_F (EditorTimer, ASelectionBeyondANewPopulationIsCorrectedAtOneTickAndShownAtTheNext)
{
    processor.setPopulation (10);
    processor.setPersonSelected (7);
    editor.tick();

    processor.setPopulation (5);
    editor.tick();
    EXPECT_EQ (processor.getPersonSelected(), 4);
    EXPECT_EQ (editor->selectedCache, 7);
    EXPECT_EQ (editor->populationLabel.getText(), "5");

    editor.tick();
    EXPECT_EQ (editor->selectedCache, 4);
    EXPECT_EQ (editor->selectedLabel.getText(), "5");
    EXPECT_TRUE (editor->personRows[4]->panKnob.isVisible());
}

TEST_F (EditorTimer, OneClipLightsTheIndicatorForFourTicks)
{
    editor.tick();
    EXPECT_FALSE (editor->clipLed.getToggleState());

    clipLevel = 1.0f;
    // Ticks one to three after the clip show the indicator lit; ticks four and five show it dark.
    const bool expected[] = { true, true, true, false, false };
    for (int t = 0; t < 5; ++t)
    {
        editor.tick();
        EXPECT_EQ (editor->clipLed.getToggleState(), expected[t]) << "tick " << t + 1;
    }
    // The ticks bring the shared level to zero or below, so the one clip is not counted again.
    EXPECT_LE (clipLevel.load(), 0.0f);

    // Clipping that goes on keeps it lit.
    for (int t = 0; t < 6; ++t)
    {
        // Setting the level again before every tick stands for clipping in each block.
        clipLevel = 1.0f;
        editor.tick();
        EXPECT_TRUE (editor->clipLed.getToggleState());
    }
}

// Constant input of 8.0 is far above full scale. prepareToPlay must come before processBlock;
// after eight such blocks the engine's clip level is expected set, ready for the next tick.
TEST_F (EditorTimer, AClippedBlockLightsTheIndicatorAtTheNextTick)
{
    processor.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 8; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 8.0f, 512);
        processor.processBlock (buffer, midi);
    }

    editor.tick();
    EXPECT_TRUE (editor->clipLed.getToggleState());
}

// The state comes from a second processor, as a host restores a project. The editor takes it up at
// its next tick and not before; after that tick hasLoadToShow is false, so the load is not shown
// again.
TEST_F (EditorTimer, AStateRestoredByTheHostIsTakenUpAtTheNextTick)
{
    editor.tick();

    // A project saved with another program, renamed, another person and persons moved.
    VelmoraAudioProcessor saved;
    saved.setCurrentProgram (11);
    saved.changeProgramName (0, "Night Choir");
    saved.setPopulation (9);
    saved.setPersonSelected (6);
    saved.setPersonXY (8, { 0.9f, 0.2f });
    juce::MemoryBlock block;
    saved.getStateInformation (block);

    processor.setStateInformation (block.getData(), (int) block.getSize());
    // Restoring the state alone leaves the editor's labels as they were.
    EXPECT_NE (editor->programNameLabel.getText(), "Night Choir");

    editor.tick();
    EXPECT_FALSE (processor.getProgramState().hasLoadToShow());
    EXPECT_EQ (editor->programNameLabel.getText(), "Night Choir");
    EXPECT_EQ (editor->selectedLabel.getText(), "7");
    EXPECT_EQ (editor->populationLabel.getText(), "9");
    EXPECT_EQ (visibleIcons (*editor), 9);
    EXPECT_EQ (editor->personDisplay->zombies[8]->getBounds(), expectedIconBounds (*editor, 8));
    EXPECT_TRUE (editor->personDisplay->zombies[6]->animating);
    EXPECT_TRUE (editor->personRows[6]->pitchShiftKnob.isVisible());
}

//==============================================================================
class PersonButtons : public EditorTimer
{
protected:
    // Sets the counts and ticks, so the editor's caches match the processor before any button is
    // clicked.
    void start (int population, int selected)
    {
        processor.setPopulation (population);
        processor.setPersonSelected (selected);
        editor.tick();
    }
};

// From the last of five, next wraps to 0, and previous from 0 wraps back to 4. A tick between
// clicks lets the editor take up each new selection before the next click.
TEST_F (PersonButtons, NextAndPreviousWrapAround)
{
    start (5, 4);
    click (editor->nextPersonButton);
    EXPECT_EQ (processor.getPersonSelected(), 0);

    editor.tick();
    click (editor->prevPersonButton);
    EXPECT_EQ (processor.getPersonSelected(), 4);

    editor.tick();
    click (editor->prevPersonButton);
    EXPECT_EQ (processor.getPersonSelected(), 3);
}

// Adding stops at 60 and removing stops at 1. The icon count is checked straight after each click,
// with no tick between, because these buttons update the display at once.
TEST_F (PersonButtons, AddStopsAtSixtyAndRemoveAtOne)
{
    start (59, 0);
    click (editor->addPersonButton);
    EXPECT_EQ (processor.getPopulation(), 60);
    EXPECT_EQ (visibleIcons (*editor), 60) << "shown at once";
    click (editor->addPersonButton);
    EXPECT_EQ (processor.getPopulation(), 60);

    processor.setPopulation (2);
    processor.setPersonSelected (1);
    editor.tick();
    click (editor->removePersonButton);
    EXPECT_EQ (processor.getPopulation(), 1);
    EXPECT_EQ (processor.getPersonSelected(), 0);
    EXPECT_EQ (visibleIcons (*editor), 1) << "shown at once";
    click (editor->removePersonButton);
    EXPECT_EQ (processor.getPopulation(), 1);
    EXPECT_EQ (processor.getPersonSelected(), 0);
}

// Trace: ten persons with 9 selected. Removing one leaves nine, so the selection moves down to 8.
TEST_F (PersonButtons, RemovingTheLastPersonSelectsTheOneBeforeIt)
{
    start (10, 9);
    click (editor->removePersonButton);
    EXPECT_EQ (processor.getPersonSelected(), 8);
    EXPECT_EQ (processor.getPopulation(), 9);
}

// With an empty population, both buttons leave the selection and the count at 0.
TEST_F (PersonButtons, WithNoPersonsNextAndPreviousChangeNothing)
{
    start (0, 0);
    for (auto* button : { &editor->nextPersonButton, &editor->prevPersonButton })
    {
        click (*button);
        EXPECT_EQ (processor.getPersonSelected(), 0);
        EXPECT_EQ (processor.getPopulation(), 0);
    }
}

//==============================================================================
struct LabelEdit
{
    // Picks the label to edit; the other fields give the counts before, the text typed, the text
    // expected on the label, and the counts expected after.
    const char* label; // "selected", "population" or "name"
    int population, selected;
    const char* typed;
    const char* shown;
    int selectedAfter, populationAfter;
};

// After return each label shows what the processor holds: a number is read whole ("1e9" is a
// billion, "4.7" four) and limited, text without one reads 0.
TEST (EditableLabels, TakeTypedCountsWithinTheirLimitsAndShowWhatIsHeld)
{
    // Traces: "99" as the selection with ten persons clamps to index 9 and shows "10". "4.7" reads
    // as 4, index 3. Population "0" is raised to 1. "4294967297" lies past 32 bits and is limited
    // to the top rather than wrapped to 1. With no persons, a typed selection stays 0 and shows
    // "0".
    const LabelEdit edits[] = {
        { "selected", 10, 5, "0", "1", 0, 10 },          { "selected", 10, 5, "99", "10", 9, 10 },
        { "selected", 10, 5, "4", "4", 3, 10 },          { "selected", 10, 5, "abc", "1", 0, 10 },
        { "selected", 10, 5, "-3", "1", 0, 10 },         { "selected", 10, 5, "1e9", "10", 9, 10 },
        { "selected", 10, 5, "4.7", "4", 3, 10 },        { "selected", 10, 5, " 3rd", "3", 2, 10 },
        { "selected", 10, 5, "4294967297", "10", 9, 10 }, { "selected", 0, 0, "3", "0", 0, 0 },
        { "population", 10, 5, "75", "60", 5, 60 },      { "population", 10, 5, "-3", "1", 5, 1 },
        { "population", 10, 5, "abc", "1", 5, 1 },       { "population", 10, 5, "0", "1", 5, 1 },
        { "population", 10, 5, "4", "4", 5, 4 },         { "population", 10, 5, " 12 persons", "12", 5, 12 },
        { "population", 10, 5, "1e9", "60", 5, 60 },     { "population", 10, 5, "7.9", "7", 5, 7 },
        { "population", 10, 5, "4294967297", "60", 5, 60 },
        { "name", 10, 5, "abc", "abc", 5, 10 },          { "name", 10, 5, "-3", "-3", 5, 10 },
        { "name", 10, 5, "  Two  spaces ", "  Two  spaces ", 5, 10 },
    };

    for (const auto& edit : edits)
    {
        SCOPED_TRACE (juce::String (edit.label) + " \"" + edit.typed + "\"");
        VelmoraAudioProcessor processor;
        processor.setPopulation (edit.population);
        processor.setPersonSelected (edit.selected);
        TickedEditor editor (processor);
        editor.tick();
        // The flag is cleared after setup, so finding it set at the end proves the typed edit
        // marked the state edited, name edits included.
        processor.getProgramState().clearEdited();

        const juce::String which (edit.label);
        // A reference to one of the three labels, so the same steps run on whichever label the row
        // names.
        auto& label = which == "selected" ? editor->selectedLabel
                    : which == "population" ? editor->populationLabel
                                            : editor->programNameLabel;
        typeInto (label, edit.typed);

        EXPECT_EQ (label.getText(), edit.shown);
        EXPECT_EQ (processor.getPersonSelected(), edit.selectedAfter);
        EXPECT_EQ (processor.getPopulation(), edit.populationAfter);
        if (which == "name")
        {
            EXPECT_EQ (processor.getCurrentName(), edit.shown);
        }
        EXPECT_TRUE (processor.getProgramState().isEdited());

        // The timer finds nothing to correct.
        editor.tick();
        EXPECT_EQ (label.getText(), edit.shown);
    }
}

// With no persons the selected label reads "0", and the next button changes nothing. Once persons
// return, the label shows the processor's selection plus one.
TEST_F (EditorTimer, WithNoPersonsTheSelectedLabelShowsNone)
{
    // The host takes every person away and brings some back.
    processor.setPopulation (6);
    processor.setPersonSelected (2);
    editor.tick();
    EXPECT_EQ (editor->selectedLabel.getText(), "3");

    processor.setPopulation (0);
    editor.tick();
    EXPECT_EQ (editor->selectedLabel.getText(), "0");
    EXPECT_EQ (editor->populationLabel.getText(), "0");
    click (editor->nextPersonButton);
    editor.tick();
    EXPECT_EQ (editor->selectedLabel.getText(), "0");

    processor.setPopulation (4);
    editor.tick();
    EXPECT_EQ (editor->selectedLabel.getText(), juce::String (processor.getPersonSelected() + 1));
}

// The program file holds an empty currentName. Loading it must set the name to empty rather than
// keep "Many Monks", and the next tick must not restore the old name.
TEST_F (EditorTimer, AProgramFileShowsTheNameItLeavesAnEmptyOneIncluded)
{
    editor.tick();
    ASSERT_EQ (editor->programNameLabel.getText(), "Many Monks");

    const juce::TemporaryFile file (".pgm");
    juce::XmlElement unnamed (velmora::stateTag);
    unnamed.setAttribute ("currentProgram", 4);
    unnamed.setAttribute ("currentName", "");
    ASSERT_TRUE (unnamed.writeTo (file.getFile()));
    // The stub replaces the file chooser, so no dialog opens. It captures the temporary file by
    // reference, and that file lives until the test ends.
    editor->chooseProgramFile = [&] (const juce::String&, int) { return file.getFile(); };

    editor->loadProgram();
    EXPECT_EQ (processor.getCurrentName(), "");
    EXPECT_EQ (editor->programNameLabel.getText(), "");
    editor.tick();
    EXPECT_EQ (editor->programNameLabel.getText(), "");
}

// Typing a smaller population leaves the selection at 7 at first. The next tick clamps it to 4,
// and the tick after shows it as "5".
TEST_F (EditorTimer, AFewerPersonsTypedMovesTheSelectionAtTheNextTickAndShowsItAtTheOneAfter)
{
    processor.setPopulation (10);
    processor.setPersonSelected (7);
    editor.tick();

    typeInto (editor->populationLabel, "5");
    EXPECT_EQ (processor.getPersonSelected(), 7);
    editor.tick();
    EXPECT_EQ (processor.getPersonSelected(), 4);
    editor.tick();
    EXPECT_EQ (editor->selectedLabel.getText(), "5");
}

// Renaming changes only the current program's name; program 4 keeps its own.
TEST_F (EditorTimer, TheProgramNameLabelRenamesTheCurrentProgram)
{
    processor.setCurrentProgram (3);
    editor.tick();
    typeInto (editor->programNameLabel, "Cellar Monks");
    EXPECT_EQ (processor.getCurrentName(), "Cellar Monks");
    EXPECT_EQ (processor.getProgramName (3), "Cellar Monks");
    EXPECT_EQ (processor.getProgramName (4), "Alien Ripper");

    // With no program current (a declined menu choice), program 0 takes the name.
    processor.getProgramState().setProgram (-1);
    typeInto (editor->programNameLabel, "First");
    EXPECT_EQ (processor.getProgramName (0), "First");
}

//==============================================================================
class ProgramButtons : public EditorTimer
{
protected:
    // Ticks first so the editor is in step with the processor. The stub counts each question and
    // answers later through callAsync, with the answer value copied at the time of asking. click()
    // runs the message loop, so the answer arrives before click returns.
    void SetUp() override
    {
        editor.tick();
        editor->answerMessageBox = [this] (const juce::MessageBoxOptions&, std::function<void (int)> answerIt)
        {
            // The person answers later, from the message loop.
            ++questions;
            juce::MessageManager::callAsync ([answerIt, given = answer] { answerIt (given); });
        };
    }

    /** A knob moved: the state differs from the program. */
    void edit()
    {
        processor.stopTimer(); // the program change's own clearing of the flag is over
        const auto wet = processor.getValueTreeState().getParameter ("parGlobalWet")->getValue();
        // The new value always lies in the other half from the current one, so the parameter
        // surely changes and the state counts as edited.
        setRealValue (processor, "parGlobalWet", wet > 0.5f ? 0.25f : 0.75f);
        ASSERT_TRUE (processor.getProgramState().isEdited());
    }

    // How many times the editor asked; tests expect 0 when nothing was edited or asking is turned
    // off.
    int questions = 0;
    // The reply the stub gives: in these tests 0 declines the change and 1 accepts it.
    int answer = 1;
};

// Each step sets the current program and clicks once. From 0, previous wraps to 31 and, from 31,
// next wraps to 0. With no program current (-1), next gives 0 and previous gives 31. The last step
// leaves program 4, which the tick after the loop shows.
TEST_F (ProgramButtons, StepThroughTheProgramsAndWrapAround)
{
    const struct
    {
        int current;
        bool next;
        int expected;
    } steps[] = { { 0, false, 31 }, { -1, false, 31 }, { 31, true, 0 }, { -1, true, 0 }, { 5, true, 6 }, { 5, false, 4 } };

    for (const auto& step : steps)
    {
        processor.getProgramState().setProgram (step.current);
        click (step.next ? editor->nextProgramButton : editor->prevProgramButton);
        EXPECT_EQ (processor.getProgramState().getProgram(), step.expected) << step.current << (step.next ? " next" : " previous");
        EXPECT_EQ (processor.getCurrentName(), processor.getProgramName (step.expected));
        EXPECT_FALSE (processor.getProgramState().isEdited());
    }
    EXPECT_EQ (questions, 0) << "nothing was edited";

    // The next tick shows the loaded program.
    editor.tick();
    EXPECT_EQ (editor->programNameLabel.getText(), processor.getProgramName (4));
    EXPECT_EQ (editor->populationLabel.getText(), juce::String (processor.getPopulation()));
}

// Declined: the program, the edited wet value and the edited flag all stay. Accepted: the previous
// program loads, the flag clears, and the alert choice reads 0.
TEST_F (ProgramButtons, AskFirstAfterEditsAndChangeNothingOnNo)
{
    processor.setCurrentProgram (5);
    edit();
    const auto wet = processor.getValueTreeState().getParameter ("parGlobalWet")->getValue();

    answer = 0;
    click (editor->nextProgramButton);
    EXPECT_EQ (questions, 1);
    EXPECT_EQ (processor.getProgramState().getProgram(), 5);
    EXPECT_EQ (processor.getValueTreeState().getParameter ("parGlobalWet")->getValue(), wet);
    EXPECT_TRUE (processor.getProgramState().isEdited());

    answer = 1;
    click (editor->prevProgramButton);
    EXPECT_EQ (questions, 2);
    EXPECT_EQ (processor.getProgramState().getProgram(), 4);
    EXPECT_FALSE (processor.getProgramState().isEdited());
    EXPECT_EQ (processor.getProgramState().getAlertChoice(), 0);
}

// With the alert choice at 1, the program changes without a question, even though the state was
// edited.
TEST_F (ProgramButtons, DoNotAskOnceToldNotTo)
{
    edit();
    processor.getProgramState().setAlertChoice (1);
    click (editor->nextProgramButton);
    EXPECT_EQ (questions, 0);
    EXPECT_EQ (processor.getProgramState().getProgram(), 1);
}

//==============================================================================
class Randomise : public EditorTimer
{
protected:
    // Three persons with the second selected; person 3 lies just beyond the population and must
    // never be drawn.
    static constexpr int population = 3;
    static constexpr int selected = 1;

    void SetUp() override
    {
        processor.setPopulation (population);
        processor.setPersonSelected (selected);
        // All sixty persons start at 0.75, those beyond the population too, so any value not drawn
        // is known exactly.
        for (int person = 0; person < 60; ++person)
            for (const auto& parameter : velmora::personParameters)
                processor.getValueTreeState().getParameter (velmora::personParameterID (person, parameter.suffix))
                    ->setValueNotifyingHost (0.75f);
        // Equal bounds: every drawn value is exactly the bound.
        setRealValue (processor, "parRandLower", 0.25f);
        setRealValue (processor, "parRandUpper", 0.25f);
        editor.tick();
    }

    float valueOf (int person, const char* suffix)
    {
        return processor.getValueTreeState().getParameter (velmora::personParameterID (person, suffix))->getValue();
    }
};

TEST_F (Randomise, DrawsTheChosenParametersOfEveryPersonOrOfTheSelectedOne)
{
    // The parameters each choice of the box draws, by position in a person's row.
    const std::vector<int> drawn[] = { { 0, 1, 2, 3, 4, 5, 6, 7 }, { 0, 1, 2, 3, 4, 5, 6 }, { 0 }, { 1 }, { 2 },
                                       { 3 },                      { 4 },                      { 5 }, { 6 }, { 7 } };
    // Choice 0 draws all eight parameters, choice 1 the first seven, and choices 2 to 9 one each,
    // at position choice minus 2.
    ASSERT_EQ (editor->randomiseWhatBox.getNumItems(), 10);

    for (const bool everyone : { true, false })
    {
        if (editor->randomiseAllToggle.getToggleState() != everyone)
            click (editor->randomiseAllToggle);
        ASSERT_EQ (editor->randomiseAllToggle.getToggleState(), everyone);

        for (int which = 0; which < 10; ++which)
        {
            // Rerunning the setup restores every value to 0.75, since the previous draw changed
            // some of them.
            SetUp();
            editor->randomiseWhatBox.setSelectedItemIndex (which);
            // The box notifies asynchronously, so the posted messages are run before the click to
            // make the editor see the new choice.
            handlePostedMessages();
            click (editor->randomiseButton);

            // The loop runs one person past the population, to check that persons outside it are
            // left alone.
            for (int person = 0; person < population + 1; ++person)
                for (int k = 0; k < 8; ++k)
                {
                    // A parameter is drawn only for persons inside the population when everyone is
                    // chosen, or only for the selected person otherwise, and only if the choice
                    // includes its position.
                    const bool isDrawn = (everyone ? person < population : person == selected)
                                         && std::find (drawn[which].begin(), drawn[which].end(), k) != drawn[which].end();
                    EXPECT_EQ (valueOf (person, velmora::personParameters[(size_t) k].suffix), isDrawn ? 0.25f : 0.75f)
                        << (everyone ? "everyone" : "selected") << ", choice " << which << ", person " << person
                        << ", " << velmora::personParameters[(size_t) k].suffix;
                }

            // The display shows the drawn positions at once.
            EXPECT_EQ (editor->personDisplay->zombies[selected]->getBounds(), expectedIconBounds (*editor, selected));
        }
    }
}

TEST (RandomiseWithBoundsOutOfOrder, TellsTheHostNoValueAboveOne)
{
    // The knobs keep the bounds in order from the first tick on; automation or a saved state
    // need not.
    VelmoraAudioProcessor processor;
    // This editor is never ticked, so its knobs never put the bounds back in order before the
    // click.
    TickedEditor editor (processor);
    setRealValue (processor, "parRandLower", 0.9f);
    setRealValue (processor, "parRandUpper", 0.1f);

    HostNotifications host (processor);
    click (editor->randomiseButton);

    // Program 0's 50 persons, eight parameters each, from 0.9 up to where the parameter stops.
    ASSERT_EQ (host.values.size(), 400u);
    EXPECT_GE (*std::min_element (host.values.begin(), host.values.end()), 0.9f);
    EXPECT_EQ (*std::max_element (host.values.begin(), host.values.end()), 1.0f);
}

// Trace: lower 0.2 and upper 0.5. Before any tick, moving lower to 0.7 leaves upper at 0.5. After
// a tick, lower at 0.8 drags upper up to 0.8, and upper at 0.1 drags lower down to 0.1.
TEST_F (EditorTimer, TheRandomisationBoundsDragEachOtherAlong)
{
    setRealValue (processor, "parRandLower", 0.2f);
    setRealValue (processor, "parRandUpper", 0.5f);

    // Before the first tick the editor does not act on them.
    editor->randLowerKnob.setValue (0.7, juce::sendNotificationSync);
    handlePostedMessages();
    EXPECT_FLOAT_EQ (processor.getValueTreeState().getParameter ("parRandUpper")->getValue(), 0.5f);

    editor.tick();
    editor->randLowerKnob.setValue (0.8, juce::sendNotificationSync);
    handlePostedMessages();
    EXPECT_FLOAT_EQ (processor.getValueTreeState().getParameter ("parRandLower")->getValue(), 0.8f);
    EXPECT_FLOAT_EQ (processor.getValueTreeState().getParameter ("parRandUpper")->getValue(), 0.8f);
    EXPECT_FLOAT_EQ ((float) editor->randUpperKnob.getValue(), 0.8f);

    editor->randUpperKnob.setValue (0.1, juce::sendNotificationSync);
    handlePostedMessages();
    EXPECT_FLOAT_EQ (processor.getValueTreeState().getParameter ("parRandUpper")->getValue(), 0.1f);
    EXPECT_FLOAT_EQ (processor.getValueTreeState().getParameter ("parRandLower")->getValue(), 0.1f);

    // Within each other, each moves alone.
    editor->randUpperKnob.setValue (0.6, juce::sendNotificationSync);
    handlePostedMessages();
    EXPECT_FLOAT_EQ (processor.getValueTreeState().getParameter ("parRandLower")->getValue(), 0.1f);
}

//==============================================================================
class DisplayFollowsKnobs : public EditorTimer
{
protected:
    // Sets the axis, five persons and selection 2, then ticks, so the icons are laid out before
    // each test.
    void SetUp() override
    {
        setRealValue (processor, "parAxis", 1.0f);
        processor.setPopulation (5);
        processor.setPersonSelected (2);
        editor.tick();
        handlePostedMessages(); // the re-lay for the axis set above
    }

    // Where the display now places a person's icon, compared against expectedIconBounds.
    juce::Rectangle<int> iconOf (int person) { return editor->personDisplay->zombies[person]->getBounds(); }
};

// Pan and delay time are the selected person's knobs that move its icon. Each knob is moved into
// the other half of its range, so the icon must change place.
TEST_F (DisplayFollowsKnobs, TurningADisplayedKnobOfTheSelectedPersonMovesItsIcon)
{
    auto& row = *editor->personRows[2];
    for (auto* knob : { &row.panKnob, &row.delayTimeKnob })
    {
        const auto before = iconOf (2);
        knob->setValue (knob->getValue() > 0.5 ? 0.1 : 0.9, juce::sendNotificationSync);
        handlePostedMessages();
        EXPECT_NE (iconOf (2), before);
        EXPECT_EQ (iconOf (2), expectedIconBounds (*editor, 2));
    }
}

// The host moves person 4 without a re-lay. Turning the pitch or wet knobs leaves icon 4 where it
// was, while a pan turn re-lays every icon, person 4 included.
TEST_F (DisplayFollowsKnobs, OtherKnobsLeaveTheDisplayAsItWas)
{
    // Another person moved by the host shows only at the display's next re-lay.
    const auto other = iconOf (4);
    processor.setPersonXY (4, { 0.05f, 0.95f });

    auto& row = *editor->personRows[2];
    row.pitchShiftKnob.setValue (row.pitchShiftKnob.getValue() > 0.5 ? 0.1 : 0.9, juce::sendNotificationSync);
    editor->wetKnob.setValue (0.1, juce::sendNotificationSync);
    handlePostedMessages();
    EXPECT_EQ (iconOf (4), other);

    row.panKnob.setValue (row.panKnob.getValue() > 0.5 ? 0.2 : 0.8, juce::sendNotificationSync);
    handlePostedMessages();
    EXPECT_EQ (iconOf (4), expectedIconBounds (*editor, 4));
}

// Automation of the selected person's delay time, with no knob and no tick, must still place the
// icon anew once the posted messages are handled.
TEST_F (DisplayFollowsKnobs, AutomationOfTheSelectedPersonsPlaceMovesItsIcon)
{
    setRealValue (processor, "P2_parDelayTime", 0.05f);
    handlePostedMessages();
    EXPECT_EQ (iconOf (2), expectedIconBounds (*editor, 2));
}

// Each person is given a distinct place first, so a wrong axis or a stale layout would show as a
// mismatch for at least one icon.
TEST_F (DisplayFollowsKnobs, PickingAnotherAxisPlacesEveryIconByIt)
{
    for (int person = 0; person < 5; ++person)
        processor.setPersonXY (person, { 0.1f * (float) person, 0.9f - 0.1f * (float) person });
    setRealValue (processor, "parAxis", 0.0f);
    handlePostedMessages();

    // A pick from the box's list notifies its listeners asynchronously, as here.
    editor->axisBox.setSelectedItemIndex (2);
    handlePostedMessages();
    EXPECT_EQ (processor.getAxis(), 2);
    for (int person = 0; person < 5; ++person)
        EXPECT_EQ (iconOf (person), expectedIconBounds (*editor, person)) << person;
}
} // namespace
