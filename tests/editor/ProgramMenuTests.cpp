/*
 * Drives the editor's presets menu and program files through the static programMenuCallback. Two
 * hooks on the editor replace the file chooser and the message box: answerMessageBox records each
 * box and posts the test's answer to the message loop, and chooseProgramFile records each dialog
 * and returns the test's file. Item 1 loads, item 2 saves and 10 plus an index picks a factory
 * program. A change made over edits asks first, and the answer (1 yes, 2 yes without asking again,
 * 0 no) decides what the processor keeps. ProcessorSnapshot comparisons show what each step left
 * untouched, and some tests clear the hooks to use the real alert windows and file dialogs.
 */
#include "DriveEditor.h"

#include "core/ProcessorSnapshot.h"
#include "core/StateXmlReader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

// The presets menu, the question before a program change and program files, driven through
// the editor: the menu's items and its callback, the three answers, saving and loading
// files (hostile ones included) and a save that cannot be written.

namespace
{
// One call of the file chooser hook: the dialog's title and its browser mode.
struct Dialog
{
    juce::String title;
    int mode;
};

// Visits the component itself first, then each child depth first, calling visit on each one that
// is a Wanted.
template <typename Wanted>
void forEachDescendant (juce::Component& component, const std::function<void (Wanted&)>& visit)
{
    if (auto* wanted = dynamic_cast<Wanted*> (&component))
        visit (*wanted);
    for (auto* child : component.getChildren())
        forEachDescendant (*child, visit);
}

class ProgramMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TemporaryFile only names a file, so the directory is created here to give saves a
        // folder.
        ASSERT_TRUE (folder.getFile().createDirectory());
        editor.tick();
        editor->answerMessageBox = [this] (const juce::MessageBoxOptions& box, std::function<void (int)> answerIt)
        {
            // The person answers later, from the message loop.
            boxes.push_back (box);
            // The answer is copied when the box is asked for, so later changes to answer affect
            // only later boxes, and it arrives only once posted messages are handled.
            juce::MessageManager::callAsync ([answerIt, given = answer] { answerIt (given); });
        };
        editor->chooseProgramFile = [this] (const juce::String& title, int mode)
        {
            dialogs.push_back ({ title, mode });
            return chosen;
        };
    }

    void choose (int item)
    {
        // The callback is static and takes the editor as a pointer; handling posted messages right
        // after delivers any answer the hook posted.
        VelmoraAudioProcessorEditor::programMenuCallback (item, &*editor);
        handlePostedMessages();
    }

    /** A knob moved: the state differs from the program. */
    void edit()
    {
        processor.stopTimer(); // a program change's own clearing of the flag is over
        // The new value is 0.25 when wet is above 0.5 and 0.75 otherwise, so it always differs
        // from the current one and the state becomes edited.
        setRealValue (processor, "parGlobalWet", wet() > 0.5f ? 0.25f : 0.75f);
        ASSERT_TRUE (processor.getProgramState().isEdited());
    }

    float wet() { return valueOf (processor, "parGlobalWet"); }

    VelmoraAudioProcessor processor;
    TickedEditor editor { processor };
    juce::TemporaryFile folder;
    std::vector<juce::MessageBoxOptions> boxes;
    std::vector<Dialog> dialogs;
    // The answer posted for each box: 1 is yes, 2 is yes without asking again, 0 is no.
    int answer = 1;
    // The file the chooser hook returns; an empty File is taken as a cancelled dialog.
    juce::File chosen;
};

