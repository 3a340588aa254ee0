#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** Closes a hosted editor as a host closes its window. JUCE 7.0.5's host side of a VST3 view on
    Linux (XEmbedComponent) answers a resize of the plug-in's window with a message that refers
    to itself and runs it later; deleting the view with such a message pending crashes the host
    when the message runs. So the window is hidden first and every message posted meanwhile is
    handled before the view goes. */
inline void closeHostedEditor (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    if (editor == nullptr)
        return;

    editor->setVisible (false);
    auto& messages = *juce::MessageManager::getInstance();
    messages.runDispatchLoopUntil (50);

    // Messages run in the order they were posted: once this one has run, so have the others.
    auto handled = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([handled] { *handled = true; });
    for (int waited = 0; ! *handled && waited < 5000; waited += 10)
        messages.runDispatchLoopUntil (10);

    editor.reset();
}
