#include "HostedPlugin.h"
#include "core/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string_view>

#if JUCE_PLUGINHOST_VST
namespace vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}
#endif

// The built deliverables as a host sees them: loaded from disk through JUCE's own
// VST3 and VST 2 hosting, never by linking the plug-in's code.

namespace
{
using namespace velmora;

constexpr const char* factoryProgramNames[32] = {
    "Many Monks",    "Thronged Hall",  "Stadium Chant",    "Hello Planet!",
    "Alien Ripper",  "Bodiless Robot", "Busted Larynx",    "Choirish",
    "Descender",     "Evil Snake",     "Fat Pack",         "Gated Layer",
    "Ghost Maker",   "Lost in the Wash", "Mental Breakage", "Metal Ear Box",
    "Monster Pan",   "Mouse Delirium", "New species 1",    "New species 2",
    "Ocean Deep",    "Slow Mirror",    "Spin up",          "Up Tilt",
    "Down Fire",     "Pouring",        "Alien Vocal",      "Bearing Down",
    "Slap Happy",    "Complex Reflection", "Bubble Rap",   "Stir",
};

struct ParameterEntry
{
    juce::String id;
    juce::String name;
};

/** The plug-in's parameters in creation order, which is the host's index order. */
std::vector<ParameterEntry> expectedParameters()
{
    std::vector<ParameterEntry> entries;
    for (const auto& row : globalParameters)
        entries.push_back ({ row.id, row.name });
    for (int person = 0; person < maxPersons; ++person)
        for (const auto& row : personParameters)
            entries.push_back ({ personParameterID (person, row.suffix), personPrefix (person) + row.name });
    return entries;
}

/** JUCE's VST3 wrapper publishes a parameter under the hash of its string ID, top bit cleared. */
juce::String vst3ParameterID (const juce::String& id)
{
    return juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu);
}

#if JUCE_PLUGINHOST_VST
/** The VST 2 effect record behind a hosted instance. */
vst2::AEffect* effectOf (juce::AudioPluginInstance& instance)
{
    struct Visitor : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override
        {
            effect = reinterpret_cast<vst2::AEffect*> (client.getAEffectPtr());
        }

        vst2::AEffect* effect = nullptr;
    } visitor;

    instance.getExtensions (visitor);
    return visitor.effect;
}
#endif

/** The plug-in's state block inside what the host stored for an instance, checking the
    wrapping that the format puts around it. The XML is null when the block is not found. */
StateBlock stateBlockInHostState (const juce::MemoryBlock& hostState, juce::AudioPluginInstance& instance, bool vst3)
{
    constexpr size_t bankSize = 160; // a VST 2 bank header, in both formats
    const auto bigEndian = [] (const char* bytes, size_t offset) { return juce::ByteOrder::bigEndianInt (bytes + offset); };
    const auto expectBankHeader = [&] (const char* bank, size_t contentSize)
    {
        EXPECT_EQ (std::memcmp (bank, "CcnK", 4), 0);
        EXPECT_EQ (std::memcmp (bank + 8, "FBCh", 4), 0);
        EXPECT_EQ (bigEndian (bank, 16), juce::ByteOrder::bigEndianInt ("Vlmr"));
        EXPECT_EQ (bigEndian (bank, 156), contentSize);
    };

    if (! vst3)
    {
       #if JUCE_PLUGINHOST_VST
        // VST 2: the host stores a bank ending in the plug-in's chunk, and that chunk is the
        // plug-in's block and nothing else.
        const auto* bytes = static_cast<const char*> (hostState.getData());
        if (hostState.getSize() <= bankSize)
        {
            ADD_FAILURE() << "no bank in the host's state";
            return {};
        }
        expectBankHeader (bytes, hostState.getSize() - bankSize);

        juce::MemoryBlock chunk;
        EXPECT_TRUE (juce::VSTPluginFormat::getChunkData (&instance, chunk, false));
        EXPECT_EQ (chunk, juce::MemoryBlock (bytes + bankSize, hostState.getSize() - bankSize));

        auto block = readStateBlock (bytes + bankSize, hostState.getSize() - bankSize);
        EXPECT_EQ (block.size, hostState.getSize() - bankSize);
        return block;
       #endif
    }

    // VST3: the host keeps the component's state in its own XML; the component writes a
    // header and a bank around the block, then JUCE's private trailer.
    auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock chunk;
    constexpr size_t headerSize = 16;
    if (component == nullptr || ! chunk.fromBase64Encoding (component->getAllSubText()) || chunk.getSize() <= headerSize + bankSize)
    {
        ADD_FAILURE() << "no component state in the host's state";
        return {};
    }

    const auto* bytes = static_cast<const char*> (chunk.getData());
    const auto remaining = chunk.getSize() - headerSize - bankSize;
    EXPECT_EQ (std::memcmp (bytes, "VstW", 4), 0);
    expectBankHeader (bytes + headerSize, remaining);
    EXPECT_EQ (bigEndian (bytes, headerSize + 20), 0x00040103u);

    auto block = readStateBlock (bytes + headerSize + bankSize, remaining);
    constexpr std::string_view trailer ("JUCEPrivateData");
    EXPECT_GT (remaining, block.size + trailer.size());
    EXPECT_EQ (std::memcmp (bytes + chunk.getSize() - trailer.size(), trailer.data(), trailer.size()), 0);
    return block;
}