TEST_F (ProgramMenu, HoldsTheFileCommandsAndTheFactoryProgramsByName)
{
    // Program 0 is renamed before the menu is built, so its entry must show the new name, and
    // building the menu must not restore the old one.
    processor.changeProgramName (0, "Renamed");
    editor->buildProgramMenu();

    juce::PopupMenu::MenuItemIterator items (editor->mainMenu);
    const struct
    {
        int id;
        const char* text;
        bool separator, subMenu;
    } expected[] = { { 1, "Load Program", false, false }, { 2, "Save Program", false, false },
                     { 0, "", true, false }, { 0, "Presets:", false, true } };

    for (const auto& e : expected)
    {
        ASSERT_TRUE (items.next());
        const auto& item = items.getItem();
        EXPECT_EQ (item.text, e.text);
        EXPECT_EQ (item.isSeparator, e.separator);
        EXPECT_EQ (item.subMenu != nullptr, e.subMenu);
        if (! e.separator)
        {
            EXPECT_EQ (item.itemID, e.id);
            EXPECT_TRUE (item.isEnabled);
            EXPECT_FALSE (item.isTicked);
        }
    }
    EXPECT_FALSE (items.next());

    juce::PopupMenu::MenuItemIterator presets (editor->mainMenu);
    // Steps to the fourth entry, the submenu.
    for (int i = 0; i < 4; ++i)
        presets.next();
    juce::PopupMenu::MenuItemIterator names (*presets.getItem().subMenu);
    // 32 factory programs, program i at item id 10 + i, each enabled and none ticked.
    for (int i = 0; i < 32; ++i)
    {
        ASSERT_TRUE (names.next());
        EXPECT_EQ (names.getItem().itemID, 10 + i);
        EXPECT_EQ (names.getItem().text, processor.getProgramName (i));
        EXPECT_TRUE (names.getItem().isEnabled);
        EXPECT_FALSE (names.getItem().isTicked);
    }
    EXPECT_FALSE (names.next());
    EXPECT_EQ (processor.getProgramName (0), "Renamed");
}

TEST_F (ProgramMenu, ThePresetsButtonShowsItAndDismissingItOnlyResetsTheButton)
{
    // In the editor's look, the framework's default left as it was.
    auto* frameworkDefault = &juce::LookAndFeel::getDefaultLookAndFeel();
    click (editor->presetsButton);
    // The click returns with the menu up, found as the top modal component.
    auto* menuWindow = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (menuWindow, nullptr) << "no menu showing";
    EXPECT_EQ (&menuWindow->getLookAndFeel(), editor->editorTextButton.get());
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), frameworkDefault);

    const auto before = ProcessorSnapshot::of (processor);
    // The button is put down by hand so the test can see dismissal return it to normal.
    editor->presetsButton.setState (juce::Button::buttonDown);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "the menu was showing";
    handlePostedMessages();

    EXPECT_EQ (editor->presetsButton.getState(), juce::Button::buttonNormal);
    EXPECT_TRUE (ProcessorSnapshot::of (processor) == before);
    EXPECT_TRUE (boxes.empty());
    EXPECT_TRUE (dialogs.empty());
}

TEST_F (ProgramMenu, AProgramLoadsWithoutAQuestionWhenNothingWasEdited)
{
    editor->presetsButton.setState (juce::Button::buttonDown);
    // Item 15 is factory program 5; with nothing edited it loads at once, and the button pressed
    // beforehand is released.
    choose (10 + 5);
    EXPECT_EQ (processor.getProgramState().getProgram(), 5);
    EXPECT_EQ (processor.getCurrentName(), "Bodiless Robot");
    EXPECT_FALSE (processor.getProgramState().isEdited());
    EXPECT_TRUE (boxes.empty());
    EXPECT_EQ (editor->presetsButton.getState(), juce::Button::buttonNormal);

    // The labels follow the new program only after the editor's next tick.
    editor.tick();
    EXPECT_EQ (editor->programNameLabel.getText(), "Bodiless Robot");
    EXPECT_EQ (editor->populationLabel.getText(), "44");
}

TEST_F (ProgramMenu, AsksAfterEditsAndTheCurrentProgramChosenAgainDiscardsThem)
{
    processor.setCurrentProgram (7);
    const auto programWet = wet();
    edit();

    choose (10 + 7);
    ASSERT_EQ (boxes.size(), 1u);
    const auto& box = boxes[0];
    EXPECT_EQ (box.getIconType(), juce::MessageBoxIconType::WarningIcon);
    EXPECT_EQ (box.getTitle(), "Selecting a preset cancels any edits!");
    EXPECT_EQ (box.getMessage(), "Do you want to proceed?");
    ASSERT_EQ (box.getNumButtons(), 3);
    EXPECT_EQ (box.getButtonText (0), "YES");
    EXPECT_EQ (box.getButtonText (1), "YES - Don't ask again");
    EXPECT_EQ (box.getButtonText (2), "NO");

    // With the default answer 1, the program's own wet value comes back, the edit is dropped and
    // the alert choice stays 0.
    EXPECT_EQ (wet(), programWet);
    EXPECT_EQ (processor.getProgramState().getProgram(), 7);
    EXPECT_FALSE (processor.getProgramState().isEdited());
    EXPECT_EQ (processor.getProgramState().getAlertChoice(), 0);
}

