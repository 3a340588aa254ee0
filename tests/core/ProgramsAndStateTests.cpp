/*
 * Tests the factory program bank, program selection and renaming, what hosts are told about
 * programs, and loading state from XML, from the host's binary block and from program files. Most
 * tests build a source processor, change it with scramble or renameScrambledProgram, save it by
 * one route and load it into a fresh target. They then compare the two through ProcessorSnapshot.
 * Before a load, targets have their loaded and edited flags put the opposite way, so that the load
 * must set both. The file-size tests pin the 16 MB limit shared by program files and state blocks.
 */
#include "FactoryProgramTable.h"
#include "ProcessorSnapshot.h"
#include "core/StateTag.h"
#include "core/StateXmlReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

// Factory programs, program selection and renaming, the state XML and the host's state block.

namespace
{
/** Puts every parameter and the four state fields at values no factory program has. */
void scramble (VelmoraAudioProcessor& processor, juce::int64 seed)
{
    // A fixed seed gives the same values on every run. Boolean parameters get 1 because a random
    // fraction would not be a meaningful value for them.
    juce::Random random (seed);
    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (parameter->isBoolean() ? 1.0f : random.nextFloat());
    // The name mixes non-ASCII text, quotes and XML-special characters, so a save and load must
    // escape and decode them exactly.
    processor.getProgramState().setWindowHeight (555);
    processor.getProgramState().setProgram (17);
    processor.getProgramState().setName (juce::String::fromUTF8 ("Round \xc3\xa9 \"trip\" <&>"));
    processor.getProgramState().setAlertChoice (1);
}

/** Program 3, scrambled and renamed: what a saved project holds. */
void renameScrambledProgram (VelmoraAudioProcessor& processor, juce::int64 seed, const juce::String& name)
{
    // Program 3 is selected first and restored after scramble set 17, so the rename applies to
    // program 3's bank entry. The index passed to changeProgramName is ignored, as a later test
    // shows.
    processor.setCurrentProgram (3);
    scramble (processor, seed);
    processor.getProgramState().setProgram (3);
    processor.changeProgramName (0, name);
}

/** The target holds all that the source saved, and the flags of a load. */
void expectRestored (VelmoraAudioProcessor& target, VelmoraAudioProcessor& source)
{
    const auto expected = ProcessorSnapshot::of (source);
    const auto actual = ProcessorSnapshot::of (target);
    // ASSERT stops at the first differing parameter instead of reporting hundreds.
    for (int position = 0; position < 496; ++position)
        ASSERT_EQ (actual.valueBits[(size_t) position], expected.valueBits[(size_t) position]) << parameterIDAt (target, position);
    // These fixed values come from scramble and renameScrambledProgram.
    EXPECT_EQ (target.getProgramState().getWindowHeight(), 555);
    EXPECT_EQ (target.getProgramState().getProgram(), 3);
    EXPECT_EQ (target.getCurrentName(), source.getCurrentName());
    EXPECT_EQ (target.getProgramState().getAlertChoice(), 1);
    // A completed load leaves a load to show and the edited flag cleared.
    EXPECT_TRUE (target.getProgramState().hasLoadToShow());
    EXPECT_FALSE (target.getProgramState().isEdited());
}

TEST (FactoryPrograms, EveryProgramLoadsWithItsNameAndSettings)
{
    VelmoraAudioProcessor processor;
    const auto programs = factoryPrograms();

    // Walking down from 31 means the first step already leaves program 0. No step reselects the
    // current index, which would not reload anything.
    for (int index = 31; index >= 0; --index)
    {
        const auto& row = factoryProgramTable[index];
        SCOPED_TRACE (row.name);
        processor.setCurrentProgram (index);

        EXPECT_EQ (processor.getProgramName (index), row.name);
        EXPECT_EQ (processor.getProgramState().getProgram(), index);
        EXPECT_EQ (processor.getCurrentName(), row.name);
        EXPECT_EQ (processor.getPopulation(), row.persons);
        EXPECT_EQ (processor.getPersonSelected(), row.selectedPerson);
        EXPECT_EQ (processor.getAxis(), row.axis);
        // Bass cut is a switch, so its normalised value is exactly 1 or 0.
        EXPECT_EQ (valueOf (processor, "parBassCut"), row.bassCut ? 1.0f : 0.0f);
        EXPECT_EQ (valueOf (processor, "parSolo"), 0.0f);
        EXPECT_EQ (valueOf (processor, "parActive"), 1.0f);

        const auto& stored = *programs->getChildElement (index);
        for (int position = 0; position < 496; ++position)
        {
            const auto id = parameterIDAt (processor, position);
            // The exact comparison shows each stored value reaches its parameter without rounding.
            ASSERT_EQ (valueOf (processor, id), (float) stored.getDoubleAttribute (id)) << id;
        }
    }
}

TEST (FactoryPrograms, NamesOutsideTheBank)
{
    VelmoraAudioProcessor processor;
    EXPECT_EQ (processor.getProgramName (-1), "Many Monks"); // 0 or less finds the first program
    EXPECT_EQ (processor.getProgramName (31), "Stir");
    // Indexes past the bank have no name.
    EXPECT_EQ (processor.getProgramName (32), "");
    EXPECT_EQ (processor.getProgramName (40), "");
}

TEST (ProgramSelection, SameIndexReloadsNothingButClearsTheEditedFlagAndRestartsTheTimer)
{
    VelmoraAudioProcessor processor;
    // A host-style edit sets the edited flag, which the ASSERT confirms before the reselection.
    setValue (processor, "P0_parGain", 0.9f);
    ASSERT_TRUE (processor.getProgramState().isEdited());

    processor.setCurrentProgram (0);

    // The edited value survives, so reselecting the current index loaded nothing.
    EXPECT_EQ (valueOf (processor, "P0_parGain"), 0.9f);
    EXPECT_FALSE (processor.getProgramState().isEdited());
    EXPECT_TRUE (processor.isTimerRunning());
    EXPECT_EQ (processor.getTimerInterval(), 250);
}

TEST (ProgramSelection, MinusOneLoadsProgramZero)
{
    // reference is untouched and holds program 0 from construction.
    VelmoraAudioProcessor processor, reference;
    processor.setCurrentProgram (5);
    processor.setCurrentProgram (-1);

    EXPECT_EQ (processor.getProgramState().getProgram(), 0);
    EXPECT_EQ (processor.getCurrentName(), "Many Monks");
    EXPECT_EQ (ProcessorSnapshot::of (processor).valueBits, ProcessorSnapshot::of (reference).valueBits);
}

TEST (ProgramSelection, AnIndexPastTheBankIsStoredAndLoadsNothing)
{
    VelmoraAudioProcessor processor;
    processor.setCurrentProgram (3);
    const auto before = ProcessorSnapshot::of (processor);

    // 40 is past the 32-program bank.
    processor.setCurrentProgram (40);

    EXPECT_EQ (processor.getProgramState().getProgram(), 40);
    EXPECT_EQ (processor.getCurrentProgram(), 3); // hosts keep the last program of the bank
    EXPECT_EQ (ProcessorSnapshot::of (processor).valueBits, before.valueBits);
    // No load happened, so the name stays that of program 3.
    EXPECT_EQ (processor.getCurrentName(), "Hello Planet!");
    EXPECT_EQ (processor.getProgramName (40), "");
}

TEST (ProgramReporting, HostsAreToldOnlyIndexesOfTheBank)
{
    // What a host hears with each "program changed" notice, as the VST3 wrapper asks it.
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override
        {
            if (details.programChanged)
                reported.push_back (processor->getCurrentProgram());
        }
        std::vector<int> reported;
    } listener;