/** The host's state with the plug-in's own block replaced by one holding the given XML, and
    the bank's sizes around it adjusted. */
juce::MemoryBlock withPluginState (const juce::MemoryBlock& hostState, bool vst3, const juce::XmlElement& xml)
{
    constexpr size_t bankSize = 160;
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);

    const auto rebuildBank = [&] (const char* bank, size_t bankBytes)
    {
        const auto oldBlock = readStateBlock (bank + bankSize, bankBytes - bankSize).size;
        juce::MemoryOutputStream out;
        out.write (bank, bankSize);
        out.write (block.getData(), block.getSize());
        out.write (bank + bankSize + oldBlock, bankBytes - bankSize - oldBlock);

        auto rebuilt = out.getMemoryBlock();
        const auto setBigEndian = [&rebuilt] (size_t offset, size_t value)
        {
            for (size_t b = 0; b < 4; ++b)
                rebuilt[offset + b] = (char) (value >> (24 - 8 * b));
        };
        setBigEndian (4, rebuilt.getSize() - 8);           // the bank's byte count after this field
        setBigEndian (156, rebuilt.getSize() - bankSize);  // its chunk's byte count
        return rebuilt;
    };

    if (! vst3)
        return rebuildBank (static_cast<const char*> (hostState.getData()), hostState.getSize());

    // VST3: the component's state (a 16-byte header, then the bank) inside the host's XML.
    constexpr size_t headerSize = 16;
    auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = hostXml->getChildByName ("IComponent");
    juce::MemoryBlock chunk;
    chunk.fromBase64Encoding (component->getAllSubText());

    auto bank = rebuildBank (static_cast<const char*> (chunk.getData()) + headerSize, chunk.getSize() - headerSize);
    bank.insert (chunk.getData(), headerSize, 0);
    component->deleteAllTextElements();
    component->addTextElement (bank.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*hostXml, result);
    return result;
}