TEST_F (ProgramMenu, NoKeepsTheEditsAndLeavesNoProgramCurrent)
{
    processor.setCurrentProgram (3);
    edit();
    const auto before = ProcessorSnapshot::of (processor);

    // The answer 0 keeps every parameter value bit for bit and the edited flag, but no program
    // counts as current any more.
    answer = 0;
    choose (10 + 5);
    EXPECT_EQ (boxes.size(), 1u);
    EXPECT_EQ (ProcessorSnapshot::of (processor).valueBits, before.valueBits);
    EXPECT_EQ (processor.getProgramState().getProgram(), -1);
    EXPECT_EQ (processor.getCurrentProgram(), 3) << "hosts are told only programs of the bank";
    EXPECT_TRUE (processor.getProgramState().isEdited());

    // From no program, the previous-program button goes to the last one, after its own question.
    answer = 1;
    // With no program current, the previous arrow goes to the last of the 32, index 31, once it
    // has asked.
    click (editor->prevProgramButton);
    EXPECT_EQ (boxes.size(), 2u);
    EXPECT_EQ (processor.getProgramState().getProgram(), 31);
}

TEST_F (ProgramMenu, YesDontAskAgainIsRememberedAndSaved)
{
    edit();
    // The answer 2 loads program 9 and sets the alert choice to 1.
    answer = 2;
    choose (10 + 9);
    EXPECT_EQ (processor.getProgramState().getProgram(), 9);
    EXPECT_EQ (processor.getProgramState().getAlertChoice(), 1);

    edit();
    // With the alert choice at 1, neither the menu choice of 12 nor the next arrow to 13 asks, so
    // the box count stays at one.
    choose (10 + 12);
    click (editor->nextProgramButton);
    EXPECT_EQ (boxes.size(), 1u) << "asked once only";
    EXPECT_EQ (processor.getProgramState().getProgram(), 13);

    chosen = folder.getFile().getChildFile ("quiet.pgm");
    choose (2);
    // The saved program file keeps the choice as disableAlert.
    EXPECT_EQ (velmora::readProgramFile (chosen)->getIntAttribute ("disableAlert"), 1);
}

TEST_F (ProgramMenu, WaitsForTheAnswerOneQuestionAtATime)
{
    std::vector<std::function<void (int)>> unanswered;
    // This hook keeps each answer function instead of posting it, so the test answers when it
    // likes and in any order.
    editor->answerMessageBox = [&] (const juce::MessageBoxOptions& box, std::function<void (int)> answerIt)
    {
        boxes.push_back (box);
        unanswered.push_back (std::move (answerIt));
    };
    processor.setCurrentProgram (3);
    edit();

    // The arrow clicked twice before an answer: one question, and one step once it comes.
    click (editor->nextProgramButton);
    // A second click while the question is open asks nothing more.
    click (editor->nextProgramButton);
    ASSERT_EQ (unanswered.size(), 1u);
    EXPECT_EQ (editor->messageBoxes.size(), 1);
    EXPECT_EQ (processor.getProgramState().getProgram(), 3);
    EXPECT_TRUE (processor.getProgramState().isEdited());

    // A save that fails meanwhile still says so, in a box of its own.
    chosen = juce::File ("/proc/velmora.pgm");
    // No file can be made under /proc, so the save fails and reports it while the question is
    // still open.
    choose (2);
    ASSERT_EQ (unanswered.size(), 2u);
    EXPECT_EQ (boxes[1].getTitle(), "The program was not saved!");
    unanswered[1] (0);

    // Answering the first question yes now takes one step from program 3 to 4 and drops the edits.
    unanswered[0] (1);
    EXPECT_EQ (processor.getProgramState().getProgram(), 4);
    EXPECT_FALSE (processor.getProgramState().isEdited());
    EXPECT_TRUE (editor->messageBoxes.isEmpty());

    // Answered, the question comes again at the next change.
    edit();
    click (editor->nextProgramButton);
    // The third recorded answer belongs to the new question.
    EXPECT_EQ (unanswered.size(), 3u);
}

