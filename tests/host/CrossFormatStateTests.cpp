#include "HostedPlugin.h"
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cstring>

// One state between the two formats of the same build, as when a host replaces the VST 2
// plug-in with the VST3 module or back. Both store the plug-in's chunk in a VST 2 bank; the
// VST3 component takes a VST 2 bank behind the "VstW" header that hosts put before it.

#if JUCE_PLUGINHOST_VST
namespace
{
using namespace velmora;

constexpr size_t bankHeaderSize = 160;

/** The VST 2 bank in a state stored by one of JUCE's hosts: all of it for VST 2; for VST3, the
    one in the component's state (Base64 in the host's XML), after the "VstW" header. */
juce::MemoryBlock bankInHostState (const juce::MemoryBlock& hostState, bool vst3)
{
    if (! vst3)
        return hostState;

    juce::MemoryBlock component;
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    if (auto* child = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr)
        component.fromBase64Encoding (child->getAllSubText());

    const auto* bytes = static_cast<const char*> (component.getData());
    if (component.getSize() < 8 || std::memcmp (bytes, "VstW", 4) != 0)
        return {};

    const auto bankStart = 8 + (size_t) juce::ByteOrder::bigEndianInt (bytes + 4);
    return bankStart < component.getSize() ? juce::MemoryBlock (bytes + bankStart, component.getSize() - bankStart)
                                           : juce::MemoryBlock();
}

/** The plug-in's chunk in a chunk bank ("FBCh"); empty when there is none. */
juce::MemoryBlock chunkInBank (const juce::MemoryBlock& bank)
{
    const auto* bytes = static_cast<const char*> (bank.getData());
    if (bank.getSize() < bankHeaderSize || std::memcmp (bytes, "CcnK", 4) != 0 || std::memcmp (bytes + 8, "FBCh", 4) != 0)
        return {};

    const auto chunkSize = (size_t) juce::ByteOrder::bigEndianInt (bytes + bankHeaderSize - 4);
    return bankHeaderSize + chunkSize <= bank.getSize() ? juce::MemoryBlock (bytes + bankHeaderSize, chunkSize)
                                                        : juce::MemoryBlock();
}

/** Hands a bank to a VST3 instance as a host replacing the VST 2 plug-in does: the header
    (magic, header size 8, version 1, not bypassed) and the bank, as the component's state. */
void restoreIntoVst3 (juce::AudioPluginInstance& vst3, const juce::MemoryBlock& bank)
{
    juce::MemoryOutputStream component;
    component.write ("VstW", 4);
    for (const int field : { 8, 1, 0 })
        component.writeIntBigEndian (field);
    component.write (bank.getData(), bank.getSize());

    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (component.getMemoryBlock().toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    vst3.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

struct Direction
{
    const char* name;
    const char* fromFormat;
    const char* toFormat;
};

const Deliverable& builtDeliverable (const char* formatName)
{
    static const auto deliverables = builtDeliverables();
    for (const auto& deliverable : deliverables)
        if (juce::String (deliverable.formatName) == formatName)
            return deliverable;
    throw std::logic_error ("no deliverable of this format was built");
}

class CrossFormatState : public ::testing::TestWithParam<Direction>
{
protected:
    static std::unique_ptr<juce::AudioPluginInstance> instantiate (HostedPlugin& host)
    {
        juce::String error;
        auto instance = host.createInstance (error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    HostedPlugin fromHost { builtDeliverable (GetParam().fromFormat) };
    HostedPlugin toHost { builtDeliverable (GetParam().toFormat) };
};

TEST_P (CrossFormatState, CarriesTheProgramAndEveryParameter)
{
    auto from = instantiate (fromHost);
    auto to = instantiate (toHost);
    ASSERT_NE (from, nullptr);
    ASSERT_NE (to, nullptr);

    const auto edits = loadProgramAndEdit (*from);

    juce::MemoryBlock saved;
    from->getStateInformation (saved);
    const bool toVst3 = juce::String (GetParam().toFormat) == "VST3";
    const auto bank = bankInHostState (saved, ! toVst3);
    const auto chunk = chunkInBank (bank);
    const auto block = readStateBlock (static_cast<const char*> (chunk.getData()), chunk.getSize());
    ASSERT_NE (block.xml, nullptr) << "no state block in the saved bank";

    // Into VST3: the bank, as a host replacing the VST 2 plug-in hands it over. Into VST 2: the
    // chunk, as a VST 2 host restores a plug-in's chunk (JUCE's VST 2 host would not read the
    // component's bank whole: it takes only version-1 banks, and the component writes version 2).
    if (toVst3)
        restoreIntoVst3 (*to, bank);
    else
        ASSERT_TRUE (juce::VSTPluginFormat::setChunkData (to.get(), chunk.getData(), (int) chunk.getSize(), false));

    EXPECT_EQ (to->getCurrentProgram(), editedProgram);
    EXPECT_EQ (to->getProgramName (to->getCurrentProgram()), "Metal Ear Box");

    const auto& parameters = to->getParameters();
    for (const auto& edit : edits)
        EXPECT_EQ (parameters[edit.index]->getValue(), edit.value) << "index " << edit.index;

    int index = 0;
    for (const auto& row : globalParameters)
        EXPECT_EQ (parameters[index++]->getValue(), (float) block.xml->getDoubleAttribute (row.id)) << row.id;
    for (int person = 0; person < maxPersons; ++person)
        for (const auto& row : personParameters)
        {
            const auto id = personParameterID (person, row.suffix);
            EXPECT_EQ (parameters[index++]->getValue(), (float) block.xml->getDoubleAttribute (id)) << id;
        }
}

std::string directionName (const ::testing::TestParamInfo<Direction>& test)
{
    return test.param.name;
}

INSTANTIATE_TEST_SUITE_P (BetweenFormats, CrossFormatState,
                          ::testing::Values (Direction { "VST2toVST3", "VST", "VST3" },
                                             Direction { "VST3toVST2", "VST3", "VST" }),
                          directionName);
} // namespace
#endif
