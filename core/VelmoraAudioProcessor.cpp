#include "core/VelmoraAudioProcessor.h"

#include "core/MetaParameter.h"
#include "core/ParameterTable.h"
#include "core/StateTag.h"
#include "editor/VelmoraAudioProcessorEditor.h"

VelmoraAudioProcessor::VelmoraAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      valueTreeState (*this, nullptr)
{
    createParameters();
    indexParameters();
    valueTreeState.state = juce::ValueTree (velmora::stateTag);

    // Every default goes through the mapping twice: directly, then through the framework's
    // change notification.
    pushParameterValuesToMapping (false);
    pushParameterValuesToMapping (true);

    presetBank = std::make_unique<PresetBank>();
    programState.setProgram (0);
    loadFromXml (presetBank->copyOfProgram (0).get());

    // No audio thread yet: the engine takes program 0 now, so a new instance holds it at once.
    applyPendingChanges();
}

VelmoraAudioProcessor::~VelmoraAudioProcessor() = default;

void VelmoraAudioProcessor::prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock)
{
    // A host may call this while a block renders on another thread: the buffers the engine
    // replaces and the state it resets belong to that block until it ends. The new buffers are
    // allocated before the lock, which is held only while they are swapped in and the engine
    // is reset; the old ones are freed after it.
    EnsembleEngine::Memory memory (engine, (float) newSampleRate, maximumExpectedSamplesPerBlock);
    const juce::ScopedLock lock (processLock);

    // The latest values first, so that a delay set just before starts at once.
    applyPendingChanges();
    engine.prepare ((float) newSampleRate, memory);
}

void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedLock lock (processLock);
    const juce::ScopedNoDenormals noDenormals;

    applyPendingChanges();

    // Layouts are mono or stereo in and out alike; channels beyond the inputs carry silence in.
    for (int c = getTotalNumInputChannels(); c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, buffer.getNumSamples());

    engine.process (buffer.getArrayOfWritePointers(), juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()),
                    buffer.getNumSamples());
}

void VelmoraAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    // Input and output layouts are equal, so the buffer already holds the input.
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

    for (int person = 0; person < maxPersons; ++person)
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