TEST_F (ProgramMenu, TheRealQuestionSitsOverTheEditorInItsLookAndWaitsForItsAnswer)
{
    // With the hook cleared, the editor raises a real AlertWindow and keeps it in messageBoxes.
    editor->answerMessageBox = nullptr;
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr); // the box keeps the editor's look all the same
    editor->setTopLeftPosition (60, 40);
    // The editor is put on the desktop at a known place so the box's centre can be compared with
    // the editor's.
    editor->addToDesktop (0);
    editor->setVisible (true);
    processor.setCurrentProgram (3);
    edit();

    // The click returns with the box up: the message loop runs on while it waits. Nothing is
    // modal, which would keep a VST 2 host from closing the view.
    click (editor->nextProgramButton);
    ASSERT_EQ (editor->messageBoxes.size(), 1);
    auto* box = editor->messageBoxes[0];
    EXPECT_EQ (box->getName(), "Selecting a preset cancels any edits!");
    EXPECT_EQ (&box->getLookAndFeel(), editor->editorTextButton.get());
    EXPECT_TRUE (box->isShowing());
    EXPECT_TRUE (box->isAlwaysOnTop());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    // The box's centre must lie within one pixel of the editor's centre in screen coordinates.
    const auto offCentre = box->getScreenBounds().getCentre() - editor->getScreenBounds().getCentre();
    EXPECT_LE (std::abs (offCentre.x), 1) << box->getScreenBounds().toString();
    EXPECT_LE (std::abs (offCentre.y), 1) << box->getScreenBounds().toString();
    // Posted messages alone do not answer the box: the program and the edits stay.
    handlePostedMessages();
    EXPECT_EQ (processor.getProgramState().getProgram(), 3);
    EXPECT_TRUE (processor.getProgramState().isEdited());

    // The escape key answers "NO" (the box takes the key as any component does).
    EXPECT_TRUE (static_cast<juce::Component*> (box)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Escape counts as no: the box is gone, the program stays 3 and the edits stay.
    handlePostedMessages();
    EXPECT_TRUE (editor->messageBoxes.isEmpty());
    EXPECT_EQ (processor.getProgramState().getProgram(), 3);
    EXPECT_TRUE (processor.getProgramState().isEdited());

    click (editor->nextProgramButton);
    ASSERT_EQ (editor->messageBoxes.size(), 1);
    box = editor->messageBoxes[0];
    // Finds the button by its text among the box's descendants and clicks it, as a user would.
    forEachDescendant<juce::TextButton> (*box, [] (juce::TextButton& button)
    {
        if (button.getButtonText() == "YES - Don't ask again")
            button.triggerClick();
    });
    handlePostedMessages();
    EXPECT_EQ (processor.getProgramState().getProgram(), 4);
    EXPECT_EQ (processor.getProgramState().getAlertChoice(), 1);
    EXPECT_TRUE (editor->messageBoxes.isEmpty());
    editor->removeFromDesktop();
}

TEST (ProgramQuestion, GoesWithTheEditorAndALateAnswerChangesNothing)
{
    VelmoraAudioProcessor processor;
    // The first pass uses the real box, the second a hook that keeps the answer past the editor's
    // close; each pass opens and closes its own editor on one processor.
    for (const bool onScreen : { true, false })
    {
        SCOPED_TRACE (onScreen ? "the real box" : "an answer after the editor closed");
        OpenEditor open (processor);
        std::function<void (int)> lateAnswer;
        if (! onScreen)
            open->answerMessageBox = [&] (const juce::MessageBoxOptions&, std::function<void (int)> answerIt)
            { lateAnswer = std::move (answerIt); };

        processor.setCurrentProgram (3);
        processor.stopTimer();
        // A different wet value on each pass makes the state edited again.
        setRealValue (processor, "parGlobalWet", onScreen ? 0.25f : 0.75f);
        ASSERT_TRUE (processor.getProgramState().isEdited());
        // The editor's timer settles what follows the program (a selection beyond its persons)
        // now, so that a tick of its own during the test changes nothing.
        open->timerCallback();
        open->timerCallback();
        const auto before = ProcessorSnapshot::of (processor);

        click (open->nextProgramButton);
        // A SafePointer turns null when the box is deleted, which shows the box going with the
        // editor.
        const juce::Component::SafePointer<juce::AlertWindow> box (open->messageBoxes.getFirst());
        ASSERT_NE (box, nullptr);

        open.close();
        EXPECT_EQ (box, nullptr);
        // Only the hook pass has an answer to give late, and its yes arrives after the editor
        // closed.
        if (lateAnswer != nullptr)
            lateAnswer (1);
        handlePostedMessages();

        // The snapshot matches, so neither the close nor the late answer changed the program or
        // its values.
        EXPECT_TRUE (ProcessorSnapshot::of (processor) == before);
    }
}

