#include "core/VelmoraAudioProcessor.h"

#include "core/MetaParameter.h"
#include "core/ParameterTable.h"
#include "editor/VelmoraAudioProcessorEditor.h"

#include <cstdlib>
#include <new>

VelmoraAudioProcessor::VelmoraAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      valueTreeState (*this, nullptr)
{
    reverb = std::make_unique<ReverbNetwork>();

    createParameters();
    valueTreeState.state = juce::ValueTree ("VELMORA_4.0");

    // First pass: every default straight into the mapping, so every engine field is set.
    pushParameterValuesToMapping (false);

    historyMemory = static_cast<float*> (std::calloc (4 * ((size_t) minimumHistorySize + 1), sizeof (float)));

    if (historyMemory == nullptr)
        throw std::bad_alloc();

    historyCapacity = minimumHistorySize;
    sizeHistoryFor (sampleRate);

    dryBufferSize = initialDryBufferSize;
    for (auto*& block : dryBuffers)
        block = static_cast<float*> (std::calloc ((size_t) dryBufferSize, sizeof (float)));

    activeFade = 1.0f;
    activeStep = 0.0f;

    // Second pass: the same values through the framework's change notification.
    pushParameterValuesToMapping (true);

    presetBank = std::make_unique<PresetBank>();
    currentProgram = 0;
    loadFromXml (presetBank->getProgram (0));
}

VelmoraAudioProcessor::~VelmoraAudioProcessor()
{
    for (auto*& block : dryBuffers)
    {
        std::free (block);
        block = nullptr;
    }

    std::free (historyMemory);
}

void VelmoraAudioProcessor::createParameters()
{
    using namespace velmora;

    for (const auto& row : globalParameters)
    {
        const juce::ParameterID id { row.id, 1 };

        if (row.range == ParameterRange::toggle)
        {
            valueTreeState.createAndAddParameter (makeBoolParameter (id, row.name, row.defaultValue != 0.0f));
            continue;
        }

        const auto& range = row.range == ParameterRange::count ? countRange
                          : row.range == ParameterRange::axis  ? axisRange
                                                                : unitRange;
        valueTreeState.createAndAddParameter (makeFloatParameter (id, row.name, range, row.defaultValue));
    }

    for (int person = 0; person < velmora::numPersons; ++person)
    {
        const auto prefix = personPrefix (person);

        for (const auto& row : personParameters)
            valueTreeState.createAndAddParameter (makeFloatParameterNamed ({ prefix + row.suffix, 1 },
                                                                           prefix + row.name,
                                                                           unitRange,
                                                                           row.defaultValue));
    }
}

void VelmoraAudioProcessor::pushParameterValuesToMapping (bool throughNotification)
{
    for (auto* parameter : getParameters())
    {
        auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);

        if (withID == nullptr)
            continue;

        const auto& id = withID->paramID;
        valueTreeState.addParameterListener (id, this);
        auto* ranged = valueTreeState.getParameter (id);

        if (throughNotification)
            ranged->sendValueChangedMessageToListeners (ranged->getValue());
        else
            parameterChanged (id, valueTreeState.getParameterRange (id).convertFrom0to1 (ranged->getValue()));
    }
}

bool VelmoraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessorEditor* VelmoraAudioProcessor::createEditor()
{
    return new VelmoraAudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelmoraAudioProcessor();
}
