/*
 * Checks where the editor puts every control and how it paints, against rectangles in background
 * pixels scaled by the layout's width and rounded half to even. Each fixture test builds a
 * processor and an editor through OpenEditor, selects person 7 and runs one timer tick, so that
 * row is the shown one before any bounds are read. Expected rectangles come from expectedBounds,
 * which adds the layout area's origin to the scaled numbers. Other tests cover a selection past
 * the last row, the state before the first tick, and painting at the layout's shape or inside a
 * window of another shape.
 */
#include "OpenEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// The layout: every control's rectangle in background pixels, scaled by the window's width
// and rounded number by number, an exact half to the even neighbour.

namespace
{
using Editor = VelmoraAudioProcessorEditor;

// One row of the layout table: a name for failure messages, an accessor that reaches the control
// in a given editor, and its rectangle in background pixels at a layout width of 1024.
struct Placement
{
    const char* name;
    // A std::function lets each row reach a different member, including personDisplay, which is
    // reached through a pointer.
    std::function<juce::Component& (Editor&)> component;
    float x, y, w, h;
};

const Placement layoutTable[] = {
    { "wetKnob", [] (Editor& e) -> juce::Component& { return e.wetKnob; }, 942.5f, 526.5f, 53, 53 },
    { "dryKnob", [] (Editor& e) -> juce::Component& { return e.dryKnob; }, 839.5f, 526.5f, 53, 53 },
    { "randLowerKnob", [] (Editor& e) -> juce::Component& { return e.randLowerKnob; }, 322.5f, 565.5f, 43, 43 },
    { "randUpperKnob", [] (Editor& e) -> juce::Component& { return e.randUpperKnob; }, 394.5f, 565.5f, 43, 43 },
    { "soloButton", [] (Editor& e) -> juce::Component& { return e.soloButton; }, 649, 66, 48, 28 },
    { "spreadKnob", [] (Editor& e) -> juce::Component& { return e.spreadKnob; }, 512.5f, 526.5f, 53, 53 },
    { "pitchAllKnob", [] (Editor& e) -> juce::Component& { return e.pitchAllKnob; }, 621.5f, 526.5f, 53, 53 },
    { "reverbWetKnob", [] (Editor& e) -> juce::Component& { return e.reverbWetKnob; }, 871.5f, 80.5f, 53, 53 },
    { "reverbSizeKnob", [] (Editor& e) -> juce::Component& { return e.reverbSizeKnob; }, 942.5f, 80.5f, 53, 53 },
    { "reverbLowCutKnob", [] (Editor& e) -> juce::Component& { return e.reverbLowCutKnob; }, 871.5f, 224.5f, 53, 53 },
    { "reverbHighCutKnob", [] (Editor& e) -> juce::Component& { return e.reverbHighCutKnob; }, 942.5f, 224.5f, 53, 53 },
    { "axisBox", [] (Editor& e) -> juce::Component& { return e.axisBox; }, 156, 487, 298, 28 },
    { "selectedLabel", [] (Editor& e) -> juce::Component& { return e.selectedLabel; }, 706, 66, 48, 28 },
    { "personDisplay", [] (Editor& e) -> juce::Component& { return *e.personDisplay; }, 6, 6, 556, 439 },
    { "nextPersonButton", [] (Editor& e) -> juce::Component& { return e.nextPersonButton; }, 793, 66, 28, 28 },
    { "prevPersonButton", [] (Editor& e) -> juce::Component& { return e.prevPersonButton; }, 761, 66, 28, 28 },
    { "addPersonButton", [] (Editor& e) -> juce::Component& { return e.addPersonButton; }, 104, 488, 28, 28 },
    { "removePersonButton", [] (Editor& e) -> juce::Component& { return e.removePersonButton; }, 73, 488, 28, 28 },
    { "populationLabel", [] (Editor& e) -> juce::Component& { return e.populationLabel; }, 17, 488, 48, 28 },
    { "activeButton", [] (Editor& e) -> juce::Component& { return e.activeButton; }, 738, 545, 32, 16 },
    { "bassCutButton", [] (Editor& e) -> juce::Component& { return e.bassCutButton; }, 786, 545, 32, 16 },
    { "randomiseButton", [] (Editor& e) -> juce::Component& { return e.randomiseButton; }, 161, 560, 104, 28 },
    { "randomiseWhatBox", [] (Editor& e) -> juce::Component& { return e.randomiseWhatBox; }, 25, 592, 240, 28 },
    { "randomiseAllToggle", [] (Editor& e) -> juce::Component& { return e.randomiseAllToggle; }, 25, 560, 120, 28 },
    { "clipLed", [] (Editor& e) -> juce::Component& { return e.clipLed; }, 909, 543, 20, 20 },
    { "prevProgramButton", [] (Editor& e) -> juce::Component& { return e.prevProgramButton; }, 90, 666, 28, 28 },
    { "nextProgramButton", [] (Editor& e) -> juce::Component& { return e.nextProgramButton; }, 122, 666, 28, 28 },
    { "programNameLabel", [] (Editor& e) -> juce::Component& { return e.programNameLabel; }, 160, 666, 300, 28 },
    { "presetsButton", [] (Editor& e) -> juce::Component& { return e.presetsButton; }, 13, 666, 70, 28 },
};

// The selected person's knobs, in row order.
const juce::Point<float> personKnobPlaces[] = { { 604.5f, 139.5f }, { 692.5f, 139.5f }, { 764.5f, 139.5f },
                                                { 604.5f, 251.5f }, { 692.5f, 251.5f }, { 764.5f, 251.5f },
                                                { 604.5f, 361.5f }, { 708.5f, 361.5f } };

/** One number scaled in single precision and rounded to the nearest, a half to even. */
int scaled (float value, float scale)
{
    // The product is formed in float and only then widened, so the rounding sees the
    // single-precision value. nearbyint in the default rounding mode sends ties to even. At width
    // 512, 53 × 0.5 = 26.5 gives 26, and 439 × 0.5 = 219.5 gives 220.
    return (int) std::nearbyint ((double) (value * scale));
}

/** A rectangle of the layout in a layout area of the window (the whole window at its own shape). */
juce::Rectangle<int> expectedBounds (float x, float y, float w, float h, juce::Rectangle<int> area)
{
    // Only the area's width sets the scale, so the area must already have the layout's shape. The
    // origin is added after scaling and is never scaled itself.
    const auto scale = (float) area.getWidth() / 1024.0f;
    return { area.getX() + scaled (x, scale), area.getY() + scaled (y, scale), scaled (w, scale), scaled (h, scale) };
}

// For a window at exactly the layout's shape, the height is the width divided by 1024/712 and
// truncated. For example, 800 gives 556 (from 556.25), 681 gives 473, and 512 gives 356.
juce::Rectangle<int> expectedBounds (float x, float y, float w, float h, int width)
{
    return expectedBounds (x, y, w, h, { width, (int) ((float) width / (1024.0f / 712.0f)) });
}

// Window shapes a host may impose, with the layout's area in them: the largest rectangle of
// the background's shape that fits, at most full size, centred.
const struct ImposedShape
{
    // The window size to impose and the layout area the editor must report for it. At 700 × 700
    // the width limits the area to 700 × 487, so 213 spare rows split as 106 above and 107 below.
    // At 2000 × 1000 the area stops at 1024 × 712, offset by (488, 144).
    int width, height;
    juce::Rectangle<int> area;
} imposedShapes[] = {
    { 700, 700, { 0, 106, 700, 487 } },     // too tall: bands above and below
    { 1000, 500, { 140, 0, 719, 500 } },    // too wide: bands left and right
    { 2000, 1000, { 488, 144, 1024, 712 } }, // larger than full size
    { 300, 300, { 0, 45, 300, 209 } },      // smaller than the resize limits allow
    { 800, 556, { 0, 0, 800, 556 } },       // the shape within a pixel: the whole window
    { 681, 473, { 0, 0, 681, 473 } },
};

class EditorLayout : public ::testing::Test
{
protected:
    // Tests call timerCallback directly instead of waiting for a timer. Without this tick no
    // person knob is shown or placed, as EditorLayoutBeforeTheFirstTick checks.
    void SetUp() override
    {
        processor.setPersonSelected (7);
        editor->timerCallback();
    }