    VelmoraAudioProcessor processor;
    processor.setCurrentProgram (3);
    processor.addListener (&listener);

    // The element carries only the tag, the program and a name. Parameters absent from a load keep
    // their values, as a later test shows.
    const auto load = [&processor] (int storedProgram)
    {
        juce::XmlElement xml (velmora::stateTag);
        xml.setAttribute ("currentProgram", storedProgram);
        xml.setAttribute ("currentName", "Stored");
        processor.loadFromXml (&xml);
        return processor.getProgramState().getProgram();
    };

    // Traced: 32 is stored and the host hears 3, the last program in the bank; -1 is stored and it
    // hears 3 again; 7 is heard as 7. The direct setProgram (-1) sends no notice. Then 1000 is
    // heard as 7. That gives four notices, {3, 3, 7, 7}.
    EXPECT_EQ (load (32), 32);
    EXPECT_EQ (load (-1), -1);
    EXPECT_EQ (load (7), 7);
    // Setting the index on ProgramState directly is not a load, so no notice is sent, yet
    // getCurrentProgram still answers 7.
    processor.getProgramState().setProgram (-1); // a declined change in the editor
    EXPECT_EQ (processor.getCurrentProgram(), 7);
    EXPECT_EQ (load (1000), 1000);
    processor.removeListener (&listener);

