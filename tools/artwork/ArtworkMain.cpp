// Generates the editor's artwork into the source tree:
//
//   velmora_artwork [images-folder [drawings-folder]]
//
// The folders default to resources/images and resources/drawings; the font is
// read from resources/font. tools/editor-snapshot draws the editor made from it.

#include "BackgroundPainter.h"
#include "ButtonFaces.h"
#include "PersonDrawings.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// Every default folder and the font path hang off this build-time folder, while folders given on
// the command line are resolved against the working directory instead.
const juce::File resourcesFolder { VELMORA_RESOURCES_DIR };

bool writePng (const juce::Image& image, const juce::File& file)
{
    // JUCE's FileOutputStream opens an existing file positioned at its end, so without this delete
    // a new PNG would be appended to the old bytes instead of replacing them.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}

// Hands the result back unchanged, so that each caller can report a write and fold it into its
// running flag in a single expression.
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
};

// Only the first two arguments count and any further ones are ignored; getChildFile keeps an
// absolute path as it is and resolves a relative one against the working directory.
Options parse (const juce::StringArray& arguments)
{
    Options options;

    if (arguments.size() > 0)
        options.images = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[0]);
    if (arguments.size() > 1)
        options.drawings = juce::File::getCurrentWorkingDirectory().getChildFile (arguments[1]);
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
    // A missing font is the only case that stops before anything is written, because the
    // background and every button face are drawn with it.
    if (! font.isValid())
    {
        std::cerr << "could not load the font from " << resourcesFolder.getFullPathName() << "/font\n";
        return 1;
    }

    // A folder that cannot be created leaves ok false, but the writes below are still tried so
    // that each failing file gets reported.
    bool ok = options.images.createDirectory() && options.drawings.createDirectory();

    for (int i = 0; i < artwork::personDrawingCount; ++i)
    {
        const auto file = options.drawings.getChildFile (artwork::personDrawingFileName (i));
        // The write comes before "&& ok" so it always runs; written as "ok && write" it would
        // short-circuit and skip every file after the first failure.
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

    // Exits with 1 if any folder, drawing, background or face could not be written.
    return ok ? 0 : 1;
}
