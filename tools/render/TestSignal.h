#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A few seconds of a sung-vowel-like signal: a glottal-pulse-rich tone with vibrato through
    three vowel formants, phrased into notes, so an ensemble has something voice-like to work on.
    Its level and spectrum are the same at every rate. */
juce::AudioBuffer<float> makeSungVowel (double sampleRate, double seconds, int numChannels);
