/*
 * Decodes the editor's embedded PNG images into the images array, one slot per ImageIndex entry,
 * and takes the layout's base size from the background. The loop pairs the table with ImageIndex
 * by position only, so an entry added, removed or moved in one must be matched in the other.
 */
#include "editor/VelmoraAudioProcessorEditor.h"

#include "BinaryData.h"

void VelmoraAudioProcessorEditor::loadImages()
{
    // One embedded resource as getFromMemory takes it: the bytes and their count.
    struct Resource
    {
        const char* data;
        int size;
    };

    // In the order of ImageIndex. The image cache shares the decoded pixels between editors.
    const Resource resources[numImages] = {
        { BinaryData::Velmora_png, BinaryData::Velmora_pngSize },
        { BinaryData::upArrow_png, BinaryData::upArrow_pngSize },
        { BinaryData::upArrowOn_png, BinaryData::upArrowOn_pngSize },
        { BinaryData::doArrow_png, BinaryData::doArrow_pngSize },
        { BinaryData::doArrowOn_png, BinaryData::doArrowOn_pngSize },
        { BinaryData::soloOff_png, BinaryData::soloOff_pngSize },
        { BinaryData::soloOn_png, BinaryData::soloOn_pngSize },
        { BinaryData::activeOff_png, BinaryData::activeOff_pngSize },
        { BinaryData::activeOn_png, BinaryData::activeOn_pngSize },
        { BinaryData::randomOff_png, BinaryData::randomOff_pngSize },
        { BinaryData::randomOn_png, BinaryData::randomOn_pngSize },
        { BinaryData::randWhoOn_png, BinaryData::randWhoOn_pngSize },
        { BinaryData::randWhoOff_png, BinaryData::randWhoOff_pngSize },
        { BinaryData::ClipOff_png, BinaryData::ClipOff_pngSize },
        { BinaryData::ClipOn_png, BinaryData::ClipOn_pngSize },
        { BinaryData::rightArrowOff_png, BinaryData::rightArrowOff_pngSize },
        { BinaryData::rightArrowOn_png, BinaryData::rightArrowOn_pngSize },
        { BinaryData::leftArrowOff_png, BinaryData::leftArrowOff_pngSize },
        { BinaryData::leftArrowOn_png, BinaryData::leftArrowOn_pngSize },
        { BinaryData::presetOff_png, BinaryData::presetOff_pngSize },
        { BinaryData::presetOn_png, BinaryData::presetOn_pngSize },
    };

    // numImages sizes both the table and the loop, so a table shorter than ImageIndex leaves its
    // last slots zero-filled rather than failing to compile.
    for (int k = 0; k < numImages; ++k)
    {
        images[k] = juce::ImageCache::getFromMemory (resources[k].data, resources[k].size);

        // baseWidth and baseHeight are the background's own pixel size. getLayoutArea and resized
        // divide by them and scale every layout box by the window's width over baseWidth, so they
        // must hold this size before the first resize.
        if (k == background)
        {
            baseWidth = images[k].getWidth();
            baseHeight = images[k].getHeight();
        }
    }
}
