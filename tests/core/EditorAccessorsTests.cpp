/*
 * Tests the processor calls that the editor uses to randomise persons, set the person count, read
 * the selected person and axis, and place a person on the display. The Randomisation fixture seeds
 * the C library generator, runs randomizePersons, finds how many draws it took by matching the
 * next rand() in the reseeded sequence, and rebuilds the values each draw must have given. Most
 * tests take a ProcessorSnapshot before and after and compare all 496 parameter values bit for
 * bit, so a change to any parameter other than the intended ones fails. The std::srand state is
 * process-wide, so these tests expect nothing else to call rand() between seeding and checking.
 */
#include "ProcessorSnapshot.h"
#include "support/HostNotifications.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

// The person count, selection, axis, person position and randomisation that the editor uses.

namespace
{
// Listed in a different order from the draws; only used where order does not matter.
const char* const allSuffixes[] { "parPitchShift", "parDelayTime", "parPitchModGain", "parPitchModSpeed",
                                  "parDelayModGain", "parDelayModSpeed", "parPan", "parGain" };

// Person 7 and "parPan" give "P7_parPan".
juce::String personID (int person, const char* suffix)
{
    return "P" + juce::String (person) + "_" + suffix;
}

/** The value a draw must give: the 15-bit draw scaled into the bounds in single precision. */
float expectedDraw (float lower, float upper, int draw)
{
    // 0.000030517578125 is 2^-15, so a draw of 16384 between 0.2 and 0.6 gives 0.4 * 0.5 + 0.2 =
    // 0.4. The absolute width means reversed bounds still run upward from the lower bound.
    return (std::abs (upper - lower) * 0.000030517578125f) * (float) draw + lower;
}

/** The next draws of the C library generator after seeding it as the test did. */
std::vector<int> drawsAfterSeed (unsigned int seed, int count)
{
    // Masking to 15 bits makes the values match the scaled draws whatever RAND_MAX the platform
    // has.
    std::srand (seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back (std::rand() & 0x7FFF);
    return draws;
}

/** How many draws were made since seeding: the next draw tells, searching the seeded sequence. */
int drawsMadeSinceSeed (unsigned int seed)
{
    // Takes the generator's next value, reseeds and walks forward to the first index giving that
    // value; -1 if none in 2000.
    const int next = std::rand();
    std::srand (seed);
    for (int made = 0; made < 2000; ++made)
        if (std::rand() == next)
            return made;
    return -1;
}

class Randomisation : public ::testing::Test
{
protected:
    static constexpr unsigned int seed = 20240611;
    VelmoraAudioProcessor processor;

    void setBounds (float lower, float upper)
    {
        setValue (processor, "parRandLower", lower);
        setValue (processor, "parRandUpper", upper);
    }

    /** Runs randomizePersons from a known seed and returns the draws it should have used. */
    std::vector<int> randomise (bool allPersons, int which)
    {
        // Seeding first makes the processor's draws the start of the seeded sequence.
        std::srand (seed);
        processor.randomizePersons (allPersons, which);
        // drawsMadeSinceSeed consumes one value and reseeds, so drawsAfterSeed reseeds again
        // before reading the sequence.
        drawCount = drawsMadeSinceSeed (seed);
        return drawsAfterSeed (seed, 500);
    }

    // Stays -1 until randomise runs, or when the draw count could not be found.
    int drawCount = -1;
};

TEST_F (Randomisation, AllPersonsEverythingDrawsEightPerSoundingPersonInOrder)
{
    ASSERT_EQ (processor.getPopulation(), 50);
    setBounds (0.0f, 1.0f);
    const auto before = ProcessorSnapshot::of (processor);
    const char* const order[] { "parPitchShift", "parPitchModGain", "parPitchModSpeed", "parDelayTime",
                                "parDelayModGain", "parDelayModSpeed", "parPan", "parGain" };

    const auto draws = randomise (true, 0);

    // 50 sounding persons times 8 parameters gives 400 draws.
    EXPECT_EQ (drawCount, 400);
    size_t next = 0;
    for (int person = 0; person < 50; ++person)
        for (const char* suffix : order)
            ASSERT_EQ (valueOf (processor, personID (person, suffix)), expectedDraw (0.0f, 1.0f, draws[next++]))
                << personID (person, suffix);

    // Persons past the count and the global parameters keep their values.
    const auto after = ProcessorSnapshot::of (processor);
    // Positions 0 to 15 are the global parameters and each person takes 8 from 16 on, so 16 + 8 *
    // 60 = 496; positions from 416 on belong to persons 50 to 59, beyond the count.
    for (int position = 0; position < 496; ++position)
    {
        if (position < 16 || position >= 16 + 8 * 50)
        {
            EXPECT_EQ (after.valueBits[(size_t) position], before.valueBits[(size_t) position]) << parameterIDAt (processor, position);
        }
    }
    EXPECT_TRUE (processor.getProgramState().isEdited());
}

TEST_F (Randomisation, EverythingButGainLeavesEveryGainAlone)
{
    setBounds (0.0f, 1.0f);
    std::vector<float> gains;
    for (int person = 0; person < 60; ++person)
        gains.push_back (valueOf (processor, personID (person, "parGain")));

    const auto draws = randomise (true, 1);

    // Choice 1 skips the gain, the last of the eight, leaving 7 draws per person: 50 times 7 is
    // 350.
    EXPECT_EQ (drawCount, 350);
    for (int person = 0; person < 60; ++person)
        EXPECT_EQ (valueOf (processor, personID (person, "parGain")), gains[(size_t) person]);
    // Pan is the seventh of each person's seven draws, hence index 7 * person + 6.
    for (int person = 0; person < 50; ++person)
        EXPECT_EQ (valueOf (processor, personID (person, "parPan")), expectedDraw (0.0f, 1.0f, draws[(size_t) (7 * person + 6)]));
}

TEST_F (Randomisation, SingleChoicesChangeOnlyTheSelectedPersonsParameter)
{
    // Choices 2 to 9 each pick one parameter, numbered in the same order as the draws.
    const struct { int which; const char* suffix; } choices[] {
        { 2, "parPitchShift" }, { 3, "parPitchModGain" }, { 4, "parPitchModSpeed" }, { 5, "parDelayTime" },
        { 6, "parDelayModGain" }, { 7, "parDelayModSpeed" }, { 8, "parPan" }, { 9, "parGain" },
    };
    setBounds (0.2f, 0.6f);
    processor.setPersonSelected (7);

    for (const auto& choice : choices)
    {
        SCOPED_TRACE (choice.suffix);
        const auto before = ProcessorSnapshot::of (processor);
        const auto draws = randomise (false, choice.which);

        // A single choice for the selected person takes exactly one draw.
        EXPECT_EQ (drawCount, 1);
        const auto changed = personID (7, choice.suffix);
        EXPECT_EQ (valueOf (processor, changed), expectedDraw (0.2f, 0.6f, draws[0]));
        const auto after = ProcessorSnapshot::of (processor);
        for (int position = 0; position < 496; ++position)
        {
            if (parameterIDAt (processor, position) != changed)
            {
                ASSERT_EQ (after.valueBits[(size_t) position], before.valueBits[(size_t) position]) << parameterIDAt (processor, position);
            }
        }
    }
}

TEST_F (Randomisation, InvalidChoicesNoPersonsOrNoSuchPersonChangeNothing)
{
    struct Case
    {
        const char* what;
        int population;
        int selected;
        bool allPersons;
        int which;
    };
    // Valid choices are 0 to 9 and persons are numbered 0 to 59, so each case lies outside them or
    // has no persons.
    const Case cases[] {
        { "which 10", 50, 2, true, 10 },   { "which -1", 50, 2, true, -1 },
        { "selected, which 10", 50, 2, false, 10 }, { "selected, which -1", 50, 2, false, -1 },
        { "no persons", 0, 2, true, 0 },   { "selected person 60", 50, 60, false, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor.setPopulation (c.population);
        processor.setPersonSelected (c.selected);
        processor.getProgramState().clearEdited();
        const auto before = ProcessorSnapshot::of (processor);

        randomise (c.allPersons, c.which);

        EXPECT_TRUE (ProcessorSnapshot::of (processor) == before);
        // Zero draws are required only for a bad choice; with no persons or no such person the
        // test checks just that nothing changed.
        if (c.which != 0)
        {
            EXPECT_EQ (drawCount, 0);
        }
    }
}

TEST_F (Randomisation, EqualBoundsGiveTheBoundButStillDrawOncePerParameter)
{
    // Zero width makes every draw land on the lower bound, yet one draw is still taken per
    // parameter.
    setBounds (0.25f, 0.25f);
    randomise (true, 0);

    EXPECT_EQ (drawCount, 400);
    for (int person = 0; person < 50; ++person)
        for (const char* suffix : allSuffixes)
            ASSERT_EQ (valueOf (processor, personID (person, suffix)), 0.25f) << personID (person, suffix);
}

TEST_F (Randomisation, ReversedBoundsRunPastOneAndAreLimitedToOneAlsoForTheHost)
{
    // The bounds are read back as stored, so the expected values use exactly what the processor
    // holds.
    setBounds (0.8f, 0.2f);
    const auto lower = valueOf (processor, "parRandLower");
    const auto upper = valueOf (processor, "parRandUpper");
    HostNotifications host (processor);
    const auto draws = randomise (true, 8);

    // Choice 8 changes only pan, giving one host notification per person, in person order.
    ASSERT_EQ (host.values.size(), 50u);
    int limited = 0;
    for (int person = 0; person < 50; ++person)
    {
        const auto raw = expectedDraw (lower, upper, draws[(size_t) person]);
        limited += raw > 1.0f ? 1 : 0;
        EXPECT_EQ (valueOf (processor, personID (person, "parPan")), juce::jmin (1.0f, raw));
        EXPECT_EQ (host.values[(size_t) person], juce::jmin (1.0f, raw)) << "told to the host";
    }
    // Between 0.8 and 0.2 any draw of 10923 or more passes 1, so some but not all of the 50 pans
    // are limited.
    EXPECT_GT (limited, 0);
    EXPECT_LT (limited, 50);
}

TEST (PersonCount, SetPopulationClampsAndRoundTrips)
{
    VelmoraAudioProcessor processor;

    // Too many persons is clamped to 60 (normalised 1) and too few to 0.
    const struct { int set; float normalised; int got; } clamps[] { { 75, 1.0f, 60 }, { -3, 0.0f, 0 } };
    for (const auto& c : clamps)
    {
        processor.setPopulation (c.set);
        EXPECT_EQ (valueOf (processor, "parPopulation"), c.normalised) << c.set;
        EXPECT_EQ (processor.getPopulation(), c.got) << c.set;
    }

    // Every count from 0 to 60 round-trips, and the selected person accepts 60 as well.
    for (int n = 0; n <= 60; ++n)
    {
        processor.setPopulation (n);
        EXPECT_EQ (processor.getPopulation(), n);
        processor.setPersonSelected (n);
        EXPECT_EQ (processor.getPersonSelected(), n);
    }
}

TEST (PersonCount, SelectedPersonAndAxisTruncateTheRealValue)
{
    VelmoraAudioProcessor processor;
    // Normalised 1 gives selected person 60, the top of its range.
    setValue (processor, "parPersonSelected", 1.0f);
    EXPECT_EQ (processor.getPersonSelected(), 60);

    // Real axis = 2 * normalised; 2 only at the very top.
    const struct { float normalised; int axis; } axes[] {
        { 0.0f, 0 }, { 0.49f, 0 }, { 0.5f, 1 }, { 0.99f, 1 }, { 1.0f, 2 },
    };
    for (const auto& a : axes)
    {
        setValue (processor, "parAxis", a.normalised);
        EXPECT_EQ (processor.getAxis(), a.axis) << a.normalised;
    }
}

TEST (PersonPosition, EachAxisNamesItsTwoParametersAndSetsXThenY)
{
    // Each axis value picks the parameters for X and Y; pan appears on two axes.
    const struct { float axisNormalised; const char* x; const char* y; } axes[] {
        { 0.0f, "P3_parPan", "P3_parPitchShift" },
        { 0.5f, "P3_parPan", "P3_parDelayTime" },
        { 1.0f, "P3_parDelayTime", "P3_parPitchShift" },
    };

    for (const auto& axis : axes)
    {
        SCOPED_TRACE (axis.x + juce::String (" / ") + axis.y);
        VelmoraAudioProcessor processor;
        setValue (processor, "parAxis", axis.axisNormalised);
        const auto before = ProcessorSnapshot::of (processor);

        ParameterChangeRecorder recorder;
        processor.setPersonXY (3, { 0.25f, 0.75f });
        const auto calls = ParameterChangeRecorder::calls();

        // X must reach the host before Y.
        ASSERT_EQ (calls.size(), 2u);
        EXPECT_EQ (calls[0].id, axis.x);
        EXPECT_EQ (calls[1].id, axis.y);
        EXPECT_EQ (valueOf (processor, axis.x), 0.25f);
        EXPECT_EQ (valueOf (processor, axis.y), 0.75f);
        EXPECT_EQ (processor.getPersonXY (3), juce::Point<float> (0.25f, 0.75f));

        const auto after = ProcessorSnapshot::of (processor);
        for (int position = 0; position < 496; ++position)
        {
            const auto id = parameterIDAt (processor, position);
            if (id != axis.x && id != axis.y)
            {
                ASSERT_EQ (after.valueBits[(size_t) position], before.valueBits[(size_t) position]) << id;
            }
        }
    }
}

TEST (PersonPosition, APlaceBeyondTheDisplaysEdgesReachesTheHostAsTheEdge)
{
    VelmoraAudioProcessor processor;
    HostNotifications host (processor);
    // Coordinates outside 0 to 1 are clamped before reaching the host, one notification per
    // coordinate.
    processor.setPersonXY (3, { 1.5f, -0.25f });
    processor.setPersonXY (4, { -2.0f, 7.0f });
    EXPECT_EQ (host.values, (std::vector<float> { 1.0f, 0.0f, 0.0f, 1.0f }));
    EXPECT_EQ (processor.getPersonXY (3), juce::Point<float> (1.0f, 0.0f));
}

TEST (PersonPosition, APersonPastTheLastChangesNothing)
{
    VelmoraAudioProcessor processor;
    const auto before = ProcessorSnapshot::of (processor);
    // 60 and -1 both lie outside persons 0 to 59.
    processor.setPersonXY (60, { 0.1f, 0.9f });
    processor.setPersonXY (-1, { 0.1f, 0.9f });
    EXPECT_EQ (ProcessorSnapshot::of (processor).valueBits, before.valueBits);
}
} // namespace
