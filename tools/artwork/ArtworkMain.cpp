// Generates the editor's artwork into the source tree:
//
//   velmora_artwork [images-folder [drawings-folder]] [--preview file.png]
//
// The folders default to resources/images and resources/drawings; the font is
// read from resources/font. With --preview it also writes a picture of the
// whole editor made from the new artwork.

#include "BackgroundPainter.h"
#include "ButtonFaces.h"
#include "EditorPreview.h"
#include "PersonDrawings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
const juce::File resourcesFolder { VELMORA_RESOURCES_DIR };

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

bool writeOrComplain (bool written, const juce::File& file)
{
    if (written)
        std::cout << "wrote " << file.getFullPathName() << "\n";
    else
        std::cerr << "could not write " << file.getFullPathName() << "\n";
    return written;
}

struct Options
{
    juce::File images = resourcesFolder.getChildFile ("images");
    juce::File drawings = resourcesFolder.getChildFile ("drawings");
    juce::File preview;
};

Options parse (const juce::StringArray& arguments)
{
    Options options;
    juce::StringArray folders;
    for (int i = 0; i < arguments.size(); ++i)
    {
        if (arguments[i] == "--preview" && i + 1 < arguments.size())
            options.preview = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[++i]);
        else
            folders.add (arguments[i]);
    }

    if (folders.size() > 0)
        options.images = juce::File::getCurrentWorkingDirectory().getChildFile (folders[0]);
    if (folders.size() > 1)
        options.drawings = juce::File::getCurrentWorkingDirectory().getChildFile (folders[1]);
    return options;
}
} // namespace

int main (int argc, char* argv[])
{
    // Drawables are components; they want the GUI side of the framework up.
    juce::ScopedJuceInitialiser_GUI framework;

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (argv[i]);
    const auto options = parse (arguments);

    const artwork::ArtworkFont font (resourcesFolder.getChildFile ("font/RussoOne-Regular.ttf"));
    if (! font.isValid())
    {
        std::cerr << "could not load the font from " << resourcesFolder.getFullPathName() << "/font\n";
        return 1;
    }

    bool ok = options.images.createDirectory() && options.drawings.createDirectory();

    for (int i = 0; i < artwork::personDrawingCount; ++i)
    {
        const auto file = options.drawings.getChildFile (artwork::personDrawingFileName (i));
        ok = writeOrComplain (file.replaceWithText (artwork::personDrawingSvg (i), false, false, "\n"), file) && ok;
    }

    const auto background = artwork::makeBackground (font);
    const auto backgroundFile = options.images.getChildFile ("Velmora.png");
    ok = writeOrComplain (writePng (background, backgroundFile), backgroundFile) && ok;

    const auto faces = artwork::makeButtonFaces (font);
    for (const auto& face : faces)
    {
        const auto file = options.images.getChildFile (face.fileName);
        ok = writeOrComplain (writePng (face.image, file), file) && ok;
    }

    if (options.preview != juce::File())
        ok = writeOrComplain (writePng (artwork::makeEditorPreview (font, background, faces), options.preview),
                              options.preview)
          && ok;

    return ok ? 0 : 1;
}