    // Declared before the editor, so the processor is constructed first and destroyed last. The
    // editor is built from it.
    VelmoraAudioProcessor processor;
    OpenEditor editor { processor };
};

TEST_F (EditorLayout, PlacesEveryControlAtItsScaledRectangleAtEachWidth)
{
    // 1024 and 512 give exact scales of 1 and 0.5. 681 and 800 give fractional scales, where the
    // float product and the tie rule matter.
    for (const int width : { 1024, 512, 681, 800 })
    {
        // The height uses the same truncating formula as the width-only expectedBounds, so the
        // window has exactly the shape that overload assumes.
        editor->setSize (width, (int) ((float) width / (1024.0f / 712.0f)));

        for (const auto& row : layoutTable)
            EXPECT_EQ (row.component (*editor).getBounds(), expectedBounds (row.x, row.y, row.w, row.h, width))
                << row.name << " at width " << width;

        // knobsOf lists the row's knobs in the order of personKnobPlaces, so k indexes both.
        const auto knobs = knobsOf (*editor->personRows[7]);
        for (size_t k = 0; k < knobs.size(); ++k)
            EXPECT_EQ (knobs[k]->getBounds(),
                       expectedBounds (personKnobPlaces[k].x, personKnobPlaces[k].y, 53, 53, width))
                << "person knob " << k << " at width " << width;

        // The display's own scale must follow the width as well, since it draws at that scale and
        // not only at its bounds.
        EXPECT_FLOAT_EQ (editor->personDisplay->scale, (float) width / 1024.0f);
    }
}

TEST_F (EditorLayout, AWindowOfAnotherShapeKeepsTheLayoutsShapeCentredInIt)
{
    editor->setVisible (true);

    for (const auto& shape : imposedShapes)
    {
        SCOPED_TRACE (::testing::Message() << shape.width << " x " << shape.height);

        editor->setSize (shape.width, shape.height);
        // The area's origin shifts every expected rectangle. At 2000 × 1000, wetKnob's x must be
        // 488 + 942 = 1430.
        EXPECT_EQ (editor->getLayoutArea(), shape.area);

        for (const auto& row : layoutTable)
            EXPECT_EQ (row.component (*editor).getBounds(), expectedBounds (row.x, row.y, row.w, row.h, shape.area))
                << row.name;

        const auto knobs = knobsOf (*editor->personRows[7]);
        for (size_t k = 0; k < knobs.size(); ++k)
            EXPECT_EQ (knobs[k]->getBounds(), expectedBounds (personKnobPlaces[k].x, personKnobPlaces[k].y, 53, 53, shape.area))
                << "person knob " << k;

        // The scale follows the area's width and not the window's. At 2000 × 1000 it stays 1.0.
        EXPECT_FLOAT_EQ (editor->personDisplay->scale, (float) shape.area.getWidth() / 1024.0f);

        // What the next opening is built at: the layout's height, not the window's.
        EXPECT_EQ (processor.getProgramState().getWindowHeight(), shape.area.getHeight());
    }
}

TEST_F (EditorLayout, RoundsHalvesToTheEvenNeighbour)
{
    // Each call resizes first and then reads bounds, so every expectation is taken at its own
    // width.
    const auto boundsAt = [this] (int width, juce::Component& component)
    {
        editor->setSize (width, (int) ((float) width / (1024.0f / 712.0f)));
        return component.getBounds();
    };

    using R = juce::Rectangle<int>;
    EXPECT_EQ (boundsAt (1024, editor->wetKnob), R (942, 526, 53, 53));
    EXPECT_EQ (boundsAt (1024, editor->dryKnob), R (840, 526, 53, 53));
    // 565.5 becomes 566 because 566 is even, while 526.5 becomes 526 for the same reason.
    EXPECT_EQ (boundsAt (1024, editor->randLowerKnob), R (322, 566, 43, 43));
    EXPECT_EQ (boundsAt (1024, editor->reverbWetKnob), R (872, 80, 53, 53));
    // The gain knob is the last of personKnobPlaces, (708.5, 361.5), which rounds to (708, 362).
    EXPECT_EQ (boundsAt (1024, editor->personRows[7]->gainKnob), R (708, 362, 53, 53));
    EXPECT_EQ (boundsAt (1024, editor->personRows[7]->delayModSpeedKnob), R (764, 252, 53, 53));
    EXPECT_EQ (boundsAt (1024, editor->personRows[7]->pitchModGainKnob), R (692, 140, 53, 53));
    EXPECT_EQ (boundsAt (512, editor->wetKnob), R (471, 263, 26, 26));
    EXPECT_EQ (boundsAt (512, editor->randLowerKnob), R (161, 283, 22, 22));
    EXPECT_EQ (boundsAt (512, *editor->personDisplay), R (3, 3, 278, 220));
    // 13 × 0.5 = 6.5 rounds down to 6, while 666 × 0.5 = 333 needs no rounding.
    EXPECT_EQ (boundsAt (512, editor->presetsButton), R (6, 333, 35, 14));
    EXPECT_EQ (boundsAt (681, editor->wetKnob), R (627, 350, 35, 35));
    EXPECT_EQ (boundsAt (681, *editor->personDisplay), R (4, 4, 370, 292));
    // At 800 the scale is 0.78125. 942.5 gives 736.33, hence 736, and 53 gives 41.41, hence 41.
    EXPECT_EQ (boundsAt (800, editor->wetKnob), R (736, 411, 41, 41));
}

TEST_F (EditorLayout, ChangingTheSelectionMovesTheShownRow)
{
    editor->setSize (1024, 712);
    // Two ticks with different selections: the row shown first must be hidden again when the
    // selection moves on.
    processor.setPersonSelected (3);
    editor->timerCallback();
    processor.setPersonSelected (7);
    editor->timerCallback();

    for (auto* knob : knobsOf (*editor->personRows[3]))
        EXPECT_FALSE (knob->isVisible());
    for (auto* knob : knobsOf (*editor->personRows[7]))
        EXPECT_TRUE (knob->isVisible());
    // The pan knob takes personKnobPlaces[6], (604.5, 361.5), which rounds to (604, 362).
    EXPECT_EQ (editor->personRows[7]->panKnob.getBounds(), juce::Rectangle<int> (604, 362, 53, 53));
}

TEST_F (EditorLayout, ASelectionPastTheLastPersonShowsAndPlacesNoRow)
{
    editor->setSize (1024, 712);
    // Sentinel bounds show whether anything moved a knob. A row left alone keeps (1, 2, 3, 4).
    for (auto* row : editor->personRows)
        for (auto* knob : knobsOf (*row))
            knob->setBounds (1, 2, 3, 4);

    processor.setPersonSelected (60);
    editor->timerCallback();
    // The label shows the selection counted from one, so index 60 reads "61".
    EXPECT_EQ (editor->selectedLabel.getText(), "61");

    // A resize after the tick must still leave every knob hidden and at its sentinel bounds.
    editor->setSize (800, 556);
    for (auto* row : editor->personRows)
        for (auto* knob : knobsOf (*row))
        {
            EXPECT_FALSE (knob->isVisible());
            EXPECT_EQ (knob->getBounds(), juce::Rectangle<int> (1, 2, 3, 4));
        }
}

TEST (EditorLayoutBeforeTheFirstTick, PlacesNoPersonKnob)
{
    VelmoraAudioProcessor processor;
    OpenEditor editor (processor);
    // No tick has run, so even after a resize every knob stays hidden with empty bounds.
    editor->setSize (1024, 712);

    for (auto* row : editor->personRows)
        for (auto* knob : knobsOf (*row))
        {
            EXPECT_FALSE (knob->isVisible());
            EXPECT_TRUE (knob->getBounds().isEmpty());
        }
}

TEST (EditorPainting, StretchesTheBackgroundOverTheWholeWindow)
{
    VelmoraAudioProcessor processor;
    OpenEditor editor (processor);

    for (const int width : { 1024, 512 })
    {
        // Integer arithmetic gives the same heights as the float formula here: 712 for 1024 and
        // 356 for 512.
        editor->setSize (width, width * 712 / 1024);
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        {
            juce::Graphics g (image);
            editor->paint (g);
        }

        // Corners, the display field and the wordmark's orange underline come from the
        // background; at half size each pixel is the mean of a 2 x 2 block of it.
        const auto& background = editor->images[VelmoraAudioProcessorEditor::background];
        // The scale is 1 or 2, so each window pixel is compared with a 1 × 1 or 2 × 2 block of the
        // background. The mean of that block allows a tolerance of 3 per channel.
        const auto scale = 1024 / width;
        // At scale 2 the block at (1020, 708) reaches (1021, 709), which is still inside the 1024
        // × 712 background.
        for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 100, 100 }, std::pair { 744, 686 },
                                   std::pair { 1020, 708 } })
        {
            float expected[3] {};
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                {
                    const auto c = background.getPixelAt (x + dx, y + dy);
                    expected[0] += (float) c.getRed() / (float) (scale * scale);
                    expected[1] += (float) c.getGreen() / (float) (scale * scale);
                    expected[2] += (float) c.getBlue() / (float) (scale * scale);
                }

            const auto actual = image.getPixelAt (x / scale, y / scale);
            EXPECT_NEAR (actual.getRed(), expected[0], 3.0f) << x << "," << y << " at width " << width;
            EXPECT_NEAR (actual.getGreen(), expected[1], 3.0f) << x << "," << y << " at width " << width;
            EXPECT_NEAR (actual.getBlue(), expected[2], 3.0f) << x << "," << y << " at width " << width;
            // Full alpha shows that the background covers each sampled pixel completely.
            EXPECT_EQ (actual.getAlpha(), 255);
        }
    }
}

