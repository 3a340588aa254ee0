/*
 * Feeds crafted state texts into a processor through two routes: a binary block passed to
 * setStateInformation, and a program file read by readProgramFile and passed to loadFromXml. Each
 * case is built from Source's state, edited or extended, and applied to a fresh target marked
 * edited. Every application runs on a thread with a 256 KiB stack. A refused case must leave the
 * target's whole snapshot equal to the one taken before. An accepted case runs its own
 * expectations against the source. A second test inserts byte sequences into the name through both
 * routes: ill-formed UTF-8 must be refused, and well-formed bytes must survive unchanged.
 */
#include "ProcessorSnapshot.h"
#include "core/StateXmlReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

// State blocks and program files made to hurt. Each is applied on a thread with a small stack,
// as a host's worker thread may have, so parsing that recurses with the input crashes here too.
// A refused one changes nothing at all; an accepted one applies what it holds.

namespace
{
// 256 KiB, passed to juce::Thread as the stack size.
constexpr size_t smallStack = 256 * 1024;

/** Runs a job on a thread with a small stack and waits for it. */
void runOnSmallStack (std::function<void()> job)
{
    struct Worker : juce::Thread
    {
        explicit Worker (std::function<void()> j) : juce::Thread ("small stack", smallStack), work (std::move (j)) {}
        void run() override { work(); }
        std::function<void()> work;
    } worker (std::move (job));

    // These assertions return only from this helper; waiting with -1 has no time limit, so a job
    // capturing the caller's locals by reference finishes before they go away.
    ASSERT_TRUE (worker.startThread());
    ASSERT_TRUE (worker.waitForThreadToExit (-1));
}

/** The instance whose state the cases start from: program 3 with a few values of its own. */
struct Source
{
    std::unique_ptr<VelmoraAudioProcessor> processor = std::make_unique<VelmoraAudioProcessor>();

    // Program 3 plus two changed values and a name, so an applied state can be told from the
    // program it started from.
    Source()
    {
        processor->setCurrentProgram (3);
        setValue (*processor, "P0_parGain", 0.125f);
        setValue (*processor, "parGlobalWet", 0.25f);
        // expectSourceValues and the name test look for this name.
        processor->getProgramState().setName ("Hostile");
    }

    /** The state XML on one line, edited, with attributes added at its end or content inside. */
    juce::String text (const std::function<void (juce::XmlElement&)>& edit = {},
                       const juce::String& extraAttributes = {},
                       const juce::String& content = {}) const
    {
        juce::XmlElement xml ("state");
        // edit runs after writeToXml, so it can overwrite a written attribute in place or append a
        // new one.
        processor->writeToXml (xml);
        if (edit)
            edit (xml);

        // Single line with no header gives one self-closing element; trim removes any trailing
        // line end.
        auto line = xml.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).trim();
        jassert (line.endsWith ("/>"));
        // Dropping "/>" reopens the start tag, so extra attributes come after every written one;
        // the text is then closed empty or around the content.
        line = line.dropLastCharacters (2) + extraAttributes;
        return content.isEmpty() ? line + "/>" : line + ">" + content + "</VELMORA_4.0>";
    }
};

// One crafted text and the outcome it must have.
struct HostileCase
{
    const char* what;
    juce::String text;
    bool refused;
    // Called only for accepted cases; refused ones leave it empty.
    std::function<void (VelmoraAudioProcessor& target, VelmoraAudioProcessor& source)> expectApplied = {};
    int declaredBytes = -1; // a state block's declared text length, when shorter than its text

    /** The text as the parser gets it: cut at the declared length. */
    juce::String declaredText() const
    {
        // fromUTF8 with a byte count keeps only that prefix, so a program file sees the same cut
        // text that a state block's length declares.
        return declaredBytes < 0 ? text : juce::String::fromUTF8 (text.toRawUTF8(), declaredBytes);
    }
};

