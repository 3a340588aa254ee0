#pragma once

// The VST 2 declarations for the test host: the system's clean-room header with one
// struct replaced. Its VstSpeakerArrangement ends in a flexible array, while JUCE's host
// code sizes an arrangement as a struct holding eight speakers and writes that many,
// which overruns the heap on every prepareToPlay. Here the struct has the eight speakers
// that the host code expects. Only this test host sees this header; the plug-in keeps
// the system's.

#define FST2VST 1
#define VstSpeakerArrangement fstFlexibleSpeakerArrangement
#include <pluginterfaces/vst2.x/fst.h>
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};
