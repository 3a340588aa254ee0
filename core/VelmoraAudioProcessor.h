#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "core/PresetBank.h"
#include "core/ProgramState.h"
#include "core/PublishedParameters.h"
#include "engine/EnsembleEngine.h"
#include "engine/PersonLanes.h"

/** The plug-in instance: parameters, programs, state and the editor's accessors, around one
    voice engine. Parameter changes on any thread are only published; the audio thread applies
    them to the engine at the start of its next block, so it alone writes the engine. */
class VelmoraAudioProcessor : public juce::AudioProcessor,
                              public juce::AudioProcessorValueTreeState::Listener,
                              public juce::Timer
{
public:
    VelmoraAudioProcessor();
    ~VelmoraAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Velmora"; }
    void prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlockBypassed;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    double getTailLengthSeconds() const override { return engine.publishedTailSeconds(); }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return PresetBank::numPrograms; }
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Any thread: marks the state edited and publishes the value for the audio thread. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback() override;

    //==============================================================================
    // State XML, shared by the host's state block, program files and factory programs. Both
    // leave the state unedited.
    void writeToXml (juce::XmlElement& xml);
    void loadFromXml (const juce::XmlElement* xml);

    /** The current program's name, on any thread: a load or rename on another may replace it. */
    juce::String getCurrentName() const { return programState.getName(); }

    /** The program and state bookkeeping, which the editor reads and writes through its methods. */
    ProgramState& getProgramState() noexcept { return programState; }

    /** The parameters, for the editor's attachments. */
    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return valueTreeState; }

    /** The lock a block holds while it renders; prepareToPlay holds it only to swap memory in. */
    const juce::CriticalSection& getProcessLock() const noexcept { return processLock; }

    /** The editor's timer: the clip level lowered by fall, or 1 again after a new clip. */
    float fadeClipLevel (float fall) noexcept { return engine.fadeClipLevel (fall); }

    // Editor-facing accessors.
    void setPopulation (int count);
    void setPersonSelected (int index);
    int getPopulation();
    int getPersonSelected();
    int getAxis();
    juce::Point<float> getPersonXY (int person);
    void setPersonXY (int person, juce::Point<float> position);
    void randomizePersons (bool allPersons, int which);

private:
    // The tests reach the engine, the audio thread's side and the parameter changes as they
    // arrive through it.
    friend struct ProcessorProbe;

    /** Sees every parameterChanged call first, the constructor's included, when set. */
    static inline void (*parameterChangeObserver) (const juce::String& parameterID, float newValue) = nullptr;

    /** The audio thread's side, at the start of each block and in prepareToPlay (both under
        processLock): the published parameter changes and the reverb clear reach the engine,
        which then publishes its tail for the host. */
    void applyPendingChanges() noexcept;

    // Fields, in the order they are constructed.
    juce::AudioProcessorValueTreeState valueTreeState;
    juce::CriticalSection processLock;
    EnsembleEngine engine;

    // A program selection on the host's thread only asks for the reverb to be cleared, and the
    // audio thread clears it at the start of its next block, after the load has landed.
    std::atomic<bool> reverbClearPending { false };

    // Hosts load states and programs and ask for them on threads of their own while the editor
    // works on the message thread: the bookkeeping and the bank guard themselves.
    ProgramState programState;
    juce::NormalisableRange<float> unitRange { 0.0f, 1.0f, 0.0f, 1.0f };
    juce::NormalisableRange<float> countRange { 0.0f, (float) maxPersons, 0.0f, 1.0f };
    juce::NormalisableRange<float> axisRange { 0.0f, 2.0f, 0.0f, 1.0f };
    std::unique_ptr<PresetBank> presetBank;

    /** What a parameter sets in the engine. */
    enum class Control : std::uint8_t
    {
        none, population, personSelected, wet, dry, solo, spread, pitchAll,
        reverbWet, reverbSize, reverbLowCut, reverbHighCut, active, bassCut,
        pitchShift, pitchModSpeed, pitchModGain, delayTime, delayModSpeed, delayModGain, pan, gain
    };

    struct ParameterTarget
    {
        Control control = Control::none;
        int person = 0;
    };

    static ParameterTarget targetOf (const juce::String& parameterID);

    void createParameters();
    void indexParameters();
    void pushParameterValuesToMapping (bool throughNotification);
    void applyToEngine (ParameterTarget target, float value) noexcept;

    // Each parameter's slot (its place in the parameter list) and what it sets; filled by the
    // constructor before the first change arrives, read-only afterwards.
    std::unordered_map<juce::String, int> parameterSlots;
    ParameterTarget parameterTargets[PublishedParameters::capacity];
    PublishedParameters publishedParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessor)
};
