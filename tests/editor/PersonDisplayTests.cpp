/*
 * Tests the person display, Panel, on its own: five persons all at (0.1, 0.1) with person 0
 * selected, unless a test sets otherwise. Each person has a Zombie icon whose centre sits at its
 * two display values, x from the left and y from the bottom. The icon's size follows the display's
 * scale. Painting through a snapshot draws the grid and sets the icons' alphas around the selected
 * one. mouseDown picks the icon nearest the press and mouseDrag moves the selected one, both
 * driven here by hand-built mouse events. Selecting a person starts that icon's own timer, which
 * steps its wave frames.
 */
#include "OpenEditor.h"

#include <gtest/gtest.h>

// The person display on its own, at the full-size 556 x 439 unless a test says otherwise:
// icon places and sizes, the grid, the fading around the selected icon, picking and dragging.

namespace
{
constexpr int displayWidth = 556;
constexpr int displayHeight = 439;

/** How many rows of an image hold a visible pixel. */
int inkHeight (const juce::Image& image)
{
    // A row counts if any of its pixels has alpha above 100, wherever the row lies, so the result
    // measures the figure's drawn height rather than the icon's.
    int rows = 0;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        bool any = false;
        for (int x = 0; x < image.getWidth() && ! any; ++x)
            any = image.getPixelAt (x, y).getAlpha() > 100;
        rows += any ? 1 : 0;
    }
    return rows;
}

class PersonDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setRealValue (processor, "parAxis", 0.0f);
        processor.setPopulation (5);
        processor.setPersonSelected (0);
        for (int i = 0; i < 5; ++i)
            processor.setPersonXY (i, { 0.1f, 0.1f });
        // Setting the bounds lays out the icons; tests that move persons afterwards call resized()
        // to lay them out again.
        display.setBounds (0, 0, displayWidth, displayHeight);
    }

    /** Puts an icon's centre at display pixels (cx, cy) plus a half pixel, so truncation
        gives exactly the left and top edges wanted. */
    void placeCentre (int person, int cx, int cy)
    {
        // Worked: cx = 278 gives x = 278.5 / 556, so the display puts the centre at 278.5 and the
        // 61-pixel icon's left edge at 278.5 - 30 = 248.5, truncated to 248. The y value is
        // counted from the bottom, hence 1 minus.
        processor.setPersonXY (person, { ((float) cx + 0.5f) / (float) displayWidth,
                                         1.0f - ((float) cy + 0.5f) / (float) displayHeight });
    }

    juce::Image paintDisplay()
    {
        // The snapshot runs the display's paint with its child icons included, and painting is
        // where the tests expect the alphas to be set.
        return display.createComponentSnapshot (display.getLocalBounds(), true, 1.0f);
    }

    juce::MouseEvent mouseEvent (juce::Point<int> position, juce::Point<int> downAt)
    {
        const auto now = juce::Time::getCurrentTime();
        // Both components are the display itself, and the last argument marks the event as dragged
        // whenever it ends away from where the button went down.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position.toFloat(), {}, 0.0f, 0.0f,
                                 0.0f, 0.0f, 0.0f, &display, &display, now, downAt.toFloat(), now, 1, position != downAt);
    }

    // press sends a mouseDown at one point; drag sends a mouseDrag that ends at to, with from as
    // the down position.
    void press (juce::Point<int> at) { display.mouseDown (mouseEvent (at, at)); }
    void drag (juce::Point<int> from, juce::Point<int> to) { display.mouseDrag (mouseEvent (to, from)); }

    // Icons are indexed by person, including those beyond the current population.
    Zombie& icon (int person) { return *display.zombies[person]; }

    VelmoraAudioProcessor processor;
    Panel display { processor };
};

