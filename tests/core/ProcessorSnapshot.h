/*
 * Shared helpers for the processor tests. ProcessorSnapshot captures the normalised value of every
 * parameter, plus the ProgramState fields a load can change, so that before and after states
 * compare exactly. Free functions look up parameters by creation position or by ID.
 * factoryPrograms parses the embedded program document. ParameterChangeRecorder installs a
 * ProcessorProbe hook that appends each parameterChanged call to one static vector until the
 * recorder is destroyed.
 */
#pragma once

#include "BinaryData.h"
#include "core/VelmoraAudioProcessor.h"
#include "support/ProcessorProbe.h"

#include <cstdint>
#include <cstring>
#include <vector>

// What a state or program load may change, captured bit for bit so before/after comparisons
// also tell -0 from 0 and catch NaN.
struct ProcessorSnapshot
{
    // One entry per parameter, in getParameters order, holding the normalised value as raw bits.
    std::vector<std::uint32_t> valueBits;
    int uiHeight = 0;
    int currentProgram = 0;
    juce::String currentName;
    int disableAlert = 0;
    bool stateLoaded = false;
    bool editedFlag = false;

    static ProcessorSnapshot of (VelmoraAudioProcessor& processor)
    {
        ProcessorSnapshot s;
        for (auto* parameter : processor.getParameters())
            s.valueBits.push_back (bitsOf (parameter->getValue()));
        s.uiHeight = processor.getProgramState().getWindowHeight();
        s.currentProgram = processor.getProgramState().getProgram();
        s.currentName = processor.getCurrentName();
        s.disableAlert = processor.getProgramState().getAlertChoice();
        s.stateLoaded = processor.getProgramState().hasLoadToShow();
        s.editedFlag = processor.getProgramState().isEdited();
        return s;
    }

    static std::uint32_t bitsOf (float value)
    {
        std::uint32_t bits;
        // memcpy copies the float's bytes without breaking the aliasing rules that a pointer cast
        // would.
        std::memcpy (&bits, &value, sizeof (bits));
        return bits;
    }

    bool operator== (const ProcessorSnapshot& other) const
    {
        // Every captured field takes part, so a load that touches any of them breaks equality.
        return valueBits == other.valueBits && uiHeight == other.uiHeight && currentProgram == other.currentProgram
            && currentName == other.currentName && disableAlert == other.disableAlert
            && stateLoaded == other.stateLoaded && editedFlag == other.editedFlag;
    }
};

inline juce::String parameterIDAt (VelmoraAudioProcessor& processor, int position)
{
    // position indexes getParameters. The reference dynamic_cast throws std::bad_cast for a
    // parameter without an ID.
    return dynamic_cast<juce::AudioProcessorParameterWithID&> (*processor.getParameters()[position]).paramID;
}

inline float valueOf (VelmoraAudioProcessor& processor, const juce::String& id)
{
    return processor.getValueTreeState().getParameter (id)->getValue();
}

inline void setValue (VelmoraAudioProcessor& processor, const juce::String& id, float normalised)
{
    // setValueNotifyingHost takes the normalised 0 to 1 value and notifies listeners, so it
    // behaves as a host edit would.
    processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (normalised);
}

/** The factory-program document, parsed here independently of the processor's bank. */
inline std::unique_ptr<juce::XmlElement> factoryPrograms()
{
    // The text is read using the embedded size. parseXML returns nullptr when the text does not
    // parse.
    return juce::parseXML (juce::String::fromUTF8 (BinaryData::Presets_xml, BinaryData::Presets_xmlSize));
}

/** Records every parameterChanged call, the constructor's included, while it is in scope. */
struct ParameterChangeRecorder
{
    struct Call
    {
        juce::String id;
        float value;
    };

    ParameterChangeRecorder()
    {
        // Clearing first makes each recorder start empty. Because the storage is static, only one
        // recorder should be alive at a time.
        calls().clear();
        ProcessorProbe::observeParameterChanges ([] (const juce::String& id, float value) { calls().push_back ({ id, value }); });
    }

    // Removing the hook keeps processors built later from appending to the vector.
    ~ParameterChangeRecorder() { ProcessorProbe::observeParameterChanges (nullptr); }

    static std::vector<Call>& calls()
    {
        // A function-local static lets the capture-less lambda reach the storage.
        static std::vector<Call> recorded;
        return recorded;
    }
};