class HostedDeliverable : public ::testing::TestWithParam<Deliverable>
{
protected:
    void SetUp() override
    {
        ASSERT_NE (host.getDescription(), nullptr) << "nothing found at " << GetParam().path;
        plugin = instantiate();
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate()
    {
        juce::String error;
        auto instance = host.createInstance (error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    bool isVst3() const { return juce::String (GetParam().formatName) == "VST3"; }

    /** The plug-in's own state block in what the host would store for an instance now. */
    StateBlock pluginStateOf (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock hostState;
        instance.getStateInformation (hostState);
        return stateBlockInHostState (hostState, instance, isVst3());
    }

    /** A fresh instance given a host's state whose plug-in block was replaced by one of xml. */
    std::unique_ptr<juce::AudioPluginInstance> restoredWith (const juce::MemoryBlock& hostState, const juce::XmlElement& xml)
    {
        const auto edited = withPluginState (hostState, isVst3(), xml);
        auto restored = instantiate();
        if (restored != nullptr)
            restored->setStateInformation (edited.getData(), (int) edited.getSize());
        return restored;
    }

    HostedPlugin host { GetParam() };
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_P (HostedDeliverable, IdentifiesAsTheVelmoraEffectAcceptingMidi)
{
    const auto& description = *host.getDescription();
    EXPECT_EQ (description.name, "Velmora");
    EXPECT_EQ (description.manufacturerName, "Zembrik");
    // JUCE's VST 2 host spells the version code 0x00040103 in four parts.
    EXPECT_EQ (description.version, isVst3() ? "4.1.3" : "4.1.3.0");
    EXPECT_FALSE (description.isInstrument);

    EXPECT_EQ (plugin->getName(), "Velmora");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);

   #if JUCE_PLUGINHOST_VST
    if (! isVst3())
    {
        const auto* effect = effectOf (*plugin);
        ASSERT_NE (effect, nullptr);
        EXPECT_EQ (effect->uniqueID, (vst2::VstInt32) juce::ByteOrder::bigEndianInt ("Vlmr"));
        EXPECT_EQ (effect->version, 0x00040103);
    }
   #endif
}

TEST_P (HostedDeliverable, PublishesTheParameterTableInCreationOrder)
{
    const auto expected = expectedParameters();
    const auto& parameters = plugin->getParameters();
    ASSERT_GE (parameters.size(), numParameters);

    for (int index = 0; index < numParameters; ++index)
    {
        SCOPED_TRACE (expected[(size_t) index].id);
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[index]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getName (64), expected[(size_t) index].name);
        EXPECT_EQ (parameter->getParameterID(), isVst3() ? vst3ParameterID (expected[(size_t) index].id)
                                                         : juce::String (index));
        EXPECT_TRUE (parameter->isAutomatable());
    }

    // What the format layer adds after the plug-in's own parameters. VST 2: nothing (its
    // host asks for bypass by a call). VST3: the bypass parameter, the program-change
    // parameter, then "MIDI CC channel|controller" for 16 channels of 128 controllers,
    // aftertouch and pitch bend (the MIDI-controller emulation).
    if (! isVst3())
    {
        EXPECT_EQ (parameters.size(), numParameters);
        return;
    }

    constexpr int midiControllerParameters = 16 * 130;
    ASSERT_EQ (parameters.size(), numParameters + 2 + midiControllerParameters);
    EXPECT_EQ (plugin->getBypassParameter(), parameters[numParameters]);
    EXPECT_EQ (parameters[numParameters + 1]->getName (64), "Program");
    EXPECT_EQ (parameters[numParameters + 2]->getName (64), "MIDI CC 0|0");
    EXPECT_EQ (parameters.getLast()->getName (64), "MIDI CC 15|129");
}

TEST_P (HostedDeliverable, OffersTheThirtyTwoFactoryProgramsStartingWithProgramZero)
{
    ASSERT_EQ (plugin->getNumPrograms(), 32);
    EXPECT_EQ (plugin->getCurrentProgram(), 0);

    for (int index = 0; index < 32; ++index)
        EXPECT_EQ (plugin->getProgramName (index), factoryProgramNames[index]) << "program " << index;
}

TEST_P (HostedDeliverable, AcceptsMonoAndStereoThroughAndRefusesMonoToStereo)
{
    using Set = juce::AudioChannelSet;
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout result;
        result.inputBuses.add (in);
        result.outputBuses.add (out);
        return result;
    };

    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));

    EXPECT_TRUE (plugin->setBusesLayout (layout (Set::mono(), Set::mono())));
    EXPECT_EQ (plugin->getTotalNumInputChannels(), 1);
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 1);
    EXPECT_TRUE (plugin->setBusesLayout (layout (Set::stereo(), Set::stereo())));
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 2);

    if (isVst3())
    {
        EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
        EXPECT_FALSE (plugin->setBusesLayout (layout (Set::mono(), Set::stereo())));
        return;
    }

   #if JUCE_PLUGINHOST_VST
    // JUCE's VST 2 host only compares channel counts with the pins and never asks the
    // plug-in, so ask it the way VST 2 hosts do: the speaker-arrangement call.
    auto* effect = effectOf (*plugin);
    ASSERT_NE (effect, nullptr);
    const auto arrangement = [] (int channels)
    {
        vst2::VstSpeakerArrangement result {};
        result.type = channels == 1 ? vst2::kSpeakerArrMono : vst2::kSpeakerArrStereo;
        result.numChannels = channels;
        return result;
    };
    const auto accepts = [effect] (vst2::VstSpeakerArrangement in, vst2::VstSpeakerArrangement out)
    {
        return effect->dispatcher (effect, vst2::effSetSpeakerArrangement, 0, (vst2::VstIntPtr) &in, &out, 0.0f) != 0;
    };

    EXPECT_TRUE (accepts (arrangement (1), arrangement (1)));
    EXPECT_TRUE (accepts (arrangement (2), arrangement (2)));
    EXPECT_FALSE (accepts (arrangement (1), arrangement (2)));
    EXPECT_FALSE (accepts (arrangement (2), arrangement (1)));
   #endif
}