TEST_F (PersonDisplay, PlacesIconCentresByTheTwoDisplayValues)
{
    // Worked: (0.5, 0.5) puts the centre at (278, 219.5), so the top-left is (278 - 30, 219.5 -
    // 22), truncated to (248, 197). (0, 1) and (1, 0) put the centre on the top-left and
    // bottom-right corners, leaving half the icon off the display.
    processor.setPersonXY (0, { 0.5f, 0.5f });
    processor.setPersonXY (1, { 0.0f, 1.0f });
    processor.setPersonXY (2, { 1.0f, 0.0f });
    display.resized();

    EXPECT_EQ (display.zombieWidth, 61);
    EXPECT_EQ (display.zombieHeight, 45);
    EXPECT_EQ (icon (0).getBounds(), juce::Rectangle<int> (248, 197, 61, 45));
    EXPECT_EQ (icon (1).getBounds(), juce::Rectangle<int> (-30, -22, 61, 45));
    EXPECT_EQ (icon (2).getBounds(), juce::Rectangle<int> (526, 417, 61, 45));
}

TEST_F (PersonDisplay, ShowsOneIconPerPersonSizedByTheScale)
{
    display.scale = 0.5f;
    display.setBounds (0, 0, 278, 220);
    // At scale 0.5 the icon is half of 61 x 45 with the fraction dropped: 30 x 22.
    EXPECT_EQ (display.zombieWidth, 30);
    EXPECT_EQ (display.zombieHeight, 22);

    // Only the first five icons, one per person of the population, are visible; a population of 60
    // shows every icon and 0 hides them all, each after a resized().
    for (int i = 0; i < maxPersons; ++i)
        EXPECT_EQ (icon (i).isVisible(), i < 5) << i;

    processor.setPopulation (60);
    display.resized();
    for (int i = 0; i < maxPersons; ++i)
        EXPECT_TRUE (icon (i).isVisible()) << i;

    processor.setPopulation (0);
    display.resized();
    for (int i = 0; i < maxPersons; ++i)
        EXPECT_FALSE (icon (i).isVisible()) << i;
}

TEST_F (PersonDisplay, DrawsTheGridAtEveryEighthTheOddOnesDarker)
{
    // With no icon shown, the snapshot holds only the background and the grid lines.
    processor.setPopulation (0);
    display.resized();
    const auto image = paintDisplay();

    const juce::Colour background (16, 27, 41), odd (21, 32, 66), even (36, 52, 66);
    // Lines lie at size * k / 8, truncated, for k from 1 to 7. Across 556, 69.5 gives 69 and 208.5
    // gives 208; down 439, 54.875 gives 54 and 219.5 gives 219.
    const int columns[] = { 69, 139, 208, 278, 347, 417, 486 };
    const int rows[] = { 54, 109, 164, 219, 274, 329, 384 };

    for (int j = 0; j < 7; ++j)
    {
        // Odd k (even j) draws in the darker colour, even k in the lighter one.
        const auto colour = j % 2 == 0 ? odd : even;
        EXPECT_EQ (image.getPixelAt (columns[j], 30), colour) << "column " << columns[j];
        // The pixel beside each line is background, so each line is one pixel wide.
        EXPECT_EQ (image.getPixelAt (columns[j] + 1, 30), background) << "after column " << columns[j];
        EXPECT_EQ (image.getPixelAt (30, rows[j]), colour) << "row " << rows[j];
        EXPECT_EQ (image.getPixelAt (30, rows[j] - 1), background) << "before row " << rows[j];
    }
    EXPECT_EQ (image.getPixelAt (0, 0), background);
    EXPECT_EQ (image.getPixelAt (555, 438), background);
}