// Collects every AlertWindow that is a top-level component of the desktop, whether or not an
// editor lists it.
std::vector<juce::AlertWindow*> boxesOnTheDesktop()
{
    std::vector<juce::AlertWindow*> boxes;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)))
            boxes.push_back (box);
    return boxes;
}

TEST (SaveFailureReport, StandsOverTheEditorWithoutHoldingItAndGoesWithIt)
{
    VelmoraAudioProcessor processor;
    OpenEditor open (processor);
    // Every save goes to a path under /proc, where no file can be made, so the save fails and
    // reports it.
    open->chooseProgramFile = [] (const juce::String&, int) { return juce::File ("/proc/velmora.pgm"); };
    open->setTopLeftPosition (60, 40);
    open->addToDesktop (0);
    open->setVisible (true);

    // Item 2 is the save command.
    VelmoraAudioProcessorEditor::programMenuCallback (2, open.editor.get());
    handlePostedMessages();

    const auto boxes = boxesOnTheDesktop();
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_EQ (boxes[0]->getName(), "The program was not saved!");
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr) << "the editor's controls stay usable";
    const auto offCentre = boxes[0]->getScreenBounds().getCentre() - open->getScreenBounds().getCentre();
    EXPECT_LE (std::abs (offCentre.x), 1) << boxes[0]->getScreenBounds().toString();
    EXPECT_LE (std::abs (offCentre.y), 1) << boxes[0]->getScreenBounds().toString();

    // The box draws in the editor's look, which closes with the editor.
    open.close();
    handlePostedMessages();
    // The box goes once the editor has closed and posted messages have run.
    EXPECT_TRUE (boxesOnTheDesktop().empty());
}

//==============================================================================
/** Every parameter at a value of its own, the name changed and the window resized. */
void makeDistinct (VelmoraAudioProcessor& processor, VelmoraAudioProcessorEditor& editor)
{
    // A fixed seed gives the same values on each run; boolean parameters are set to 1.
    juce::Random random (42);
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->isBoolean() ? 1.0f : random.nextFloat());
    processor.changeProgramName (0, "Choir of Eleven");
    // The window is shown before the resize so that the height 556 is stored in the state.
    editor.setVisible (true);
    editor.setSize (800, 556);
}

TEST_F (ProgramMenu, AProgramFileSavedAndLoadedBackRestoresEverything)
{
    makeDistinct (processor, *editor);
    const auto saved = ProcessorSnapshot::of (processor);
    ASSERT_EQ (saved.uiHeight, 556);

    chosen = folder.getFile().getChildFile ("eleven.pgm");
    choose (2);
    ASSERT_EQ (dialogs.size(), 1u);
    EXPECT_EQ (dialogs[0].title, "Please choose the file to SAVE...");
    EXPECT_EQ (dialogs[0].mode, juce::FileBrowserComponent::saveMode);
    EXPECT_TRUE (boxes.empty()) << "nothing to report";
    EXPECT_FALSE (processor.getProgramState().isEdited());
    // The file is XML whose root element carries the stored height first.
    EXPECT_TRUE (chosen.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VELMORA_4.0 uiHeight=\"556\""));
    // Only the program file is left in the folder; the save leaves no other file behind.
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "nothing left beside it";

    // Elsewhere, a program and a size of their own, then the file.
    processor.setCurrentProgram (20);
    editor->setSize (681, 474);
    choose (1);
    ASSERT_EQ (dialogs.size(), 2u);
    EXPECT_EQ (dialogs[1].title, "Please select the file you want to LOAD...");
    EXPECT_EQ (dialogs[1].mode, juce::FileBrowserComponent::openMode);

    const auto loaded = ProcessorSnapshot::of (processor);
    EXPECT_EQ (loaded.valueBits, saved.valueBits);
    EXPECT_EQ (loaded.currentName, "Choir of Eleven");
    // The file restores program 0, whose name was changed, with its values and the stored height.
    EXPECT_EQ (loaded.currentProgram, 0);
    EXPECT_EQ (loaded.uiHeight, 556);
    EXPECT_FALSE (processor.getProgramState().isEdited());

    // The window takes the stored height at its next tick.
    editor.tick();
    EXPECT_EQ (editor->programNameLabel.getText(), "Choir of Eleven");
    EXPECT_EQ (editor->getHeight(), 556);
    // Worked: 556 * 1024 / 712 = 799.6, truncated to 799.
    EXPECT_EQ (editor->getWidth(), 799) << "556 at the background's aspect ratio";
}

