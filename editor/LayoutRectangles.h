#pragma once

// Where the editor puts its controls, in pixels of the 1024 x 712 background. The artwork
// generator paints the background's knob bodies, fields and button places from the same
// numbers, so it reads them here too: plain numbers, without the framework.
namespace velmora::layout
{
/** A rectangle in background pixels; the editor scales it with the window. */
struct Box
{
    float x, y, width, height;
};

constexpr int width = 1024;
constexpr int height = 712;

constexpr Box personDisplay { 6.0f, 6.0f, 556.0f, 439.0f };

// Global knobs.
constexpr Box wetKnob { 942.5f, 526.5f, 53.0f, 53.0f };
constexpr Box dryKnob { 839.5f, 526.5f, 53.0f, 53.0f };
constexpr Box randLowerKnob { 322.5f, 565.5f, 43.0f, 43.0f };
constexpr Box randUpperKnob { 394.5f, 565.5f, 43.0f, 43.0f };
constexpr Box spreadKnob { 512.5f, 526.5f, 53.0f, 53.0f };
constexpr Box pitchAllKnob { 621.5f, 526.5f, 53.0f, 53.0f };
constexpr Box reverbWetKnob { 871.5f, 80.5f, 53.0f, 53.0f };
constexpr Box reverbSizeKnob { 942.5f, 80.5f, 53.0f, 53.0f };
constexpr Box reverbLowCutKnob { 871.5f, 224.5f, 53.0f, 53.0f };
constexpr Box reverbHighCutKnob { 942.5f, 224.5f, 53.0f, 53.0f };

// The selected person's knobs.
constexpr Box pitchShiftKnob { 604.5f, 139.5f, 53.0f, 53.0f };
constexpr Box pitchModGainKnob { 692.5f, 139.5f, 53.0f, 53.0f };
constexpr Box pitchModSpeedKnob { 764.5f, 139.5f, 53.0f, 53.0f };
constexpr Box delayTimeKnob { 604.5f, 251.5f, 53.0f, 53.0f };
constexpr Box delayModGainKnob { 692.5f, 251.5f, 53.0f, 53.0f };
constexpr Box delayModSpeedKnob { 764.5f, 251.5f, 53.0f, 53.0f };
constexpr Box panKnob { 604.5f, 361.5f, 53.0f, 53.0f };
constexpr Box gainKnob { 708.5f, 361.5f, 53.0f, 53.0f };

/** The selected person's knobs in the order of the person's parameters. */
constexpr Box personKnobs[] { pitchShiftKnob, pitchModGainKnob, pitchModSpeedKnob, delayTimeKnob,
                              delayModGainKnob, delayModSpeedKnob, panKnob, gainKnob };

// Text fields: labels and combo boxes.
constexpr Box axisBox { 156.0f, 487.0f, 298.0f, 28.0f };
constexpr Box randomiseWhatBox { 25.0f, 592.0f, 240.0f, 28.0f };
constexpr Box selectedLabel { 706.0f, 66.0f, 48.0f, 28.0f };
constexpr Box populationLabel { 17.0f, 488.0f, 48.0f, 28.0f };
constexpr Box programNameLabel { 160.0f, 666.0f, 300.0f, 28.0f };

// Image buttons.
constexpr Box soloButton { 649.0f, 66.0f, 48.0f, 28.0f };
constexpr Box nextPersonButton { 793.0f, 66.0f, 28.0f, 28.0f };
constexpr Box prevPersonButton { 761.0f, 66.0f, 28.0f, 28.0f };
constexpr Box addPersonButton { 104.0f, 488.0f, 28.0f, 28.0f };
constexpr Box removePersonButton { 73.0f, 488.0f, 28.0f, 28.0f };
constexpr Box activeButton { 738.0f, 545.0f, 32.0f, 16.0f };
constexpr Box bassCutButton { 786.0f, 545.0f, 32.0f, 16.0f };
constexpr Box randomiseButton { 161.0f, 560.0f, 104.0f, 28.0f };
constexpr Box randomiseAllToggle { 25.0f, 560.0f, 120.0f, 28.0f };
constexpr Box clipLed { 909.0f, 543.0f, 20.0f, 20.0f };
constexpr Box prevProgramButton { 90.0f, 666.0f, 28.0f, 28.0f };
constexpr Box nextProgramButton { 122.0f, 666.0f, 28.0f, 28.0f };
constexpr Box presetsButton { 13.0f, 666.0f, 70.0f, 28.0f };
} // namespace velmora::layout