TEST_F (PersonDisplay, FadesIconsCrowdingTheSelectedOne)
{
    placeCentre (0, 278, 219); // selected
    placeCentre (1, 278, 219); // on top of it
    placeCentre (2, 298, 219); // 20 pixels to the right
    placeCentre (3, 318, 219); // 40 pixels to the right: inside the box around it, yet far enough
    placeCentre (4, 100, 100); // far away
    display.resized();
    ASSERT_EQ (icon (0).getBounds(), juce::Rectangle<int> (248, 197, 61, 45));
    ASSERT_EQ (icon (2).getBounds().getCentre(), juce::Point<int> (298, 219));

    // These alphas are set before painting to show which ones painting rewrites: icon 4's 0.3 is
    // replaced, the selected icon's 0.7 is not.
    icon (0).alpha = 0.7f;
    icon (4).alpha = 0.3f;
    paintDisplay();

    // Expected fading by distance from the selected centre: 0 pixels gives alpha 0 and 20 pixels
    // gives 0.4, while the icon 40 pixels away and the far one are back at full alpha.
    EXPECT_FLOAT_EQ (icon (1).alpha, 0.0f);
    EXPECT_FLOAT_EQ (icon (2).alpha, 0.4f);
    EXPECT_FLOAT_EQ (icon (3).alpha, 1.0f);
    EXPECT_FLOAT_EQ (icon (4).alpha, 1.0f);
    EXPECT_FLOAT_EQ (icon (0).alpha, 0.7f) << "the selected icon keeps its own";

    // Another selection: the fading follows it.
    processor.setPersonSelected (4);
    paintDisplay();
    // Once person 4 is selected, icons 1 and 2 are far from it and return to full alpha.
    EXPECT_FLOAT_EQ (icon (1).alpha, 1.0f);
    EXPECT_FLOAT_EQ (icon (2).alpha, 1.0f);
}

TEST_F (PersonDisplay, PicksTheIconWhoseCentreIsNearestThePress)
{
    placeCentre (0, 200, 200);
    placeCentre (1, 278, 219);
    placeCentre (2, 298, 219);
    display.resized();

    // Distances are measured to icon centres: 289 is 11 from 278 and 9 from 298, so icon 2 is the
    // nearer one.
    press ({ 289, 219 }); // 11 from icon 1, 9 from icon 2
    EXPECT_EQ (processor.getPersonSelected(), 2);
    EXPECT_TRUE (icon (2).animating);

    // On a tie, the lower index wins.
    press ({ 288, 219 }); // 10 from both: the lower index
    EXPECT_EQ (processor.getPersonSelected(), 1);

    press ({ 500, 50 }); // on no icon
    EXPECT_EQ (processor.getPersonSelected(), 1);
    // A press on no icon keeps the selection and anchors the drag at the selected icon's centre,
    // (278, 219) here.
    EXPECT_EQ (display.dragAnchor, juce::Point<int> (278, 219)) << "the drag starts at the selected icon";
}

TEST_F (PersonDisplay, WithNoPersonsAPressPicksNothing)
{
    processor.setPopulation (0);
    display.resized();
    press ({ 5, 5 });
    // Icon 3 exists but is hidden, so with population 0 even a press on its centre selects nobody
    // and the selection stays 0.
    press (icon (3).getBounds().getCentre());
    EXPECT_EQ (processor.getPersonSelected(), 0);
}

TEST_F (PersonDisplay, DraggingKeepsTheIconsCentreOnTheDisplay)
{
    placeCentre (0, 278, 219);
    display.resized();

    const juce::Point<int> start (278, 219);
    // The press at the icon's centre sets the anchor that each drag below is measured from.
    press (start);

    const struct
    {
        juce::Point<int> to;
        float x, y;
    } drags[] = {
        { { 5000, 219 }, (float) (displayWidth - 1) / (float) displayWidth, 1.0f - 219.0f / (float) displayHeight },
        { { -5000, 219 }, 0.0f, 1.0f - 219.0f / (float) displayHeight },
        { { 278, 5000 }, 0.5f, 1.0f / (float) displayHeight },
        { { 278, -5000 }, 0.5f, 1.0f },
    };

    for (const auto& d : drags)
    {
        drag (start, d.to);
        const auto xy = processor.getPersonXY (0);
        EXPECT_NEAR (xy.x, d.x, 1.0e-6f) << d.to.toString();
        EXPECT_NEAR (xy.y, d.y, 1.0e-6f) << d.to.toString();
    }

    drag (start, { 300, 200 });
    // Worked: a drag to (300, 200) puts the centre there, so the left edge is 300 - 30 = 270 and
    // the top is 200 - 22 = 178.
    EXPECT_EQ (icon (0).getBounds(), juce::Rectangle<int> (270, 178, 61, 45));
}

