#include "ProcessorSnapshot.h"
#include "core/StateTag.h"
#include "core/StateXmlReader.h"

#include <gtest/gtest.h>

#include <cmath>

// State blocks and program files come from outside: damaged or hostile ones must neither crash
// the instance nor leave non-numbers in its parameters, and a block that does not decode, or is
// shorter than the text it declares, must change nothing at all.

namespace
{
/** Whether a block holds a state that applies: one the reader accepts, with attributes. The
    framework's own decoder is not asked: on malformed UTF-8 at the end of the text its parser
    reads past the end. */
bool decodes (const juce::MemoryBlock& block)
{
    const auto xml = velmora::readStateBlock (block.getData(), (int) block.getSize());
    return xml != nullptr && xml->getNumAttributes() > 0;
}

/** Every float parameter inside its range, the toggle at a finite value. */
void expectSaneValues (VelmoraAudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();
        ASSERT_TRUE (std::isfinite (value)) << parameter->getName (64);
        if (! parameter->isBoolean())
        {
            ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << parameter->getName (64) << " " << value;
        }
    }
}

class StateFuzz : public ::testing::Test
{
protected:
    juce::Random random { 0x5eed };
    VelmoraAudioProcessor source, target;
    juce::MemoryBlock valid = makeValidBlock (source);

    static juce::MemoryBlock makeValidBlock (VelmoraAudioProcessor& processor)
    {
        juce::Random values (42);
        for (auto* parameter : processor.getParameters())
            if (! parameter->isBoolean())
                parameter->setValueNotifyingHost (values.nextFloat());
        processor.getProgramState().setWindowHeight (480);
        processor.getProgramState().setName ("Fuzz source");
        processor.getProgramState().setAlertChoice (1);
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    /** Applies a block; one that does not decode must leave everything as it was. */
    void apply (const juce::MemoryBlock& block)
    {
        const auto before = ProcessorSnapshot::of (target);
        target.setStateInformation (block.getData(), (int) block.getSize());

        if (! decodes (block))
        {
            ASSERT_TRUE (ProcessorSnapshot::of (target) == before) << "block of " << block.getSize() << " bytes";
        }

        expectSaneValues (target);
    }
};

TEST_F (StateFuzz, TruncatedBlocksChangeNothing)
{
    // The parser alone would accept a block cut just after an attribute, as a partial state.
    std::vector<size_t> lengths;
    for (size_t length = 0; length < 400; ++length)
        lengths.push_back (length);
    for (int i = 0; i < 600; ++i)
        lengths.push_back ((size_t) random.nextInt ((int) valid.getSize() - 1));

    const auto before = ProcessorSnapshot::of (target);
    for (auto length : lengths)
    {
        target.setStateInformation (valid.getData(), (int) length);
        ASSERT_TRUE (ProcessorSnapshot::of (target) == before) << "cut at " << length << " of " << valid.getSize();
    }

    // Only the closing zero missing: the whole text is there, so the state applies.
    target.setStateInformation (valid.getData(), (int) valid.getSize() - 1);
    EXPECT_EQ (ProcessorSnapshot::of (target).valueBits, ProcessorSnapshot::of (source).valueBits);
    EXPECT_EQ (target.getCurrentName(), "Fuzz source");
}

TEST_F (StateFuzz, BlocksWithFlippedBytes)
{
    for (int i = 0; i < 1500; ++i)
    {
        auto block = valid;
        auto* bytes = static_cast<juce::uint8*> (block.getData());
        const int flips = 1 + random.nextInt (4);
        for (int f = 0; f < flips; ++f)
        {
            // Half of the flips hit the header, where the length and magic live.
            const int at = random.nextBool() ? random.nextInt (8) : random.nextInt ((int) block.getSize());
            bytes[at] = (juce::uint8) (bytes[at] ^ (1 + random.nextInt (255)));
        }

        apply (block);
        if (HasFatalFailure())
            return;
    }
}

TEST_F (StateFuzz, RandomBlocks)
{
    for (int i = 0; i < 800; ++i)
    {
        juce::MemoryBlock block ((size_t) random.nextInt (600));
        random.fillBitsRandomly (block.getData(), block.getSize());

        // Most get a valid header, so the text reaches the parser.
        if (block.getSize() >= 8 && i % 4 != 0)
        {
            auto* bytes = static_cast<juce::uint8*> (block.getData());
            std::memcpy (bytes, "VC2!", 4);
            const auto length = (juce::uint32) random.nextInt ((int) block.getSize() * 2);
            for (int b = 0; b < 4; ++b)
                bytes[4 + b] = (juce::uint8) (length >> (8 * b));
            if (i % 3 == 0)
                std::memcpy (bytes + 8, "<A b=\"", (size_t) juce::jmin (6, (int) block.getSize() - 8));
        }

        apply (block);
        if (HasFatalFailure())
            return;
    }
}

TEST_F (StateFuzz, ProgramDocumentsWithRandomAttributesAndGarbage)
{
    const juce::String garbage[] { "nan", "-nan", "inf", "-inf", "1e400", "-1e400", "abc", "", " ", "0x1p-3", "1,5",
                                   "-0.5", "2.0", "0.25", " 0.75 ", "1e-45", "99999999999", "-0", "0.5abc",
                                   juce::String::fromUTF8 ("\xe2\x80\x93" "1"), "&amp;", "1e", "." };
    const char* fieldNames[] { "uiHeight", "currentProgram", "currentName", "disableAlert", "unknownThing" };

    for (int i = 0; i < 1000; ++i)
    {
        juce::XmlElement xml (random.nextBool() ? juce::String (velmora::stateTag) : "program" + juce::String (random.nextInt (40)));
        std::vector<bool> given (496, false);

        const auto pickValue = [&]() -> juce::String
        {
            switch (random.nextInt (3))
            {
                case 0:  return garbage[random.nextInt ((int) std::size (garbage))];
                case 1:  return juce::String (random.nextDouble() * 3.0 - 1.0, 17);
                default:
                {
                    juce::String text;
                    for (int c = random.nextInt (8); --c >= 0;)
                        text += (juce::juce_wchar) (1 + random.nextInt (0x2fff));
                    return text;
                }
            }
        };

        for (const juce::String field : fieldNames)
            if (random.nextInt (3) != 0)
                xml.setAttribute (field, field == "currentName" && random.nextBool() ? juce::String ("Fuzz") : pickValue());

        const double share = random.nextDouble();
        for (int position = 0; position < 496; ++position)
            if (random.nextDouble() < share)
            {
                xml.setAttribute (parameterIDAt (target, position), pickValue());
                given[(size_t) position] = true;
            }

        const auto before = ProcessorSnapshot::of (target);
        target.loadFromXml (&xml);
        const auto after = ProcessorSnapshot::of (target);

        // With a name or without, parameters not given are left alone.
        const bool applies = xml.getNumAttributes() > 0;
        for (int position = 0; position < 496; ++position)
        {
            if (! applies || ! given[(size_t) position])
            {
                ASSERT_EQ (after.valueBits[(size_t) position], before.valueBits[(size_t) position])
                    << "case " << i << " " << parameterIDAt (target, position);
            }
        }

        expectSaneValues (target);
        if (HasFatalFailure())
            return;
    }
}
} // namespace
