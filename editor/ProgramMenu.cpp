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
        // With no program current, the chosen one loads even when it was the current one.
        auto& owner = editor->audioProcessor;
        owner.currentProgram = -1;

        // The question runs a modal loop in which the host may close the view.
        const juce::Component::SafePointer<VelmoraAudioProcessorEditor> stillOpen (editor);

        if (editor->confirmPresetChange() != 0)
        {
            owner.setCurrentProgram (result - firstFactoryProgramItem);
            owner.editedFlag = false;
        }

        if (stillOpen == nullptr)
            return;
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

int VelmoraAudioProcessorEditor::confirmPresetChange()
{
    auto& owner = audioProcessor;

    if (! owner.editedFlag || owner.disableAlert != 0)
        return 1;

    const auto box = juce::MessageBoxOptions()
                         .withIconType (juce::MessageBoxIconType::WarningIcon)
                         .withTitle ("Selecting a preset cancels any edits!")
                         .withMessage ("Do you want to proceed?")
                         .withButton ("YES")
                         .withButton ("YES - Don't ask again")
                         .withButton ("NO");

    // Modal: the call returns with the answer (NO, and the escape key, give 0). The host may
    // close the view meanwhile, so past it only the processor is touched.
    const auto answer = answerMessageBox != nullptr
                            ? answerMessageBox (box)
                            : juce::AlertWindow::showYesNoCancelBox (box.getIconType(), box.getTitle(), box.getMessage(),
                                                                     box.getButtonText (0), box.getButtonText (1),
                                                                     box.getButtonText (2), this, nullptr);
    if (answer == 2)
        owner.disableAlert = 1;

    return answer;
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
    programNameLabel.repaint();
    audioProcessor.editedFlag = false;
}

void VelmoraAudioProcessorEditor::saveChosenProgram (const juce::File& file)
{
    juce::XmlElement xml ("save");
    audioProcessor.writeToXml (xml);

    // A cancelled dialog chooses no file: nothing to write and nothing to tell.
    if (file != juce::File() && ! velmora::writeProgramFile (xml, file))
        reportSaveFailure (file);

    audioProcessor.editedFlag = false;
}

void VelmoraAudioProcessorEditor::reportSaveFailure (const juce::File& file)
{
    const auto box = juce::MessageBoxOptions()
                         .withIconType (juce::MessageBoxIconType::WarningIcon)
                         .withTitle ("The program was not saved!")
                         .withMessage (file.getFullPathName() + " could not be written: the folder may be "
                                       "read-only or the disk full. A file that was there is unchanged.")
                         .withButton ("OK");

    if (answerMessageBox != nullptr)
    {
        answerMessageBox (box);
        return;
    }

    // In the editor's look, as the confirmation.
    juce::AlertWindow::showAsync (box.withAssociatedComponent (this), nullptr);
}
