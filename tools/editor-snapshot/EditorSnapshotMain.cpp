// Pictures of the editor as a user first meets it: a new instance (program 0) with its
// editor open, after the editor's first look at the processor.
//
//   velmora_editor_snapshot [folder]
//
// Writes editor.png (1024 x 712, the largest size) and editor-small.png (512 x 356, the
// smallest) into the folder, the current one by default.

#include "core/VelmoraAudioProcessor.h"
#include "editor/LayoutRectangles.h"
#include "editor/VelmoraAudioProcessorEditor.h"

#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    const auto written = stream.openedOk() && png.writeImageToStream (image, stream);

    if (written)
        std::cout << "wrote " << file.getFullPathName() << "\n";
    else
        std::cerr << "could not write " << file.getFullPathName() << "\n";
    return written;
}

juce::Image snapshotAt (VelmoraAudioProcessorEditor& editor, int width, int height)
{
    editor.setSize (width, height);
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI framework;

    const auto folder = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                 : juce::File::getCurrentWorkingDirectory();
    if (! folder.createDirectory())
    {
        std::cerr << "could not create " << folder.getFullPathName() << "\n";
        return 1;
    }

    VelmoraAudioProcessor processor;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor (
        dynamic_cast<VelmoraAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    editor->setVisible (true);

    // What the editor's timer does on its first tick: show the selected person's row, the
    // counts and the persons.
    editor->timerCallback();

    using namespace velmora::layout;
    const auto full = writePng (snapshotAt (*editor, width, height), folder.getChildFile ("editor.png"));
    const auto small = writePng (snapshotAt (*editor, width / 2, height / 2), folder.getChildFile ("editor-small.png"));

    processor.editorBeingDeleted (editor.get());
    editor.reset();
    return full && small ? 0 : 1;
}