TEST_P (HostedDeliverable, ProcessesAStereoBlockIntoFiniteSound)
{
    ASSERT_TRUE (plugin->setBusesLayout ({ { juce::AudioChannelSet::stereo() }, { juce::AudioChannelSet::stereo() } }));
    plugin->prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, 0.5f * std::sin (2.0f * juce::MathConstants<float>::pi * 440.0f * (float) i / 48000.0f));

    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    plugin->releaseResources();

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i))) << "channel " << channel << ", sample " << i;

    EXPECT_GT (buffer.getMagnitude (0, buffer.getNumSamples()), 0.0f);
}

// The format layers pass the tail on: program 0's reverb rings for about 12 s; with "Reverb
// Wet" at 0 the spread's ringing and the delays are left, under a second; with "Output Wet" at
// 0 nothing of the ensemble is heard.
TEST_P (HostedDeliverable, ReportsTheTailOfTheCurrentSettings)
{
    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> silence (2, 512);
    juce::MidiBuffer midi;

    const auto tailAfterSetting = [&] (int index, float value)
    {
        // The engine takes the change with the next block.
        plugin->getParameters()[index]->setValueNotifyingHost (value);
        silence.clear();
        plugin->processBlock (silence, midi);
        return plugin->getTailLengthSeconds();
    };

    const double programZero = plugin->getTailLengthSeconds();
    EXPECT_GT (programZero, 11.0);
    EXPECT_LT (programZero, 14.0);

    const double withoutReverb = tailAfterSetting (10, 0.0f); // "parReverbWet"
    EXPECT_GT (withoutReverb, 0.5);
    EXPECT_LT (withoutReverb, 1.0);

    EXPECT_EQ (tailAfterSetting (2, 0.0f), 0.0); // "parGlobalWet"
}

TEST_P (HostedDeliverable, StateRestoresEveryParameterAndTheProgramIntoAFreshInstance)
{
    constexpr int program = editedProgram;
    const auto edits = loadProgramAndEdit (*plugin);
    const auto& parameters = plugin->getParameters();

    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto saved = stateBlockInHostState (state, *plugin, isVst3());
    ASSERT_NE (saved.xml, nullptr);
    EXPECT_EQ (saved.xml->getIntAttribute ("currentProgram"), program);
    EXPECT_EQ (saved.xml->getStringAttribute ("currentName"), factoryProgramNames[program]);

    const auto expected = expectedParameters();
    for (const auto& edit : edits)
    {
        EXPECT_EQ (parameters[edit.index]->getValue(), edit.value) << "index " << edit.index;
        EXPECT_EQ ((float) saved.xml->getDoubleAttribute (expected[(size_t) edit.index].id), edit.value);
    }

    auto restored = instantiate();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (restored->getCurrentProgram(), program);
    EXPECT_EQ (restored->getProgramName (restored->getCurrentProgram()), factoryProgramNames[program]);

    const auto& restoredParameters = restored->getParameters();
    for (int index = 0; index < numParameters; ++index)
        EXPECT_EQ (restoredParameters[index]->getValue(), (float) saved.xml->getDoubleAttribute (expected[(size_t) index].id))
            << expected[(size_t) index].id;
}

TEST_P (HostedDeliverable, HostStateCarriesThePluginsOwnStateBlock)
{
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto block = stateBlockInHostState (state, *plugin, isVst3());
    ASSERT_NE (block.xml, nullptr);
    EXPECT_EQ (block.xml->getTagName(), "VELMORA_4.0");
    EXPECT_EQ (block.xml->getStringAttribute ("currentName"), "Many Monks");
    ASSERT_EQ (block.xml->getNumAttributes(), 4 + numParameters);
    EXPECT_EQ (block.xml->getAttributeName (4), "parPopulation");
    EXPECT_EQ (block.xml->getAttributeName (4 + numParameters - 1), "P59_parGain");
}

