#pragma once

#include "core/VelmoraAudioProcessor.h"
#include "editor/VelmoraAudioProcessorEditor.h"

#include <memory>

/** An editor opened the way a host opens it, closed (deleted) before its processor. */
struct OpenEditor
{
    explicit OpenEditor (VelmoraAudioProcessor& processor)
        : editor (dynamic_cast<VelmoraAudioProcessorEditor*> (processor.createEditorIfNeeded()))
    {
    }

    VelmoraAudioProcessorEditor* operator->() const { return editor.get(); }
    VelmoraAudioProcessorEditor& operator*() const { return *editor; }

    std::unique_ptr<VelmoraAudioProcessorEditor> editor;
};

/** Sets a parameter to a real (not normalised) value, as a host would. */
inline void setRealValue (VelmoraAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.valueTreeState.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

