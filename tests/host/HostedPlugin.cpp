/*
 * Lists the deliverables compiled into this build and wraps one of them as a host sees it:
 * HostedPlugin scans the path with the matching JUCE format, keeps the single description found
 * and creates fresh instances from it on demand. The free helpers serve the state tests:
 * readStateBlock parses the plug-in's "VC2!" block, loadProgramAndEdit brings an instance to a
 * known edited state, and restoreStateWithHeight feeds a minimal state back in through whichever
 * format the instance uses.
 */
#include "HostedPlugin.h"
#include "core/ParameterTable.h"

#include <cstring>

std::vector<Deliverable> builtDeliverables()
{
    return {
        { "VST3", "VST3", VELMORA_VST3_BUNDLE },
       #if JUCE_PLUGINHOST_VST
        { "VST2", "VST", VELMORA_VST2_LIBRARY },
       #endif
    };
}

std::vector<Deliverable> builtDeliverablesIn (const juce::String& formatName)
{
    std::vector<Deliverable> found;
    for (const auto& deliverable : builtDeliverables())
        if (formatName == deliverable.formatName)
            found.push_back (deliverable);
    return found;
}

HostedPlugin::HostedPlugin (const Deliverable& deliverable)
{
    formatManager.addFormat (new juce::VST3PluginFormat());
   #if JUCE_PLUGINHOST_VST
    formatManager.addFormat (new juce::VSTPluginFormat());
   #endif

    // Only the format named by the deliverable scans the path; a scan finding zero or several
    // types leaves description null, so createInstance then fails with a message instead of
    // guessing.
    for (auto* format : formatManager.getFormats())
    {
        if (format->getName() != deliverable.formatName)
            continue;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, deliverable.path);

        if (found.size() == 1)
            description = std::make_unique<juce::PluginDescription> (*found[0]);
    }
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::createInstance (juce::String& error)
{
    if (description == nullptr)
    {
        error = "the scan found no plug-in";
        return nullptr;
    }

    return formatManager.createPluginInstance (*description, 48000.0, 512, error);
}

StateBlock readStateBlock (const char* data, size_t available)
{
    StateBlock block;
    // Nine bytes is the least a block can take: the eight-byte header plus the closing zero of an
    // empty text.
    if (available < 9 || std::memcmp (data, "VC2!", 4) != 0)
        return block;

    const auto textSize = (size_t) juce::ByteOrder::littleEndianInt (data + 4);
    // A block claiming 5 bytes of XML needs 8 + 5 + 1 = 14 bytes available and a zero at offset
    // 13; otherwise size stays 0 and xml stays null.
    if (8 + textSize + 1 > available || data[8 + textSize] != 0)
        return block;

    block.size = 8 + textSize + 1;
    block.xml = juce::parseXML (juce::String::fromUTF8 (data + 8, (int) textSize));
    return block;
}

std::vector<ParameterEdit> loadProgramAndEdit (juce::AudioPluginInstance& plugin)
{
    plugin.prepareToPlay (48000.0, 512);
    plugin.setCurrentProgram (editedProgram);

    // VST3 hands the plug-in's own changes (the program's values) back to the host with the
    // next processed block; until then the edit controller holds the old values and would
    // drop an edit equal to one of them.
    juce::AudioBuffer<float> silence (2, 512);
    silence.clear();
    juce::MidiBuffer midi;
    // This single block carries the program's values back to the host side before any edit is
    // made.
    plugin.processBlock (silence, midi);

    const std::vector<ParameterEdit> edits {
        { 2, 0.25f },                         // "parGlobalWet"
        { 15, 0.0f },                         // "parBassCut", on in this program
        { 16 + 8 * 7 + 6, 0.125f },           // "P7_parPan"
        { velmora::numParameters - 1, 0.75f }, // "P59_parGain"
    };
    // Each edit goes through the host notification path, so the plug-in and the host's view of it
    // both take the value.
    for (const auto& edit : edits)
        plugin.getParameters()[edit.index]->setValueNotifyingHost (edit.value);
    return edits;
}

bool restoreStateWithHeight (juce::AudioPluginInstance& plugin, int uiHeight)
{
    juce::XmlElement state ("VELMORA_4.0");
    state.setAttribute ("uiHeight", uiHeight);
    state.setAttribute ("currentProgram", 0);
    state.setAttribute ("currentName", "Many Monks");
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);

   #if JUCE_PLUGINHOST_VST
    // Anything but VST3 takes the bare block as its chunk.
    if (plugin.getPluginDescription().pluginFormatName != "VST3")
        return juce::VSTPluginFormat::setChunkData (&plugin, block.getData(), (int) block.getSize(), false);
   #endif

    // The VST3 host keeps the component's state in its own XML; the plug-in takes its own
    // block there as readily as the VST 2 compatible wrapping it writes.
    juce::MemoryBlock hostState;
    // Starting from the instance's current host state keeps every other part of the host's XML;
    // only the component's text is replaced with the Base64 of the bare block.
    plugin.getStateInformation (hostState);
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
    if (component == nullptr)
        return false;
    component->deleteAllTextElements();
    component->addTextElement (block.toBase64Encoding());

    juce::MemoryBlock newState;
    juce::AudioProcessor::copyXmlToBinary (*xml, newState);
    plugin.setStateInformation (newState.getData(), (int) newState.getSize());
    return true;
}
