#include "HostedPlugin.h"

std::vector<Deliverable> builtDeliverables()
{
    return {
        { "VST3", "VST3", VELMORA_VST3_BUNDLE },
       #if JUCE_PLUGINHOST_VST
        { "VST2", "VST", VELMORA_VST2_LIBRARY },
       #endif
    };
}

HostedPlugin::HostedPlugin (const Deliverable& deliverable)
{
    formatManager.addFormat (new juce::VST3PluginFormat());
   #if JUCE_PLUGINHOST_VST
    formatManager.addFormat (new juce::VSTPluginFormat());
   #endif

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