    EXPECT_EQ (listener.reported, (std::vector<int> { 3, 3, 7, 7 }));
}

TEST (ProgramReporting, OnlyLoadsOnTheMessageThreadAreAnnounced)
{
    // A host that selects a program or loads a state from a thread of its own (VST3 on Linux)
    // gets the values with the next block; a "program changed" notice from there made the VST3
    // wrapper ask it to read every value again from an edit controller that still held the old
    // ones, and Ardour sent those back to the processor. The editor's loads run on the message
    // thread and are announced.
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.programChanged)
                ++notices;
        }
        // Atomic because the callback may run on the thread that performs the load.
        std::atomic<int> notices { 0 };
    };

    VelmoraAudioProcessor source;
    source.setCurrentProgram (11);
    juce::MemoryBlock state;
    // The block holds program 11, so both routes must end with the same values.
    source.getStateInformation (state);

    const std::pair<const char*, std::function<void (VelmoraAudioProcessor&)>> loads[] = {
        { "program", [] (VelmoraAudioProcessor& p) { p.setCurrentProgram (11); } },
        { "state", [&state] (VelmoraAudioProcessor& p) { p.setStateInformation (state.getData(), (int) state.getSize()); } },
    };

    // Each route runs once on a thread of its own and once on the test's thread, each time into a
    // new processor and listener.
    for (const auto& [what, load] : loads)
    {
        SCOPED_TRACE (what);
        for (const bool onMessageThread : { false, true })
        {
            VelmoraAudioProcessor processor;
            Listener listener;
            processor.addListener (&listener);
            if (onMessageThread)
                load (processor);
            else
                std::thread ([&] { load (processor); }).join();
            processor.removeListener (&listener);

            EXPECT_EQ (processor.getPopulation(), 10); // "Gated Layer" loaded either way
            EXPECT_EQ (listener.notices, onMessageThread ? 1 : 0) << (onMessageThread ? "on" : "off") << " the message thread";
        }
    }
}

TEST (ProgramRenaming, RenamesTheCurrentProgramNotTheGivenIndex)
{
    VelmoraAudioProcessor processor;
    processor.setCurrentProgram (3);
    // Index 7 is ignored; the current program, 3, is renamed.
    processor.changeProgramName (7, "X");

    EXPECT_EQ (processor.getProgramName (3), "X");
    EXPECT_EQ (processor.getProgramName (7), "Choirish");
    EXPECT_EQ (processor.getCurrentName(), "X");

    // With a current index past the bank only the current name changes.
    processor.setCurrentProgram (40);
    // Past the bank there is no bank entry to rename, so all 32 names are checked unchanged apart
    // from the earlier X.
    processor.changeProgramName (0, "Y");
    EXPECT_EQ (processor.getCurrentName(), "Y");
    for (int index = 0; index < 32; ++index)
        EXPECT_EQ (processor.getProgramName (index), index == 3 ? "X" : factoryProgramTable[index].name);
}

// The block is made of four magic bytes, a four-byte little-endian text length, the text, and a
// terminating zero byte.
TEST (StateBlock, IsMagicLengthTextAndZero)
{
    VelmoraAudioProcessor processor;
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    const auto* bytes = static_cast<const unsigned char*> (block.getData());
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
    // Little-endian assembly. For example, bytes 10 27 00 00 in hex give 0x2710, which is 10000.
    const auto length = (size_t) bytes[4] | (size_t) bytes[5] << 8 | (size_t) bytes[6] << 16 | (size_t) bytes[7] << 24;
    // The total is 8 header bytes, plus the length, plus 1 terminator, so the length excludes the
    // zero.
    ASSERT_EQ (block.getSize(), 8 + length + 1);
    EXPECT_EQ (bytes[8 + length], 0);
    // A non-zero last text byte confirms the zero is not counted twice.
    EXPECT_NE (bytes[8 + length - 1], 0);

    const auto text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) length);
    // The text is a single line with no CR or LF.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "VELMORA_4.0");
    // 500 attributes are the 4 state fields followed by the 496 parameters, in creation order.
    ASSERT_EQ (xml->getNumAttributes(), 500);
    const char* fields[] { "uiHeight", "currentProgram", "currentName", "disableAlert" };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (xml->getAttributeName (i), fields[i]);
    for (int position = 0; position < 496; ++position)
        EXPECT_EQ (xml->getAttributeName (4 + position), parameterIDAt (processor, position));
}

