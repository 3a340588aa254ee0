/*
 * Builds the plug-in's float and bool parameters, each as its framework type wrapped in
 * MetaParameter, so every parameter made here reports itself as a meta-parameter. The C-string
 * float factory converts the name and forwards to the named one, so both float paths build their
 * parameters the same way.
 */
#include "core/MetaParameter.h"

std::unique_ptr<juce::RangedAudioParameter> makeFloatParameter (const juce::ParameterID& id, const char* name,
                                                                juce::NormalisableRange<float> range, float defaultValue)
{
    return makeFloatParameterNamed (id, juce::String (name), range, defaultValue);
}

std::unique_ptr<juce::RangedAudioParameter> makeBoolParameter (const juce::ParameterID& id, const char* name,
                                                               bool defaultValue)
{
    // No custom attributes are given, so the framework's own value text and defaults apply.
    return std::make_unique<MetaParameter<juce::AudioParameterBool>> (id, juce::String (name), defaultValue,
                                                                      juce::AudioParameterBoolAttributes());
}

std::unique_ptr<juce::RangedAudioParameter> makeFloatParameterNamed (const juce::ParameterID& id, const juce::String& name,
                                                                     juce::NormalisableRange<float> range, float defaultValue)
{
    return std::make_unique<MetaParameter<juce::AudioParameterFloat>> (id, name, range, defaultValue,
                                                                       juce::AudioParameterFloatAttributes());
}
