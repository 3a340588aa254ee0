/*
 * Checks the embedded factory-program XML in two passes: first as raw text, then as a parsed
 * document. The raw text must open with a UTF-8 declaration and use only CRLF line ends. The
 * parsed document must hold 32 program elements whose attributes follow the parameter tables'
 * order, and each program's whole-number settings must match factoryProgramTable row for row. The
 * fixture parses the text afresh for each test, and program() dereferences a child by position, so
 * the child count is asserted before positions are read.
 */
#include "BinaryData.h"
#include "FactoryProgramTable.h"
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

// The embedded factory-program document as the plug-in reads it.

namespace
{
using namespace velmora;

// Uses the resource's explicit size, so decoding does not depend on a terminating zero.
juce::String documentText()
{
    return juce::String::fromUTF8 (BinaryData::Presets_xml, BinaryData::Presets_xmlSize);
}

class FactoryProgramDocument : public ::testing::Test
{
protected:
    // parseXML yields null when the text does not parse, which the first document test asserts
    // against.
    std::unique_ptr<juce::XmlElement> document = juce::parseXML (documentText());

    // getChildElement gives null for a position outside the children, and this dereferences it, so
    // callers assert the count first.
    const juce::XmlElement& program (int position) const { return *document->getChildElement (position); }
};

/** The real value a parameter takes from its stored normalised value, in float as the plug-in computes it. */
float realValue (const juce::XmlElement& program, const char* id, float rangeEnd)
{
    // Example: the first program's parPopulation, 0.8333333134651184, narrowed to float and
    // multiplied by 60, gives 50, its person count in the table.
    return rangeEnd * (float) program.getDoubleAttribute (id);
}

// The expected order is currentProgram and currentName, then every global parameter but parAxis,
// then each person's parameters person by person, and finally parAxis.
juce::StringArray expectedAttributeOrder()
{
    juce::StringArray names { "currentProgram", "currentName" };
    // parAxis is skipped here and appended last, so its place differs from the global table's
    // order while it still appears exactly once.
    for (const auto& row : globalParameters)
        if (juce::String (row.id) != "parAxis")
            names.add (row.id);
    // Person-major: every suffix of person 0, then every suffix of person 1, up to maxPersons - 1.
    for (int person = 0; person < maxPersons; ++person)
        for (const auto& row : personParameters)
            names.add (personParameterID (person, row.suffix));
    names.add ("parAxis");
    return names;
}

TEST (FactoryProgramText, IsDeclaredXmlWithCrlfLineEndsOnly)
{
    const std::string_view text (BinaryData::Presets_xml, (size_t) BinaryData::Presets_xmlSize);
    // Position 0 means the declaration, with its CRLF, opens the text; any byte before it, such as
    // a byte-order mark, fails.
    EXPECT_EQ (text.find ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"), 0u);
    // strlen stops at the first zero byte, so equality with the size means no zero inside the text
    // and one right after it.
    EXPECT_EQ (std::strlen (BinaryData::Presets_xml), text.size());

    int lineEnds = 0;
    // Each LF must follow a CR and each CR must precede an LF, so only CRLF pairs pass.
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
            ++lineEnds;
        }
        else if (text[i] == '\r')
        {
            ASSERT_TRUE (i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    // The loop alone accepts text with no line ends at all; this bound requires more line ends
    // than there are programs.
    EXPECT_GT (lineEnds, 32);
}

TEST_F (FactoryProgramDocument, HasThirtyTwoProgramsWithEveryParameterInOrder)
{
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "presets");
    ASSERT_EQ (document->getNumChildElements(), 32);

    const auto expected = expectedAttributeOrder();
    // Two extra names for currentProgram and currentName; every parameter is counted once, parAxis
    // included.
    ASSERT_EQ (expected.size(), numParameters + 2);

    for (int position = 0; position < 32; ++position)
    {
        SCOPED_TRACE (position);
        const auto& element = program (position);
        // Tag names run program0 to program31, matching the position.
        EXPECT_EQ (element.getTagName(), "program" + juce::String (position));
        // The exact count below would catch these too; checking them by name puts them in the
        // failure message.
        EXPECT_FALSE (element.hasAttribute ("uiHeight"));
        EXPECT_FALSE (element.hasAttribute ("disableAlert"));

        // An exact count followed by a name-by-index check fails on any extra, missing or
        // reordered attribute.
        ASSERT_EQ (element.getNumAttributes(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            ASSERT_EQ (element.getAttributeName (i), expected[i]) << "attribute " << i;

        // Every stored value is a normalised float as a parameter holds it, widened and
        // written the way the plug-in writes its own state.
        for (int i = 2; i < element.getNumAttributes(); ++i)
        {
            // Indices from 2 on skip currentProgram and currentName, which are not normalised
            // values.
            const auto text = element.getAttributeValue (i);
            const auto value = (float) text.getDoubleValue();
            EXPECT_TRUE (value >= 0.0f && value <= 1.0f) << expected[i];
            // The text must equal what juce::var prints for the float widened to double, so a
            // value written with digits the float cannot hold fails even when it parses to the
            // same float.
            EXPECT_EQ (juce::var ((double) value).toString(), text) << expected[i];
        }
    }
}


TEST_F (FactoryProgramDocument, EachProgramHasItsNameCountSelectionAxisAndBassCut)
{
    // Ties the table's length to the document's, so the fixed 32 below covers both.
    ASSERT_EQ (document->getNumChildElements(), (int) std::size (factoryProgramTable));

    for (int position = 0; position < 32; ++position)
    {
        const auto& row = factoryProgramTable[position];
        SCOPED_TRACE (row.name);
        const auto& element = program (position);

        EXPECT_EQ (element.getStringAttribute ("currentProgram"), juce::String (position));
        EXPECT_EQ (element.getStringAttribute ("currentName"), row.name);
        // The cast truncates, so the product must land on the whole number or just above it; one a
        // hair below would read as one less.
        EXPECT_EQ ((int) realValue (element, "parPopulation", 60.0f), row.persons);
        EXPECT_EQ ((int) realValue (element, "parPersonSelected", 60.0f), row.selectedPerson);
        // The axis is compared as an exact float, so only 0, 1 or 2 times the range match.
        EXPECT_EQ (realValue (element, "parAxis", 2.0f), (float) row.axis);
        // The switch must be stored as exactly 0 or 1.
        EXPECT_EQ (element.getDoubleAttribute ("parBassCut"), row.bassCut ? 1.0 : 0.0);
        // Compared as text, so every program stores solo off and active on in exactly this form.
        EXPECT_EQ (element.getStringAttribute ("parSolo"), "0.0");
        EXPECT_EQ (element.getStringAttribute ("parActive"), "1.0");
    }
}

TEST_F (FactoryProgramDocument, FirstProgramIsTheReferenceSound)
{
    // Compared as strings, so any change in the digits written, not only in the value, fails.
    const std::pair<const char*, const char*> reference[] = {
        { "parPopulation", "0.8333333134651184" },    { "parPersonSelected", "0.03333333507180214" },
        { "parGlobalWet", "0.46484375" },             { "parGlobalDry", "0.3659547567367554" },
        { "parRandLower", "0.0" },                    { "parRandUpper", "1.0" },
        { "parSolo", "0.0" },                         { "parAllpassSpread", "0.2849999964237213" },
        { "parPitchAll", "0.5" },                     { "parReverbWet", "0.5311110019683838" },
        { "parReverbSize", "0.4466669857501984" },    { "parReverbHighCut", "0.7755560278892517" },
        { "parReverbLowCut", "0.1044439971446991" },  { "parActive", "1.0" },
        { "parBassCut", "0.0" },                      { "parAxis", "0.0" },
        { "P0_parPitchShift", "0.7773972749710083" }, { "P0_parPitchModGain", "0.0" },
        { "P0_parPitchModSpeed", "0.09924300014972687" }, { "P0_parDelayTime", "0.3079850077629089" },
        { "P0_parDelayModGain", "0.1612800061702728" },   { "P0_parDelayModSpeed", "0.1458220034837723" },
        { "P0_parPan", "0.6567567586898804" },        { "P0_parGain", "0.5" },
    };

    const auto& first = program (0);
    for (const auto& [id, value] : reference)
        EXPECT_EQ (first.getStringAttribute (id), value) << id;

    // Persons beyond the count keep stored values of their own, except the last one.
    const auto holdsDefaults = [&first] (int person)
    {
        // A person holds defaults only if every one of its values, narrowed to float, equals the
        // table's default exactly.
        for (const auto& row : personParameters)
            if ((float) first.getDoubleAttribute (personParameterID (person, row.suffix)) != row.defaultValue)
                return false;
        return true;
    };

    // The first program counts 50 persons, yet persons 50 to 58 still carry values of their own,
    // while person 59 holds only defaults.
    for (int person = 50; person < 59; ++person)
        EXPECT_FALSE (holdsDefaults (person)) << "person " << person;
    EXPECT_TRUE (holdsDefaults (59));
}
} // namespace