TEST (StateBlock, RoundTripsIntoAFreshInstanceBitForBit)
{
    VelmoraAudioProcessor source;
    renameScrambledProgram (source, 7, "Renamed");
    juce::MemoryBlock block;
    source.getStateInformation (block);
    // After saving, the source reports no edit.
    EXPECT_FALSE (source.getProgramState().isEdited());

    VelmoraAudioProcessor target;
    // The flags are set opposite to what a load leaves, so the load must change both.
    target.getProgramState().takeStateLoaded();
    target.getProgramState().markEdited();
    target.setStateInformation (block.getData(), (int) block.getSize());

    expectRestored (target, source);
    EXPECT_EQ (target.getCurrentName(), "Renamed");

    // The rename lived in the first instance's bank only.
    EXPECT_EQ (target.getProgramName (3), "Hello Planet!");
}

TEST (StateXml, AnEmptyNameLoadsLikeAnyOther)
{
    // A program renamed to nothing, then saved with the project and as a program file: both hold
    // the whole state, and bring it back whole, the empty name with it.
    VelmoraAudioProcessor source;
    renameScrambledProgram (source, 5, "");
    juce::MemoryBlock block;
    source.getStateInformation (block);
    juce::XmlElement xml ("save");
    source.writeToXml (xml);
    // The ".pgm" suffix makes the temporary file look like a program file.
    const juce::TemporaryFile file (".pgm");
    ASSERT_TRUE (xml.writeTo (file.getFile()));

    const std::pair<const char*, std::function<void (VelmoraAudioProcessor&)>> routes[] {
        { "state block", [&block] (VelmoraAudioProcessor& target) { target.setStateInformation (block.getData(), (int) block.getSize()); } },
        { "program file", [&file] (VelmoraAudioProcessor& target) { target.loadFromXml (velmora::readProgramFile (file.getFile()).get()); } },
    };

    for (const auto& [route, apply] : routes)
    {
        SCOPED_TRACE (route);
        VelmoraAudioProcessor target;
        target.getProgramState().takeStateLoaded();
        target.getProgramState().markEdited();

        apply (target);

        expectRestored (target, source);
        EXPECT_EQ (target.getCurrentName(), "");
    }
}

TEST (StateXml, AbsentParametersAndAlertChoiceKeepTheirValuesWhileHeightProgramAndNameReset)
{
    VelmoraAudioProcessor processor;
    // Both values differ from the construction state, so it is visible whether the load keeps or
    // resets each one.
    processor.getProgramState().setAlertChoice (1);
    processor.getProgramState().setWindowHeight (640);
    const auto before = ProcessorSnapshot::of (processor);

    // Any tag is read; only two parameters are given.
    juce::XmlElement partial ("program7");
    partial.setAttribute ("currentName", "Partial");
    partial.setAttribute ("P4_parPan", 0.25);
    partial.setAttribute ("parGlobalWet", 0.75);
    processor.loadFromXml (&partial);

    // Height and program fall back to 0 when absent, the name is taken from the element, and the
    // alert choice is kept.
    EXPECT_EQ (processor.getProgramState().getWindowHeight(), 0);
    EXPECT_EQ (processor.getProgramState().getProgram(), 0);
    EXPECT_EQ (processor.getCurrentName(), "Partial");
    EXPECT_EQ (processor.getProgramState().getAlertChoice(), 1);

    const auto after = ProcessorSnapshot::of (processor);
    // Every parameter other than the two given is compared bitwise with its value before the load.
    for (int position = 0; position < 496; ++position)
    {
        const auto id = parameterIDAt (processor, position);
        if (id == "P4_parPan")
            EXPECT_EQ (valueOf (processor, id), 0.25f);
        else if (id == "parGlobalWet")
            EXPECT_EQ (valueOf (processor, id), 0.75f);
        else
            EXPECT_EQ (after.valueBits[(size_t) position], before.valueBits[(size_t) position]) << id;
    }

    // A factory program never touches the don't-ask-again choice.
    processor.setCurrentProgram (4);
    EXPECT_EQ (processor.getProgramState().getAlertChoice(), 1);
}