void expectSourceValues (VelmoraAudioProcessor& target, VelmoraAudioProcessor& source)
{
    // Values must match bit for bit, not only approximately.
    EXPECT_EQ (ProcessorSnapshot::of (target).valueBits, ProcessorSnapshot::of (source).valueBits);
    EXPECT_EQ (target.getCurrentName(), "Hostile");
}

juce::String repeated (const juce::String& piece, int times)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < times; ++i)
        out << piece;
    return out.toString();
}

/** Attributes no state has, each with its own name. */
juce::String unknownAttributes (int count)
{
    juce::MemoryOutputStream out;
    for (int i = 0; i < count; ++i)
        out << " unknown" << i << "=\"0.5\"";
    return out.toString();
}

/** Where the text ends just after the given attribute's value. */
int endOfAttribute (const juce::String& text, const char* name)
{
    // After " name=\"", start + strlen(name) + 3 skips the space, the name, '=' and the opening
    // quote. Example: in ` ab="1"`, the search from 5 finds the quote at 6 and returns 7.
    const auto start = text.indexOf (juce::String (" ") + name + "=\"");
    return text.indexOfChar (start + (int) std::strlen (name) + 3, '"') + 1;
}

std::vector<HostileCase> hostileCases (const Source& source)
{
    // Kept for the two cases that cut the text short.
    const auto valid = source.text();

    // The outcomes set the rules: a state is one element with no children, document type or
    // trailing element; 5,000 unknown attributes are accepted but 200,000 are not; and
    // out-of-range numbers are clamped rather than refused.
    return {
        { "a valid state", source.text(), false, expectSourceValues },
        { "elements nested 4000 deep", source.text ({}, {}, repeated ("<a>", 4000) + repeated ("</a>", 4000)), true },
        { "one child element", source.text ({}, {}, "<child/>"), true },
        { "a document type", "<!DOCTYPE VELMORA_4.0 [<!ENTITY e \"x\">]>" + source.text(), true },
        { "a second element after the state", source.text() + "<VELMORA_4.0 currentName=\"Second\"/>", true },
        { "5,000 unknown attributes", source.text ({}, unknownAttributes (5000)), false, expectSourceValues },
        { "200,000 unknown attributes", source.text ({}, unknownAttributes (200000)), true },
        { "0.7 stored for the switch",
          source.text ([] (juce::XmlElement& xml) { xml.setAttribute ("parBassCut", "0.7"); }), false,
          [] (VelmoraAudioProcessor& target, VelmoraAudioProcessor&) { EXPECT_EQ (valueOf (target, "parBassCut"), 1.0f); } },
        { "values beyond the float range",
          source.text ([] (juce::XmlElement& xml)
          {
              // 1e44 exceeds the largest float, so these values test narrowing as well as the
              // range.
              xml.setAttribute ("P3_parGain", "1e44");
              xml.setAttribute ("P4_parGain", "-1e44");
              xml.setAttribute ("parBassCut", "1e44");
          }), false,
          [] (VelmoraAudioProcessor& target, VelmoraAudioProcessor&)
          {
              // Clamped to each end of the normalised range, and the switch reads any positive
              // value as on.
              EXPECT_EQ (valueOf (target, "P3_parGain"), 1.0f);
              EXPECT_EQ (valueOf (target, "P4_parGain"), 0.0f);
              EXPECT_EQ (valueOf (target, "parBassCut"), 1.0f);
          } },
        { "program index 32", source.text ([] (juce::XmlElement& xml) { xml.setAttribute ("currentProgram", 32); }), false,
          [] (VelmoraAudioProcessor& target, VelmoraAudioProcessor& from)
          {
              expectSourceValues (target, from);
              // The stored program index is kept as written, while getCurrentProgram reports 0 for
              // an index outside the programs.
              EXPECT_EQ (target.getProgramState().getProgram(), 32);
              EXPECT_EQ (target.getCurrentProgram(), 0);
          } },
        { "program index -1", source.text ([] (juce::XmlElement& xml) { xml.setAttribute ("currentProgram", -1); }), false,
          [] (VelmoraAudioProcessor& target, VelmoraAudioProcessor& from)
          {
              expectSourceValues (target, from);
              EXPECT_EQ (target.getProgramState().getProgram(), -1);
              EXPECT_EQ (target.getCurrentProgram(), 0);
          } },
        { "a whole block declaring its text to end after \"P10_parGain\"", valid, true, {}, endOfAttribute (valid, "P10_parGain") },
        { "an element cut off inside its end", valid.dropLastCharacters (1), true },
        // The framework steps over a malformed sequence by its first byte: past the text's end.
        { "malformed UTF-8 at the end", valid.dropLastCharacters (2) + " b=\"" + juce::String::fromUTF8 ("\xfb>", 2), true },
    };
}

