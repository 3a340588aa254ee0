#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** What a host hears of parameter changes while in scope: the value of each notification, in
    order, as the framework's format wrappers (listeners of the processor) hear it. */
class HostNotifications : private juce::AudioProcessorListener
{
public:
    explicit HostNotifications (juce::AudioProcessor& listenedTo) : processor (listenedTo) { processor.addListener (this); }
    ~HostNotifications() override { processor.removeListener (this); }

    std::vector<float> values;

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float newValue) override { values.push_back (newValue); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    juce::AudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE (HostNotifications)
};
