#pragma once

#include "engine/PersonLanes.h"

#include <array>
#include <optional>

// How a factory program is described: its fixed settings, its global knobs and the
// layout from which its persons are drawn. Every value here is a normalised knob
// position (0..1); the helpers below turn the units a sound designer thinks in into
// knob positions with plain arithmetic only, so the generated file is the same on
// every machine.
namespace velmora::programs
{
/** How the values of one person parameter are laid out over the persons. */
enum class Pattern
{
    random,    // uniform between low and high, drawn per person
    ramp,      // from low (first person) to high (last heard person), evenly stepped
    alternate  // low for even persons, high for odd ones
};

struct Spread
{
    float low = 0.0f;
    float high = 0.0f;
    Pattern pattern = Pattern::random;
};

constexpr Spread fixed (float value)                                    { return { value, value, Pattern::random }; }
constexpr Spread between (float low, float high)                        { return { low, high, Pattern::random }; }
constexpr Spread ramp (float first, float last)                         { return { first, last, Pattern::ramp }; }
constexpr Spread alternate (float even, float odd)                      { return { even, odd, Pattern::alternate }; }

/** Frequency shift of a person in Hz (-80..+80) as its knob position. */
constexpr float shiftHz (float hz)            { return (hz + 80.0f) / 160.0f; }
/** Common frequency shift of all persons in Hz (-440..+440) as its knob position. */
constexpr float pitchAllHz (float hz)         { return (hz + 440.0f) / 880.0f; }
/** Delay in milliseconds (0..333) as its knob position. */
constexpr float delayMs (float ms)            { return ms * 3.0f / 1000.0f; }
/** Pan from -1 (left) to +1 (right) as its knob position. */
constexpr float panPosition (float position)  { return (position + 1.0f) * 0.5f; }

constexpr Spread shiftsHz (float low, float high, Pattern p = Pattern::random) { return { shiftHz (low), shiftHz (high), p }; }
constexpr Spread delaysMs (float low, float high, Pattern p = Pattern::random) { return { delayMs (low), delayMs (high), p }; }
constexpr Spread pans (float low, float high, Pattern p = Pattern::random)     { return { panPosition (low), panPosition (high), p }; }

/** The persons of a program: one spread per person parameter, in parameter order. */
struct PersonLayout
{
    Spread shift = fixed (0.5f);
    Spread pitchModGain = fixed (0.0f);   // 1 swings the shift by about +-70 Hz
    Spread pitchModSpeed = fixed (0.0f);  // 0.2 Hz at 0, 2.8 Hz at 1 (cubic)
    Spread delay = fixed (0.0f);
    Spread delayModGain = fixed (0.0f);   // 550 samples each way at 1
    Spread delayModSpeed = fixed (0.0f);  // 0.1 Hz at 0, 2.1 Hz at 1 (quartic)
    Spread pan = fixed (0.5f);
    Spread gain = fixed (0.5f);           // 0.1 at 0, 0.5 at 1
};

/** One person's eight knob positions, in parameter order: shift, pitch mod gain and speed,
    delay, delay mod gain and speed, pan, gain. */
using PersonValues = std::array<float, 8>;

/** The global knobs that a program sets; the others stay fixed (solo off, active on, full randomise range). */
struct GlobalKnobs
{
    float wet;          // output gain 4 * wet^2
    float dry;          // dry gain 4 * dry^2
    float spread;       // all-pass smear before the persons
    float pitchAll;     // common frequency shift, 0.5 = none
    float reverbWet;
    float reverbSize;
    float reverbHighCut; // corner 16000 * v^2 Hz
    float reverbLowCut;  // corner 16000 * v^2 Hz
};

struct ProgramDescription
{
    const char* name;
    int persons;
    int selectedPerson;
    int axis;
    bool bassCut;
    GlobalKnobs globals;
    PersonLayout layout;
    /** Persons from this index on keep the parameter defaults. */
    int storedPersons = maxPersons;
    /** Exact values for person 0, replacing the layout's. */
    std::optional<PersonValues> firstPerson = std::nullopt;
};
} // namespace velmora::programs