// The block is four header bytes, the declared length as a JUCE little-endian int, the text, and a
// zero byte. declaredBytes lets the length claim fewer bytes than follow.
juce::MemoryBlock stateBlock (const juce::String& text, int declaredBytes)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.write ("VC2!", 4);
    out.writeInt (declaredBytes < 0 ? (int) text.getNumBytesAsUTF8() : declaredBytes);
    out << text;
    // The trailing zero is not counted in the declared length.
    out.writeByte (0);
    return block;
}

class HostileStates : public ::testing::Test
{
protected:
    Source source;

    /** Applies each case to a fresh instance through the given route and checks the outcome. */
    void check (const std::function<void (VelmoraAudioProcessor&, const HostileCase&)>& apply)
    {
        for (const auto& hostile : hostileCases (source))
        {
            SCOPED_TRACE (hostile.what);
            auto target = std::make_unique<VelmoraAudioProcessor>();
            // Marking the target edited before the snapshot makes the edited flag part of what a
            // refused case must leave untouched.
            target->getProgramState().markEdited();
            const auto before = ProcessorSnapshot::of (*target);

            // The capture by reference holds because runOnSmallStack waits for the thread to exit.
            runOnSmallStack ([&] { apply (*target, hostile); });

            if (hostile.refused)
                EXPECT_TRUE (ProcessorSnapshot::of (*target) == before);
            else
                hostile.expectApplied (*target, *source.processor);
        }
    }
};

TEST_F (HostileStates, AsStateBlocks)
{
    check ([] (VelmoraAudioProcessor& target, const HostileCase& hostile)
    {
        const auto block = stateBlock (hostile.text, hostile.declaredBytes);
        target.setStateInformation (block.getData(), (int) block.getSize());
    });
}

TEST_F (HostileStates, AsProgramFiles)
{
    // One temporary file, overwritten for each case.
    const juce::TemporaryFile file (".pgm");

    check ([&file] (VelmoraAudioProcessor& target, const HostileCase& hostile)
    {
        // declaredText gives the file the same cut that the state block's declared length gives.
        file.getFile().replaceWithText (hostile.declaredText());
        // get() hands loadFromXml the raw pointer while the unique_ptr keeps the element alive for
        // the call.
        target.loadFromXml (velmora::readProgramFile (file.getFile()).get());
    });
}
} // namespace