TEST_F (PersonDisplay, ASelectionPastTheLastIconTouchesNoIcon)
{
    placeCentre (0, 278, 219);
    placeCentre (1, 278, 219);
    display.resized();
    press ({ 278, 219 });
    const auto anchor = display.dragAnchor;

    // The processor accepts 60 as the selection, yet painting, pressing, dragging and selectPerson
    // (60) must leave every icon, the anchor and person 0's place as they were.
    processor.setPersonSelected (60);
    ASSERT_EQ (processor.getPersonSelected(), 60);
    const auto before = processor.getPersonXY (0);
    const auto alpha = icon (1).alpha;

    paintDisplay();
    press ({ 500, 400 });
    drag ({ 500, 400 }, { 10, 10 });
    display.selectPerson (60);

    EXPECT_EQ (icon (1).alpha, alpha);
    EXPECT_EQ (display.dragAnchor, anchor);
    EXPECT_EQ (processor.getPersonXY (0), before);
    EXPECT_EQ (processor.getPersonSelected(), 60);
    EXPECT_TRUE (icon (0).animating) << "the icon that waved keeps waving";
}

TEST_F (PersonDisplay, OnlyTheSelectedIconWaves)
{
    display.selectPerson (3);
    EXPECT_TRUE (icon (3).animating);
    EXPECT_TRUE (icon (3).isTimerRunning());

    // Selecting another person stops the old icon's timer and waving and starts the new icon's.
    display.selectPerson (5);
    EXPECT_FALSE (icon (3).animating);
    EXPECT_FALSE (icon (3).isTimerRunning());
    EXPECT_TRUE (icon (5).animating);

    display.selectPerson (5);
    // Selecting the same person again, -1 or 60 changes nothing: icon 5 alone keeps its timer and
    // its waving.
    display.selectPerson (-1);
    display.selectPerson (60);
    for (int i = 0; i < maxPersons; ++i)
    {
        EXPECT_EQ (icon (i).animating, i == 5) << i;
        EXPECT_EQ (icon (i).isTimerRunning(), i == 5) << i;
    }

    // One frame per tick through the wave, then round again.
    for (int tick = 0; tick < Zombie::frameCount + 3; ++tick)
        icon (5).timerCallback();
    EXPECT_EQ (icon (5).frameIndex, 3);
}

TEST_F (PersonDisplay, IdleIconsDrawAtTheirAlphaAndTheWavingOneInFull)
{
    placeCentre (0, 100, 100);
    display.resized();
    auto& idle = icon (0);

    // Counts pixels with alpha above 200, so an icon drawn at half alpha, whose pixels reach about
    // 128 at most, counts none.
    const auto opaquePixels = [] (const juce::Image& image)
    {
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                count += image.getPixelAt (x, y).getAlpha() > 200 ? 1 : 0;
        return count;
    };

    idle.alpha = 1.0f;
    const auto full = opaquePixels (idle.createComponentSnapshot (idle.getLocalBounds(), false));
    idle.alpha = 0.5f;
    const auto half = opaquePixels (idle.createComponentSnapshot (idle.getLocalBounds(), false));
    idle.alpha = 0.0f;
    const auto none = opaquePixels (idle.createComponentSnapshot (idle.getLocalBounds(), false));
    // While waving, the figure is drawn in full even though alpha is still 0.
    idle.animating = true;
    const auto waving = opaquePixels (idle.createComponentSnapshot (idle.getLocalBounds(), false));

    EXPECT_GT (full, 500);
    EXPECT_EQ (half, 0);
    EXPECT_EQ (none, 0);
    EXPECT_GT (waving, 500);

    // At half size the figure is drawn afresh for the smaller icon, filling it as before.
    idle.animating = false;
    idle.alpha = 1.0f;
    const auto fullInk = inkHeight (idle.createComponentSnapshot (idle.getLocalBounds(), false));
    display.scale = 0.5f;
    display.setBounds (0, 0, 278, 220);
    ASSERT_EQ (idle.getHeight(), 22);
    // The figure must fill the 22-pixel icon about as it filled the 45-pixel one, so its inked
    // rows halve, give or take two.
    EXPECT_NEAR (inkHeight (idle.createComponentSnapshot (idle.getLocalBounds(), false)), fullInk / 2, 2);
}
} // namespace
