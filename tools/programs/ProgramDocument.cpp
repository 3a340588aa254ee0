#include "ProgramDocument.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace velmora::programs
{
static_assert (std::tuple_size_v<PersonValues> == numPersonParameters);

namespace
{
/** SplitMix64: tiny, fully specified integer arithmetic, so every platform draws the same numbers. */
class DrawSource
{
public:
    explicit DrawSource (std::uint64_t seed) : state (seed) {}

    /** A float in [0, 1) on a grid of 2^-24, which a float holds exactly. */
    float nextUnit()
    {
        state += 0x9E3779B97F4A7C15ull;
        auto z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return (float) (z >> 40) * (1.0f / 16777216.0f);
    }

private:
    std::uint64_t state;
};

constexpr std::uint64_t baseSeed = 0x56656C6D6F7261ull; // "Velmora"

float layOut (const Spread& spread, int person, int heardPersons, float draw)
{
    auto position = draw;

    if (spread.pattern == Pattern::alternate)
        position = (float) (person % 2);
    else if (spread.pattern == Pattern::ramp && person < heardPersons)
        position = heardPersons > 1 ? (float) person / (float) (heardPersons - 1) : 0.0f;

    // Persons beyond the heard ones of a ramp draw within its range, so raising the
    // person count brings in voices of the same kind.
    return std::clamp (spread.low + (spread.high - spread.low) * position, 0.0f, 1.0f);
}

PersonValues drawPerson (const PersonLayout& layout, int person, int heardPersons, DrawSource& source)
{
    // One draw per parameter whatever its pattern, so editing one spread never moves the others.
    std::array<float, numPersonParameters> draws {};
    for (auto& d : draws)
        d = source.nextUnit();

    return { layOut (layout.shift,         person, heardPersons, draws[0]),
             layOut (layout.pitchModGain,  person, heardPersons, draws[1]),
             layOut (layout.pitchModSpeed, person, heardPersons, draws[2]),
             layOut (layout.delay,         person, heardPersons, draws[3]),
             layOut (layout.delayModGain,  person, heardPersons, draws[4]),
             layOut (layout.delayModSpeed, person, heardPersons, draws[5]),
             layOut (layout.pan,           person, heardPersons, draws[6]),
             layOut (layout.gain,          person, heardPersons, draws[7]) };
}

PersonValues defaultPerson()
{
    PersonValues values {};
    for (size_t j = 0; j < values.size(); ++j)
        values[j] = personParameters[j].defaultValue;
    return values;
}

/** A whole count or index of 0..maxPersons, or an axis of 0..2, as the float its parameter holds. */
float normalisedCount (int count, ParameterRange range)
{
    return (float) count / rangeEnd (range);
}

float globalValue (const ProgramDescription& program, GlobalParameter parameter)
{
    const auto& g = program.globals;

    // Every row has a case: a global parameter this generator did not know would warn here.
    switch (parameter)
    {
        case GlobalParameter::population:     return normalisedCount (program.persons, ParameterRange::count);
        case GlobalParameter::personSelected: return normalisedCount (program.selectedPerson, ParameterRange::count);
        case GlobalParameter::wet:            return g.wet;
        case GlobalParameter::dry:            return g.dry;
        case GlobalParameter::randLower:      return 0.0f;
        case GlobalParameter::randUpper:      return 1.0f;
        case GlobalParameter::solo:           return 0.0f;
        case GlobalParameter::axis:           return normalisedCount (program.axis, ParameterRange::axis);
        case GlobalParameter::spread:         return g.spread;
        case GlobalParameter::pitchAll:       return g.pitchAll;
        case GlobalParameter::reverbWet:      return g.reverbWet;
        case GlobalParameter::reverbSize:     return g.reverbSize;
        case GlobalParameter::reverbHighCut:  return g.reverbHighCut;
        case GlobalParameter::reverbLowCut:   return g.reverbLowCut;
        case GlobalParameter::active:         return 1.0f;
        case GlobalParameter::bassCut:        return program.bassCut ? 1.0f : 0.0f;
    }

    std::abort();
}

void setValue (juce::XmlElement& element, const juce::String& id, float value)
{
    // Exactly what the plug-in writes for a parameter: its float, widened.
    element.setAttribute (id, (double) value);
}
} // namespace

std::array<float, numParameters> programValues (const ProgramDescription& program, int position)
{
    std::array<float, numParameters> values {};

    for (size_t i = 0; i < globalParameters.size(); ++i)
        values[i] = globalValue (program, (GlobalParameter) i);

    DrawSource source (baseSeed + (std::uint64_t) position);

    for (int person = 0; person < maxPersons; ++person)
    {
        auto personValues = drawPerson (program.layout, person, program.persons, source);

        if (person == 0 && program.firstPerson.has_value())
            personValues = *program.firstPerson;
        else if (person >= program.storedPersons)
            personValues = defaultPerson();

        std::copy (personValues.begin(), personValues.end(),
                   values.begin() + numGlobalParameters + person * numPersonParameters);
    }

    return values;
}

std::unique_ptr<juce::XmlElement> makeProgramDocument (const std::vector<ProgramDescription>& programs)
{
    auto document = std::make_unique<juce::XmlElement> ("presets");

    for (int position = 0; position < (int) programs.size(); ++position)
    {
        const auto& program = programs[(size_t) position];
        const auto values = programValues (program, position);
        auto* element = document->createNewChildElement ("program" + juce::String (position));

        element->setAttribute ("currentProgram", position);
        element->setAttribute ("currentName", program.name);

        // The axis choice goes last, after the persons: the reader takes attributes by name.
        const auto axisIndex = (size_t) GlobalParameter::axis;
        for (size_t i = 0; i < globalParameters.size(); ++i)
            if (i != axisIndex)
                setValue (*element, globalParameters[i].id, values[i]);

        for (int person = 0; person < maxPersons; ++person)
            for (int j = 0; j < numPersonParameters; ++j)
                setValue (*element, personParameterID (person, personParameters[(size_t) j].suffix),
                          values[(size_t) (numGlobalParameters + person * numPersonParameters + j)]);

        setValue (*element, globalParameters[axisIndex].id, values[axisIndex]);
    }

    return document;
}
} // namespace velmora::programs