TEST (EditorPainting, FillsAroundTheLayoutWithTheGroundColourInAWindowOfAnotherShape)
{
    VelmoraAudioProcessor processor;
    OpenEditor editor (processor);
    const auto& background = editor->images[VelmoraAudioProcessorEditor::background];

    // At full size the background lies pixel for pixel in the layout's area.
    const struct
    {
        int width, height;
        juce::Point<int> origin;
        juce::Point<int> ground[2];
    } shapes[] = {
        { 1024, 1000, { 0, 144 }, { { 512, 10 }, { 512, 990 } } },
        { 1400, 712, { 188, 0 }, { { 10, 356 }, { 1390, 356 } } },
    };

    for (const auto& shape : shapes)
    {
        SCOPED_TRACE (::testing::Message() << shape.width << " x " << shape.height);
        editor->setSize (shape.width, shape.height);
        juce::Image image (juce::Image::ARGB, shape.width, shape.height, true);
        {
            juce::Graphics g (image);
            editor->paint (g);
        }

        for (const auto& at : shape.ground)
            EXPECT_EQ (image.getPixelAt (at.x, at.y).getARGB(), 0xff0c1117u) << at.x << "," << at.y;

        // At full size the background is unscaled, so each sample is the background pixel shifted
        // by the origin. (1023, 711) is its last pixel.
        for (const auto& at : { juce::Point<int> { 0, 0 }, { 100, 100 }, { 744, 686 }, { 1023, 711 } })
        {
            const auto expected = background.getPixelAt (at.x, at.y);
            const auto actual = image.getPixelAt (shape.origin.x + at.x, shape.origin.y + at.y);
            EXPECT_NEAR (actual.getRed(), expected.getRed(), 3) << at.x << "," << at.y;
            EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 3) << at.x << "," << at.y;
            EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 3) << at.x << "," << at.y;
        }
    }
}
} // namespace
