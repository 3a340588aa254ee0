#pragma once

#include "core/VelmoraAudioProcessor.h"
#include "editor/VelmoraAudioProcessorEditor.h"

#include <memory>

/** An editor opened the way a host opens it, and closed the way a host closes it: the
    processor is told first, then the editor is deleted, before the processor. */
struct OpenEditor
{
    explicit OpenEditor (VelmoraAudioProcessor& owner)
        : processor (owner), editor (dynamic_cast<VelmoraAudioProcessorEditor*> (owner.createEditorIfNeeded()))
    {
    }

    ~OpenEditor() { close(); }

    void close()
    {
        if (editor == nullptr)
            return;

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    VelmoraAudioProcessorEditor* operator->() const { return editor.get(); }
    VelmoraAudioProcessorEditor& operator*() const { return *editor; }

    VelmoraAudioProcessor& processor;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE (OpenEditor)
};

/** Sets a parameter to a real (not normalised) value, as a host would. */
inline void setRealValue (VelmoraAudioProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

