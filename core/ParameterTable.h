#pragma once

#include "engine/PersonLanes.h"

#include <array>
#include <juce_core/juce_core.h>

// The one table of the plug-in's parameters: creation, the mapping, the tests and the
// factory-program generator all read it, so IDs, names, ranges and defaults live here only.
namespace velmora
{
constexpr int numGlobalParameters = 16;
constexpr int numPersonParameters = 8;
constexpr int numParameters = numGlobalParameters + maxPersons * numPersonParameters; // 496

enum class ParameterRange { unit, count, axis, toggle };

struct GlobalParameterInfo
{
    const char* id;
    const char* name;
    ParameterRange range;
    float defaultValue; // real units
};

struct PersonParameterInfo
{
    const char* suffix;
    const char* name;
    float defaultValue;
};

inline constexpr std::array<GlobalParameterInfo, numGlobalParameters> globalParameters {{
    { "parPopulation",     "Population",         ParameterRange::count,  1.0f },
    { "parPersonSelected", "Person Selected",    ParameterRange::count,  1.0f },
    { "parGlobalWet",      "Output Wet",         ParameterRange::unit,   0.5f },
    { "parGlobalDry",      "Output Dry",         ParameterRange::unit,   0.0f },
    { "parRandLower",      "Rand Lower",         ParameterRange::unit,   0.0f },
    { "parRandUpper",      "Rand Upper",         ParameterRange::unit,   1.0f },
    { "parSolo",           "Solo",               ParameterRange::unit,   0.0f },
    { "parAxis",           "Axis type",          ParameterRange::axis,   0.0f },
    { "parAllpassSpread",  "Everyone Spread",    ParameterRange::unit,   0.0f },
    { "parPitchAll",       "Everyone Frequency", ParameterRange::unit,   0.5f },
    { "parReverbWet",      "Reverb Wet",         ParameterRange::unit,   0.0f },
    { "parReverbSize",     "Reverb Size",        ParameterRange::unit,   0.0f },
    { "parReverbHighCut",  "Reverb High Cut",    ParameterRange::unit,   0.0f },
    { "parReverbLowCut",   "Reverb Low Cut",     ParameterRange::unit,   0.0f },
    { "parActive",         "Plug-in Active",     ParameterRange::unit,   1.0f },
    { "parBassCut",        "Bass Cut",           ParameterRange::toggle, 0.0f },
}};

inline constexpr std::array<PersonParameterInfo, numPersonParameters> personParameters {{
    { "parPitchShift",    "Pitch Shift",     0.5f },
    { "parPitchModGain",  "Pitch Mod Gain",  0.0f },
    { "parPitchModSpeed", "Pitch Mod Speed", 0.0f },
    { "parDelayTime",     "Delay Time",      0.0f },
    { "parDelayModGain",  "Delay Mod Gain",  0.0f },
    { "parDelayModSpeed", "Delay Mod Speed", 0.0f },
    { "parPan",           "Pan",             0.5f },
    { "parGain",          "Gain",            0.5f },
}};

/** The rows of globalParameters, in table order: how code names a global parameter. */
enum class GlobalParameter
{
    population, personSelected, wet, dry, randLower, randUpper, solo, axis,
    spread, pitchAll, reverbWet, reverbSize, reverbHighCut, reverbLowCut, active, bassCut
};

/** The rows of personParameters, in table order, which is also the order of a person's knobs. */
enum class PersonParameter
{
    pitchShift, pitchModGain, pitchModSpeed, delayTime, delayModGain, delayModSpeed, pan, gain
};

static_assert ((int) GlobalParameter::bassCut + 1 == numGlobalParameters);
static_assert ((int) PersonParameter::gain + 1 == numPersonParameters);

constexpr const char* parameterID (GlobalParameter parameter)
{
    return globalParameters[(size_t) parameter].id;
}

constexpr const char* suffixOf (PersonParameter parameter)
{
    return personParameters[(size_t) parameter].suffix;
}

/** "P" + person index without leading zeros + "_". */
inline juce::String personPrefix (int person)
{
    return "P" + juce::String (person) + "_";
}

inline juce::String personParameterID (int person, const char* suffix)
{
    return personPrefix (person) + suffix;
}

inline juce::String personParameterID (int person, PersonParameter parameter)
{
    return personParameterID (person, suffixOf (parameter));
}

/** Whether a switch's value is on: from one half up, as the framework shows a bool parameter
    ("On") and lights a button attached to a parameter. "Bass Cut" is a bool parameter, "Solo"
    and "Plug-in Active" float ones, and a host may set any of them to a value between. */
inline bool isSwitchOn (float value)
{
    return value >= 0.5f;
}

/** Upper end of a range kind; every range starts at 0. */
inline float rangeEnd (ParameterRange range)
{
    switch (range)
    {
        case ParameterRange::count: return (float) maxPersons;
        case ParameterRange::axis:  return 2.0f;
        case ParameterRange::unit:
        case ParameterRange::toggle: break;
    }
    return 1.0f;
}
} // namespace velmora
