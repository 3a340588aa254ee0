#include "editor/VelmoraAudioProcessorEditor.h"

#include "core/ProgramFileWriter.h"
#include "core/StateXmlReader.h"
#include "core/VelmoraAudioProcessor.h"

namespace
{
enum MenuItem
{
    dismissed = 0,
    loadProgramItem = 1,
    saveProgramItem = 2,
    firstFactoryProgramItem = 10
};

// What the confirmation's buttons return; the escape key answers no.
enum Answer
{
    no = 0,
    yes = 1,
    yesDontAskAgain = 2
};
} // namespace

void VelmoraAudioProcessorEditor::buildProgramMenu()
{
    programMenu.clear();
    for (int i = 0; i < audioProcessor.getNumPrograms(); ++i)
        programMenu.addItem (firstFactoryProgramItem + i, audioProcessor.getProgramName (i));

    mainMenu.clear();
    mainMenu.addItem (loadProgramItem, "Load Program");
    mainMenu.addItem (saveProgramItem, "Save Program");
    mainMenu.addSeparator();
    mainMenu.addSubMenu ("Presets:", programMenu);
}

void VelmoraAudioProcessorEditor::programMenuCallback (int result, VelmoraAudioProcessorEditor* editor)
{
    if (editor == nullptr)
        return;

    if (result >= firstFactoryProgramItem)
    {
        editor->confirmPresetChange (result - firstFactoryProgramItem, true);
    }
    else if (result == saveProgramItem)
    {
        editor->saveProgram();
    }
    else if (result == loadProgramItem)
    {
        editor->loadProgram();
    }

    editor->presetsButton.setState (juce::Button::buttonNormal);
}

void VelmoraAudioProcessorEditor::confirmPresetChange (int program, bool evenIfCurrent)
{
    // One question at a time: a change asked for while it is up brings it forward instead.
    if (presetQuestion != nullptr)
    {
        presetQuestion->toFront (true);
        return;
    }

    auto& owner = audioProcessor;
    auto& programState = owner.getProgramState();

    // With no program current, the chosen one loads even when it was the current one.
    if (evenIfCurrent)
        programState.setProgram (-1);

    // Selecting a program leaves it unedited.
    const auto select = [&owner, program] { owner.setCurrentProgram (program); };

    if (! programState.isEdited() || ! programState.asksBeforeProgramChange())
    {
        select();
        return;
    }

    const auto box = juce::MessageBoxOptions()
                         .withIconType (juce::MessageBoxIconType::WarningIcon)
                         .withTitle ("Selecting a preset cancels any edits!")
                         .withMessage ("Do you want to proceed?")
                         .withButton ("YES")
                         .withButton ("YES - Don't ask again")
                         .withButton ("NO");

    presetQuestion = showMessageBox (box, [&programState, select] (int answer)
    {
        if (answer == yesDontAskAgain)
            programState.setAlertChoice (1);

        if (answer != no)
            select();
    });
}

juce::AlertWindow* VelmoraAudioProcessorEditor::showMessageBox (const juce::MessageBoxOptions& options,
                                                                std::function<void (int)> answered)
{
    // Over the editor, in the editor's look whatever the framework's default.
    const juce::Component::SafePointer<juce::AlertWindow> box (messageBoxes.add (editorTextButton->createAlertWindow (
        options.getTitle(), options.getMessage(), options.getButtonText (0), options.getButtonText (1),
        options.getButtonText (2), options.getIconType(), options.getNumButtons(), this)));

    // The first answer closes the box; after the box has gone (with the editor, or answered)
    // nothing more is done.
    auto answer = [editor = juce::Component::SafePointer<VelmoraAudioProcessorEditor> (this), box,
                   answered = std::move (answered)] (int result)
    {
        if (editor == nullptr || box == nullptr)
            return;

        editor->messageBoxes.removeObject (box.getComponent());
        answered (result);
    };

    if (answerMessageBox != nullptr)
    {
        answerMessageBox (options, std::move (answer));
        return box;
    }

    // Not modal, and with no loop of its own: the host runs on while the box waits (a modal
    // component would also keep a VST 2 host from closing the view). Its buttons, and the
    // escape key for the last, answer with what they return, once their click is over.
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            button->onClick = [answer, result = button->getCommandID()]
            { juce::MessageManager::callAsync ([answer, result] { answer (result); }); };

    // Above the host's windows, where a click on the editor cannot hide it.
    box->setAlwaysOnTop (true);
    box->setVisible (true);
    return box;
}

void VelmoraAudioProcessorEditor::loadProgram()
{
    launchFileChooser ("Please select the file you want to LOAD...", juce::FileBrowserComponent::openMode,
                       [this] (const juce::File& file) { loadChosenProgram (file); });
}

void VelmoraAudioProcessorEditor::saveProgram()
{
    launchFileChooser ("Please choose the file to SAVE...", juce::FileBrowserComponent::saveMode,
                       [this] (const juce::File& file) { saveChosenProgram (file); });
}

void VelmoraAudioProcessorEditor::launchFileChooser (const juce::String& title, int mode,
                                                     std::function<void (const juce::File&)> completion)
{
    // One dialog at a time: replacing the chooser closes the last one, whose completion then
    // never runs; so does closing the editor, which owns it.
    fileChooser = std::make_unique<juce::FileChooser> (
        title, juce::File::getSpecialLocation (juce::File::userHomeDirectory), "*.pgm", true, false, nullptr);

    if (chooseProgramFile != nullptr)
    {
        completion (chooseProgramFile (title, mode));
        return;
    }

    fileChooser->launchAsync (mode, [completion] (const juce::FileChooser& chooser) { completion (chooser.getResult()); });
}

void VelmoraAudioProcessorEditor::loadChosenProgram (const juce::File& file)
{
    // A file is outside input: it is read as a state block is, and one that is missing,
    // unreadable or no state changes nothing here.
    const auto xml = velmora::readProgramFile (file);
    audioProcessor.loadFromXml (xml.get());

    // The name it left shows at once, an empty one included, not only at the next tick.
    programNameLabel.setText (audioProcessor.getCurrentName(), juce::dontSendNotification);
    audioProcessor.getProgramState().clearEdited();
}

void VelmoraAudioProcessorEditor::saveChosenProgram (const juce::File& file)
{
    juce::XmlElement xml ("save");
    audioProcessor.writeToXml (xml);

    // A cancelled dialog chooses no file: nothing to write and nothing to tell.
    if (file != juce::File())
    {
        const auto programFile = velmora::withProgramFileExtension (file);
        if (! velmora::writeProgramFile (xml, programFile))
            reportSaveFailure (programFile);
    }
}

void VelmoraAudioProcessorEditor::reportSaveFailure (const juce::File& file)
{
    const auto box = juce::MessageBoxOptions()
                         .withIconType (juce::MessageBoxIconType::WarningIcon)
                         .withTitle ("The program was not saved!")
                         .withMessage (file.getFullPathName() + " could not be written: the folder may be "
                                       "read-only or the disk full. A file that was there is unchanged.")
                         .withButton ("OK");

    showMessageBox (box, [] (int) {});
}