TEST_P (HostedDeliverable, AStateWithAProgramIndexOutsideTheBankKeepsItsValues)
{
    // A program file saved after a declined program change holds -1, a hand-edited one any
    // number. The host must neither be told such an index nor select a program because of it.
    plugin->setCurrentProgram (15);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto saved = stateBlockInHostState (state, *plugin, isVst3());
    ASSERT_NE (saved.xml, nullptr);
    const auto expected = expectedParameters();

    for (int storedProgram : { 32, 40, -1 })
    {
        SCOPED_TRACE (storedProgram);
        auto xml = *saved.xml;
        xml.setAttribute ("currentProgram", storedProgram);
        auto restored = restoredWith (state, xml);
        ASSERT_NE (restored, nullptr);

        // Still program 15's values, not those of the program the index was clamped to, both
        // in the host's view and in the plug-in's own state.
        const auto now = pluginStateOf (*restored);
        ASSERT_NE (now.xml, nullptr);
        EXPECT_EQ (now.xml->getIntAttribute ("currentProgram"), storedProgram);
        EXPECT_EQ (now.xml->getStringAttribute ("currentName"), factoryProgramNames[15]);

        const auto& parameters = restored->getParameters();
        for (int index = 0; index < numParameters; ++index)
        {
            const auto& id = expected[(size_t) index].id;
            ASSERT_EQ (parameters[index]->getValue(), (float) xml.getDoubleAttribute (id)) << id;
            ASSERT_EQ (now.xml->getDoubleAttribute (id), xml.getDoubleAttribute (id)) << id;
        }

        EXPECT_GE (restored->getCurrentProgram(), 0);
        EXPECT_LT (restored->getCurrentProgram(), 32);

        if (isVst3())
        {
            const auto programValue = parameters[numParameters + 1]->getValue();
            EXPECT_GE (programValue, 0.0f);
            EXPECT_LE (programValue, 1.0f);
        }
    }
}

TEST_P (HostedDeliverable, AStateWithAnEmptyNameLoadsLikeAnyOther)
{
    // Saved after the program was renamed to nothing: the state is whole and comes back whole.
    const auto edits = loadProgramAndEdit (*plugin);
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto saved = stateBlockInHostState (state, *plugin, isVst3());
    ASSERT_NE (saved.xml, nullptr);
    auto xml = *saved.xml;
    xml.setAttribute ("currentName", "");

    auto restored = restoredWith (state, xml);
    ASSERT_NE (restored, nullptr);

    const auto& parameters = restored->getParameters();
    for (const auto& edit : edits)
        EXPECT_EQ (parameters[edit.index]->getValue(), edit.value) << "index " << edit.index;

    const auto expected = expectedParameters();
    for (int index = 0; index < numParameters; ++index)
        ASSERT_EQ (parameters[index]->getValue(), (float) xml.getDoubleAttribute (expected[(size_t) index].id))
            << expected[(size_t) index].id;

    EXPECT_EQ (restored->getCurrentProgram(), editedProgram);
    const auto now = pluginStateOf (*restored);
    ASSERT_NE (now.xml, nullptr);
    EXPECT_TRUE (now.xml->hasAttribute ("currentName"));
    EXPECT_EQ (now.xml->getStringAttribute ("currentName"), "");
}

TEST_P (HostedDeliverable, AStateLargerThanAnyProgramIsRefused)
{
    // 17 MB of name makes a state larger than the largest program file that loads (16 MB).
    juce::MemoryBlock state;
    plugin->getStateInformation (state);
    const auto saved = stateBlockInHostState (state, *plugin, isVst3());
    ASSERT_NE (saved.xml, nullptr);
    auto xml = *saved.xml;
    xml.setAttribute ("currentName", juce::String::repeatedString ("x", 17 << 20));
    xml.setAttribute ("P7_parPan", 0.125);

    auto restored = restoredWith (state, xml);
    ASSERT_NE (restored, nullptr);

    const auto now = pluginStateOf (*restored);
    ASSERT_NE (now.xml, nullptr);
    EXPECT_EQ (now.xml->getStringAttribute ("currentName").substring (0, 20), "Many Monks");
    EXPECT_EQ (now.xml->getDoubleAttribute ("P7_parPan"), saved.xml->getDoubleAttribute ("P7_parPan"));
}

std::string deliverableLabel (const ::testing::TestParamInfo<Deliverable>& test)
{
    return test.param.label;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, HostedDeliverable, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
} // namespace
