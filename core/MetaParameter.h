/*
 * Declares the meta-parameter wrapper and the factories that create the plug-in's parameters
 * through it.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A parameter that reports itself as a meta-parameter; it adds nothing else to its base. */
template <typename Base>
class MetaParameter : public Base
{
public:
    using Base::Base;

    /* Hosts read this flag as meaning that setting the parameter may change other parameters'
       values. */
    bool isMetaParameter() const override { return true; }
};

/* Each factory hands ownership to the caller, typed as the framework's ranged parameter base. */
std::unique_ptr<juce::RangedAudioParameter> makeFloatParameter (const juce::ParameterID& id, const char* name,
                                                                juce::NormalisableRange<float> range, float defaultValue);
std::unique_ptr<juce::RangedAudioParameter> makeBoolParameter (const juce::ParameterID& id, const char* name,
                                                               bool defaultValue);
std::unique_ptr<juce::RangedAudioParameter> makeFloatParameterNamed (const juce::ParameterID& id, const juce::String& name,
                                                                     juce::NormalisableRange<float> range, float defaultValue);