TEST (StateXml, ValuesThatAreNotFiniteNumbersLeaveTheirParameter)
{
    VelmoraAudioProcessor processor;
    const char* junk[] { "nan", "NaN", "inf", "-inf", "1e999", "abc", "", "   ", "0.5abc", "--1" };

    for (const char* text : junk)
    {
        SCOPED_TRACE (text);
        // The value is read again in each iteration, so each junk value is checked against
        // whatever the last load left.
        const auto before = valueOf (processor, "P2_parDelayTime");
        juce::XmlElement xml (velmora::stateTag);
        xml.setAttribute ("currentName", "Junk");
        xml.setAttribute ("P2_parDelayTime", text);
        // A valid value with surrounding blanks is applied, which shows the load ran while the
        // junk value was skipped.
        xml.setAttribute ("P2_parGain", " 0.375 ");
        processor.loadFromXml (&xml);

        EXPECT_EQ (ProcessorSnapshot::bitsOf (valueOf (processor, "P2_parDelayTime")), ProcessorSnapshot::bitsOf (before));
        EXPECT_EQ (valueOf (processor, "P2_parGain"), 0.375f);
        // Resetting gain means the next iteration's load must write 0.375 again for its check to
        // pass.
        setValue (processor, "P2_parGain", 0.5f);
    }
}

TEST (StateXml, NothingOrNoAttributesChangesNothing)
{
    VelmoraAudioProcessor processor;
    // Non-default flags let the equality checks catch a load that wrongly resets them.
    processor.getProgramState().takeStateLoaded();
    processor.getProgramState().markEdited();
    const auto before = ProcessorSnapshot::of (processor);

    processor.loadFromXml (nullptr);
    EXPECT_TRUE (ProcessorSnapshot::of (processor) == before);

    juce::XmlElement empty (velmora::stateTag);
    processor.loadFromXml (&empty);
    EXPECT_TRUE (ProcessorSnapshot::of (processor) == before);

    juce::MemoryBlock block;
    // copyXmlToBinary wraps the empty element in the framework's own binary format, testing the
    // host route as well.
    juce::AudioProcessor::copyXmlToBinary (empty, block);
    processor.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_TRUE (ProcessorSnapshot::of (processor) == before);
}

TEST (ProgramFiles, ASavedFileLoadsBackAndUnreadableOnesChangeNothing)
{
    // The temporary path is made into a directory that holds the test's files.
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto saved = folder.getFile().getChildFile ("saved.pgm");

    VelmoraAudioProcessor source;
    source.setCurrentProgram (3);
    scramble (source, 11);
    juce::XmlElement xml ("save");
    source.writeToXml (xml);
    ASSERT_TRUE (xml.writeTo (saved)); // the text format of program files: declaration, CRLF, wrapped lines

    VelmoraAudioProcessor target;
    target.loadFromXml (velmora::readProgramFile (saved).get());
    EXPECT_EQ (ProcessorSnapshot::of (target).valueBits, ProcessorSnapshot::of (source).valueBits);
    EXPECT_EQ (target.getProgramState().getWindowHeight(), 555);
    EXPECT_EQ (target.getCurrentName(), source.getCurrentName());
    EXPECT_EQ (target.getProgramState().getAlertChoice(), 1);

    const auto writeFile = [&] (const char* name, const char* text)
    {
        const auto file = folder.getFile().getChildFile (name);
        file.replaceWithText (text);
        return file;
    };
    // The unreadable cases are a missing file, a directory, an empty file, text that is not XML,
    // and a declared state element with no attributes.
    const juce::File unreadable[] {
        folder.getFile().getChildFile ("missing.pgm"),
        folder.getFile(),
        writeFile ("empty.pgm", ""),
        writeFile ("text.pgm", "not XML at all"),
        writeFile ("bare.pgm", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<VELMORA_4.0/>\r\n"),
    };

    target.getProgramState().markEdited();
    // Flags opposite to a load's, so any load that took effect would change the snapshot.
    target.getProgramState().takeStateLoaded();
    const auto before = ProcessorSnapshot::of (target);
    for (const auto& file : unreadable)
    {
        // Whatever readProgramFile returns for these files, loading it leaves the target
        // unchanged.
        target.loadFromXml (velmora::readProgramFile (file).get());
        EXPECT_TRUE (ProcessorSnapshot::of (target) == before) << file.getFullPathName();
    }
}
} // namespace

