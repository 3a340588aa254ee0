#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VelmoraAudioProcessor;

/** The plug-in's resizable window. */
class VelmoraAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int baseWidth = 1024;
    static constexpr int baseHeight = 712;

    explicit VelmoraAudioProcessorEditor (VelmoraAudioProcessor& owner);
    ~VelmoraAudioProcessorEditor() override = default;

    /** Resizes the window to a stored height at the background's aspect ratio. */
    void applyStoredHeight (int height);

    void paint (juce::Graphics& g) override;

    float aspectRatio = (float) baseWidth / (float) baseHeight;

private:
    VelmoraAudioProcessor& velmoraProcessor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessorEditor)
};