TEST_F (ProgramMenu, AProgramIsSavedUnderANameTheLoadDialogLists)
{
    const auto dir = folder.getFile();
    // Each saved file must pass a *.pgm wildcard filter, so a load dialog using it can list the
    // file.
    const juce::WildcardFileFilter loadDialog ("*.pgm", "*", "program files");
    dir.getChildFile ("kept").replaceWithText ("a file of the same name without the extension");
    dir.getChildFile ("kept.pgm").replaceWithText ("the program saved before");

    // The name as typed, with the extension added where it has none of that name.
    const struct
    {
        const char* typed;
        const char* written;
    } names[] = {
        { "choir", "choir.pgm" },           { "monks.pgm", "monks.pgm" },     { "LOUD.PGM", "LOUD.pgm" },
        { "notes.txt", "notes.txt.pgm" },   { "dot.", "dot.pgm" },            { "Choir v1.2", "Choir v1.2.pgm" },
        { "kept", "kept.pgm" },
    };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name.typed);
        chosen = dir.getChildFile (name.typed);
        choose (2);

        const auto written = dir.getChildFile (name.written);
        ASSERT_TRUE (written.existsAsFile());
        EXPECT_TRUE (loadDialog.isFileSuitable (written));
        EXPECT_EQ (velmora::readProgramFile (written)->getStringAttribute ("currentName"), processor.getCurrentName());
    }

    EXPECT_TRUE (boxes.empty());
    // Saving "kept" overwrote kept.pgm and left the file named kept alone.
    EXPECT_EQ (dir.getChildFile ("kept").loadFileAsString(), "a file of the same name without the extension");
    juce::StringArray files;
    for (const auto& file : dir.findChildFiles (juce::File::findFilesAndDirectories, false))
        files.add (file.getFileName());
    // A case-sensitive sort puts upper-case names before lower-case ones, which gives the order
    // below.
    files.sort (false);
    EXPECT_EQ (files.joinIntoString ("|"), "Choir v1.2.pgm|LOUD.pgm|choir.pgm|dot.pgm|kept|kept.pgm|monks.pgm|notes.txt.pgm");

    // A failure names the file that could not be written.
    chosen = juce::File ("/proc/velmora");
    choose (2);
    ASSERT_EQ (boxes.size(), 1u);
    EXPECT_TRUE (boxes[0].getMessage().startsWith ("/proc/velmora.pgm could not be written")) << boxes[0].getMessage();
}