namespace
{
TEST (ProgramFiles, AFileLargerThanAnyProgramIsNotRead)
{
    VelmoraAudioProcessor source;
    source.setCurrentProgram (6);
    juce::XmlElement xml ("save");
    source.writeToXml (xml);
    const auto text = xml.toString();
    const juce::TemporaryFile file (".pgm");

    // A program followed by blank space up to 16 MB is read, one byte more is not.
    for (const auto& [bytes, read] : { std::pair { 16 << 20, true }, std::pair { (16 << 20) + 1, false } })
    {
        file.getFile().replaceWithText (text);
        // A FileOutputStream on an existing file appends, so the spaces follow the program text
        // and pad the file to exactly the given size.
        juce::FileOutputStream (file.getFile()).writeRepeatedByte (' ', (size_t) bytes - text.getNumBytesAsUTF8());
        ASSERT_EQ (file.getFile().getSize(), bytes);
        EXPECT_EQ (velmora::readProgramFile (file.getFile()) != nullptr, read) << bytes << " bytes";
    }

    // Nor is a file of gigabytes read into memory (a sparse one here, written in no time).
    file.getFile().replaceWithText (text);
    // ull keeps the shift out of int range: 6ull << 30 is 6442450944 bytes.
    std::filesystem::resize_file (file.getFile().getFullPathName().toStdString(), 6ull << 30);
    EXPECT_EQ (velmora::readProgramFile (file.getFile()), nullptr);
}

} // namespace

namespace
{
TEST (ProgramFiles, TextWithAByteOrderMarkIsRead)
{
    // As the framework reads a text file: a UTF-8 mark is skipped, a UTF-16 one names the encoding.
    VelmoraAudioProcessor source;
    source.setCurrentProgram (3);
    scramble (source, 13);
    juce::XmlElement xml ("save");
    source.writeToXml (xml);
    const juce::TemporaryFile file (".pgm");

    for (const bool utf16 : { false, true })
    {
        SCOPED_TRACE (utf16 ? "UTF-16" : "UTF-8");
        // The two trailing true arguments write UTF-16 with a byte order mark. The UTF-8 case
        // prepends its mark bytes by hand.
        const auto written = utf16 ? file.getFile().replaceWithText (xml.toString(), true, true)
                                   : file.getFile().replaceWithText (juce::String::fromUTF8 ("\xef\xbb\xbf") + xml.toString());
        ASSERT_TRUE (written);
        VelmoraAudioProcessor target;
        target.loadFromXml (velmora::readProgramFile (file.getFile()).get());
        EXPECT_EQ (ProcessorSnapshot::of (target).valueBits, ProcessorSnapshot::of (source).valueBits);
        EXPECT_EQ (target.getCurrentName(), source.getCurrentName());
    }
}

TEST (StateBlock, ABlockLargerThanAnyProgramIsRefused)
{
    VelmoraAudioProcessor source;
    source.setCurrentProgram (6);
    juce::XmlElement xml (velmora::stateTag);
    source.writeToXml (xml);
    // Single-line, with no header and trimmed, the text ends in "/>", so padding can go inside the
    // element just before it.
    const auto text = xml.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).trim();
    ASSERT_TRUE (text.endsWith ("/>"));

    // The limit of program files: a state whose text, blank space added inside its element,
    // takes 16 MB applies; one byte more is refused.
    for (const auto& [bytes, applied] : { std::pair { 16 << 20, true }, std::pair { (16 << 20) + 1, false } })
    {
        juce::MemoryBlock block;
        {
            // The stream writes into block, and its scope closes before the size check so the
            // block holds exactly what was written.
            juce::MemoryOutputStream out (block, false);
            out.write ("VC2!", 4);
            // writeInt stores the length as four little-endian bytes, matching the header read in
            // IsMagicLengthTextAndZero.
            out.writeInt (bytes);
            out << text.dropLastCharacters (2);
            // The padding is bytes minus the text size, so the text between header and terminator
            // is exactly bytes long. The block totals 4 + 4 + bytes + 1 = bytes + 9.
            out.writeRepeatedByte (' ', (size_t) bytes - text.getNumBytesAsUTF8());
            out << "/>";
            out.writeByte (0);
        }
        ASSERT_EQ (block.getSize(), (size_t) bytes + 9);

        VelmoraAudioProcessor target;
        target.setStateInformation (block.getData(), (int) block.getSize());
        // An applied block brings program 6's name and bass cut. A refused one leaves the
        // construction state of program 0.
        EXPECT_EQ (target.getCurrentName(), applied ? "Busted Larynx" : "Many Monks") << bytes << " bytes";
        EXPECT_EQ (valueOf (target, "parBassCut"), applied ? 1.0f : 0.0f) << bytes << " bytes";
    }
}
} // namespace
