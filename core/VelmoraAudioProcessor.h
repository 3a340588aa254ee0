#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

#include "core/PresetBank.h"
#include "engine/AllpassDelay.h"
#include "engine/BassCutFilter.h"
#include "engine/ChaosRandom.h"
#include "engine/HilbertSplitter.h"
#include "engine/PersonState.h"
#include "engine/ReverbNetwork.h"

/** The plug-in instance: parameters, programs, state and the whole voice engine. */
class VelmoraAudioProcessor : public juce::AudioProcessor,
                              public juce::AudioProcessorValueTreeState::Listener,
                              public juce::Timer
{
public:
    static constexpr int numPersons = 60;
    static constexpr int historySize = 32768; // ring entries; one guard entry follows
    static constexpr int historyMask = historySize - 1;
    static constexpr int initialDryBufferSize = 2048;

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
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 32; }
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback() override;

    /** Test seam: when set, sees every parameterChanged call first, the constructor's included. */
    static inline void (*parameterChangeObserver) (const juce::String& parameterID, float newValue) = nullptr;

    //==============================================================================
    // State XML, shared by the host's state block, program files and factory programs.
    void writeToXml (juce::XmlElement& xml);
    void loadFromXml (const juce::XmlElement* xml);

    // Editor-facing accessors.
    void setPopulation (int count);
    void setPersonSelected (int index);
    int getPopulation();
    int getPersonSelected();
    int getAxis();
    void getAxisParameterNames (juce::String& xName, juce::String& yName);
    juce::Point<float> getPersonXY (int person);
    void setPersonXY (int person, juce::Point<float> position);
    void randomizePersons (bool allPersons, int which);

    // Engine.
    void resetEngine();
    void renderPersons (float* const* inputs, float* const* outputs, int numInputs, int numOutputs, int numSamples);
    void updateAllpassSpread (float spread);

    //==============================================================================
    // Fields, in the order they are constructed.
    juce::AudioProcessorValueTreeState valueTreeState;
    juce::CriticalSection processLock;
    float sampleRate = 44100.0f;
    int currentProgram = -1;
    bool stateLoaded = false;
    juce::NormalisableRange<float> unitRange { 0.0f, 1.0f, 0.0f, 1.0f };
    juce::NormalisableRange<float> countRange { 0.0f, 60.0f, 0.0f, 1.0f };
    juce::NormalisableRange<float> axisRange { 0.0f, 2.0f, 0.0f, 1.0f };
    std::unique_ptr<PresetBank> presetBank;
    BassCutFilter bassCutFilters[2];
    int disableAlert = 0;
    int population = 0;
    int personSelected = 0;
    float wetGain = 0.0f;
    float dryGain = 0.0f;
    int solo = 0;
    float allpassSpread = 0.0f;
    float pitchAllCoef = 0.0f;
    PersonState persons[numPersons];
    AllpassDelay allpassBanks[2][8];
    ChaosRandom spreadRandomState;
    HilbertSplitter splitters[2];
    juce::String currentName;
    float activeFade = 1.0f;
    float activeStep = 0.0f;
    float clipLevel = 0.0f;
    int writeIndex = 0;
    float historyA[2][historySize + 1];
    float historyB[2][historySize + 1];
    std::unique_ptr<ReverbNetwork> reverb;
    int dryBufferSize = 0;
    float* dryBuffers[2] = { nullptr, nullptr };
    bool editedFlag = false;
    int uiHeight = 0;

    // Added: the last current program that is an index of the bank, what hosts are told while
    // currentProgram holds -1 (a declined change in the editor) or any number from a state.
    int lastProgramInBank = 0;

    // Added to the engine: a program selection on the host's thread only asks for the reverb
    // to be cleared, and the audio thread clears it at the start of its next block, so the
    // clear never lands inside a block.
    std::atomic<bool> reverbClearPending { false };

    // Added to the engine: the spread and splitter run a stretch of samples ahead of the
    // persons; these hold that stretch (fixed size, so the audio thread never allocates).
    static constexpr int stretchSize = 256;
    float stretchInput[2][stretchSize] {};
    float stretchSplitA[2][stretchSize] {};
    float stretchSplitB[2][stretchSize] {};

private:
    void createParameters();
    void pushParameterValuesToMapping (bool throughNotification);

    // Mapping: recomputes every value that depends on the sample rate from the parameters.
    void applySampleRateToMapping();

    // Block rendering.
    bool resizeDryBuffers (int numSamples);
    float wetOutputGain() const;
    int advanceActiveFade (int numSamples);
    void renderStretch (float* const* inputs, float* const* outputs, int numInputs, int numChannels,
                        int start, int numSamples, bool spreadOn, float outputGain);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessor)
};