TEST_F (ProgramMenu, CancelledDialogsOnlyClearTheEditedFlag)
{
    edit();
    auto expected = ProcessorSnapshot::of (processor);
    // A cancelled dialog must leave the snapshot as it was, apart from the edited flag, which the
    // command clears all the same.
    expected.editedFlag = false;

    chosen = juce::File();
    choose (1);
    EXPECT_TRUE (ProcessorSnapshot::of (processor) == expected);

    edit();
    expected = ProcessorSnapshot::of (processor);
    expected.editedFlag = false;
    choose (2);
    EXPECT_TRUE (ProcessorSnapshot::of (processor) == expected);
    EXPECT_EQ (dialogs.size(), 2u);
    EXPECT_TRUE (boxes.empty()) << "a cancelled save is no failure";
    // The cancelled save made no file.
    EXPECT_EQ (folder.getFile().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (ProgramMenu, HostileFilesChangeNothingButTheEditedFlag)
{
    const auto dir = folder.getFile();
    const auto write = [&] (const char* name, const juce::String& text)
    {
        const auto file = dir.getChildFile (name);
        file.replaceWithText (text);
        return file;
    };

    // A complete state of another processor, on program 19 with height 600, supplies real program
    // text for the cases below.
    juce::XmlElement state ("save");
    VelmoraAudioProcessor other;
    other.setCurrentProgram (19);
    other.getProgramState().setWindowHeight (600);
    other.writeToXml (state);
    const auto stateText = state.toString();

    // A root with a height and a name that would be loaded, followed by 200000 nested opening
    // tags; the next string has one element with 200000 attributes.
    std::string nested ("<VELMORA_4.0 uiHeight=\"600\" currentName=\"Deep\">");
    for (int i = 0; i < 200000; ++i)
        nested += "<a>";

    std::string manyAttributes ("<VELMORA_4.0 uiHeight=\"600\" currentName=\"Many\"");
    for (int i = 0; i < 200000; ++i)
        manyAttributes += " x" + std::to_string (i) + "=\"0\"";
    manyAttributes += "/>";

    // A whole program, then more than any program holds.
    const auto huge = dir.getChildFile ("huge.pgm");
    std::filesystem::copy_file (write ("copy.pgm", stateText).getFullPathName().toStdString(),
                                huge.getFullPathName().toStdString());
    // 5ull << 30 is 5 GiB; the resize only lengthens the file, so its start is still a whole
    // program.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), 5ull << 30); // sparse

    // The cases also include a file cut in half, plain text with no XML, a root with no
    // attributes, a file that does not exist and the folder itself.
    const juce::File hostile[] = {
        write ("nested.pgm", juce::String (nested)),
        write ("attributes.pgm", juce::String (manyAttributes)),
        huge,
        write ("cut.pgm", stateText.substring (0, stateText.length() / 2)),
        write ("text.pgm", "uiHeight=600 currentName=Plain"),
        write ("bare.pgm", "<?xml version=\"1.0\"?>\r\n<VELMORA_4.0/>"),
        dir.getChildFile ("missing.pgm"),
        dir,
    };

    const auto size = editor->getBounds();
    for (const auto& file : hostile)
    {
        SCOPED_TRACE (file.getFileName());
        edit();
        processor.getProgramState().takeStateLoaded();
        auto expected = ProcessorSnapshot::of (processor);
        expected.editedFlag = false;

        chosen = file;
        choose (1);
        // Each of these files must leave the snapshot as before the load, apart from the cleared
        // edited flag, and the window must keep its size.
        EXPECT_TRUE (ProcessorSnapshot::of (processor) == expected);
        EXPECT_EQ (editor->getBounds(), size);
    }
    std::filesystem::remove (huge.getFullPathName().toStdString());
}

//==============================================================================
/** A disk that fills up after a number of bytes of a file, for this process alone. */
struct FullDisk
{
    // RLIMIT_FSIZE caps the size of any file this process writes; the old limit and handler are
    // kept so the destructor can restore them.
    explicit FullDisk (rlim_t bytes)
    {
        previousHandler = std::signal (SIGXFSZ, SIG_IGN); // a write past the limit fails instead
        getrlimit (RLIMIT_FSIZE, &previous);
        auto limited = previous;
        limited.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limited);
    }

    ~FullDisk()
    {
        // The limit is restored before the handler, so no write between the two calls can raise
        // the signal with its default action.
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

    rlimit previous {};
    void (*previousHandler) (int) = nullptr;
};

TEST_F (ProgramMenu, ASaveThatCannotBeWrittenIsReportedAndLeavesTheOldFileWhole)
{
    const auto dir = folder.getFile();
    const auto plainFile = dir.getChildFile ("plain");
    plainFile.replaceWithText ("not a folder");
    const auto existing = dir.getChildFile ("existing.pgm");
    existing.replaceWithText ("the program saved before");

    juce::XmlElement state ("save");
    processor.writeToXml (state);
    // The size of the state as text; the last case sets the limit 10 bytes under it.
    const auto fileBytes = (rlim_t) state.toString().getNumBytesAsUTF8();

    const struct
    {
        juce::File target;
        rlim_t diskBytes; // 0: no limit
    } failures[] = {
        { plainFile.getChildFile ("x.pgm"), 0 },     // no such folder, even for root
        { juce::File ("/proc/velmora.pgm"), 0 },     // a folder nobody can write to
        { existing, 4096 },                          // a disk full early on
        { existing, fileBytes - 10 },                // ... or within the last bytes
    };

    for (const auto& failure : failures)
    {
        SCOPED_TRACE (failure.target.getFullPathName());
        boxes.clear();
        edit();
        chosen = failure.target;
        {
            // A diskBytes of 0 means no FullDisk; the limit ends with the inner block, before the
            // checks and the test's own reads.
            std::unique_ptr<FullDisk> full (failure.diskBytes > 0 ? new FullDisk (failure.diskBytes) : nullptr);
            choose (2);
        }

        ASSERT_EQ (boxes.size(), 1u);
        EXPECT_EQ (boxes[0].getIconType(), juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (boxes[0].getTitle(), "The program was not saved!");
        // The message names the full path, and the box has a single button to close it.
        EXPECT_TRUE (boxes[0].getMessage().contains (failure.target.getFullPathName()));
        EXPECT_EQ (boxes[0].getNumButtons(), 1);
        // The edited flag is cleared even though nothing was saved.
        EXPECT_FALSE (processor.getProgramState().isEdited());
    }

    // Both capped saves left the earlier program file unchanged, and the folder holds only the two
    // files made at the start.
    EXPECT_EQ (existing.loadFileAsString(), "the program saved before");
    EXPECT_EQ (dir.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << "nothing left beside them";
}

TEST_F (ProgramMenu, TheRealFailureReportIsABoxInTheEditorsLook)
{
    editor->answerMessageBox = nullptr;
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    chosen = juce::File ("/proc/velmora.pgm");
    choose (2);

    ASSERT_EQ (editor->messageBoxes.size(), 1);
    auto* box = editor->messageBoxes[0];
    EXPECT_EQ (box->getName(), "The program was not saved!");
    EXPECT_EQ (&box->getLookAndFeel(), editor->editorTextButton.get());
    EXPECT_TRUE (box->isShowing());

    // Clicking each text button in the box closes it and removes it from messageBoxes.
    forEachDescendant<juce::TextButton> (*box, [] (juce::TextButton& button) { button.triggerClick(); });
    handlePostedMessages();
    EXPECT_TRUE (editor->messageBoxes.isEmpty());
}

//==============================================================================
/** Picks a file in the framework's own file dialog, the one showing, and presses its button. */
void pickInDialog (const juce::File& folder, const juce::String& name, const juce::String& buttonText)
{
    handlePostedMessages();
    // The framework's file dialog is the top modal component.
    auto* dialog = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (dialog, nullptr) << "no dialog showing";

    forEachDescendant<juce::FileBrowserComponent> (*dialog, [&] (juce::FileBrowserComponent& browser)
    {
        // The browser is pointed at the folder and given the name, then the button with the given
        // text confirms the choice.
        browser.setRoot (folder);
        browser.setFileName (name);
    });
    handlePostedMessages();
    forEachDescendant<juce::TextButton> (*dialog, [&] (juce::TextButton& button)
    {
        if (button.getButtonText() == buttonText)
            button.triggerClick();
    });
    handlePostedMessages();
}

TEST_F (ProgramMenu, TheRealDialogsSaveAndLoadAFile)
{
    // Without a desktop's own dialog program (zenity, kdialog) the framework shows its own,
    // which a test can use; the desktop's run as programs of their own.
    if (juce::FileChooser::isPlatformDialogAvailable())
        GTEST_SKIP() << "the desktop's own file dialog is installed";

    editor->chooseProgramFile = nullptr;
    editor->addToDesktop (0);
    editor->setVisible (true);
    processor.changeProgramName (0, "Through the Dialog");

    choose (2);
    // Typed without an extension, the name is saved as dialog.pgm.
    pickInDialog (folder.getFile(), "dialog", "Save");
    const auto file = folder.getFile().getChildFile ("dialog.pgm");
    ASSERT_TRUE (file.existsAsFile());

    // Another program is made current before loading, so the name can only come back from the
    // file.
    processor.setCurrentProgram (4);
    choose (1);
    pickInDialog (folder.getFile(), "dialog.pgm", "Open");
    EXPECT_EQ (processor.getCurrentName(), "Through the Dialog");
    editor->removeFromDesktop();
}
} // namespace