namespace
{
struct NameBytes
{
    const char* what;
    const char* bytes;
    bool wellFormed;
};

// Put into the name between "Ho" and "stile". Each ill-formed one is refused as a whole state,
// as other invalid UTF-8 is; each well-formed one at the edge of a range is kept byte for byte.
constexpr NameBytes nameBytes[] {
    { "C0 AF: '/' overlong in two bytes", "\xc0\xaf", false },
    { "C1 BF: U+007F overlong in two bytes", "\xc1\xbf", false },
    { "E0 80 AF: '/' overlong in three bytes", "\xe0\x80\xaf", false },
    { "E0 9F BF: U+07FF overlong in three bytes", "\xe0\x9f\xbf", false },
    { "F0 80 80 AF: '/' overlong in four bytes", "\xf0\x80\x80\xaf", false },
    { "F0 8F BF BF: U+FFFF overlong in four bytes", "\xf0\x8f\xbf\xbf", false },
    { "ED A0 80: the surrogate U+D800", "\xed\xa0\x80", false },
    { "ED BF BF: the surrogate U+DFFF", "\xed\xbf\xbf", false },
    { "ED A0 BD ED B8 80: a surrogate pair", "\xed\xa0\xbd\xed\xb8\x80", false },
    { "F4 90 80 80: U+110000", "\xf4\x90\x80\x80", false },
    { "F5 80 80 80", "\xf5\x80\x80\x80", false },
    { "F8 88 80 80 80: five bytes", "\xf8\x88\x80\x80\x80", false },
    { "80: a continuation alone", "\x80", false },
    { "C3 then a letter: cut short", "\xc3", false },
    { "C3 A9: U+00E9", "\xc3\xa9", true },
    { "DF BF: U+07FF", "\xdf\xbf", true },
    { "E0 A0 80: U+0800", "\xe0\xa0\x80", true },
    { "ED 9F BF: U+D7FF", "\xed\x9f\xbf", true },
    { "EE 80 80: U+E000", "\xee\x80\x80", true },
    { "EF BF BF: U+FFFF", "\xef\xbf\xbf", true },
    { "F0 90 80 80: U+10000", "\xf0\x90\x80\x80", true },
    { "F4 8F BF BF: U+10FFFF", "\xf4\x8f\xbf\xbf", true },
};

TEST_F (HostileStates, IllFormedUtf8InTheNameIsRefused)
{
    // A std::string lets the bytes go in raw, without passing through juce::String's UTF-8
    // handling.
    const auto valid = source.text().toStdString();
    // The insertion point lies inside the name, right after "Ho".
    const auto at = valid.find ("currentName=\"Hostile\"") + std::strlen ("currentName=\"Ho");
    const juce::TemporaryFile file (".pgm");

    for (const auto& name : nameBytes)
    {
        auto text = valid;
        text.insert (at, name.bytes);

        const std::pair<const char*, std::function<void (VelmoraAudioProcessor&)>> routes[] {
            { "state block", [&text] (VelmoraAudioProcessor& target)
              {
                  juce::MemoryOutputStream block;
                  block.write ("VC2!", 4);
                  // The length is the raw byte count, inserted bytes included, so the whole text
                  // is declared.
                  block.writeInt ((int) text.size());
                  block.write (text.data(), text.size());
                  block.writeByte (0);
                  target.setStateInformation (block.getData(), (int) block.getDataSize());
              } },
            { "program file", [&text, &file] (VelmoraAudioProcessor& target)
              {
                  // replaceWithData writes the bytes exactly as they are.
                  file.getFile().replaceWithData (text.data(), text.size());
                  target.loadFromXml (velmora::readProgramFile (file.getFile()).get());
              } },
        };

        for (const auto& [route, apply] : routes)
        {
            SCOPED_TRACE (juce::String (name.what) + " in a " + route);
            // These routes run on the test thread, not on the small stack.
            VelmoraAudioProcessor target;
            target.getProgramState().markEdited();
            const auto before = ProcessorSnapshot::of (target);

            apply (target);

            if (name.wellFormed)
            {
                EXPECT_EQ (ProcessorSnapshot::of (target).valueBits, ProcessorSnapshot::of (*source.processor).valueBits);
                // Compared as std::string, so the name must keep the inserted bytes exactly.
                EXPECT_EQ (target.getCurrentName().toStdString(), std::string ("Ho") + name.bytes + "stile");
            }
            else
            {
                // The whole snapshot must be unchanged, so applying the values while refusing only
                // the name also fails.
                EXPECT_TRUE (ProcessorSnapshot::of (target) == before) << "applied, named " << target.getCurrentName();
            }
        }
    }
}
} // namespace
