#pragma once

#include "editor/IconImages.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One person's icon on the person display. Idle it stands, faded by the display where it
    crowds the selected icon; selected it waves through a fixed sequence of frames. The
    display owns the drawings (shared by all icons) and sets these fields directly. */
class Zombie : public juce::Component, public juce::Timer
{
public:
    static constexpr int frameCount = 32;

    explicit Zombie (IconImages& sharedDrawings);
    ~Zombie() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    IconImages& drawings;
    int frameIndex = 0;
    int frameSequence[frameCount] = { 1, 1, 2, 2, 3, 3, 2, 2, 1, 1, 2, 3, 2, 1, 2, 3,
                                      3, 2, 2, 3, 3, 3, 2, 1, 1, 1, 2, 2, 3, 3, 2, 1 };
    bool animating = false;
    float alpha = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zombie)
};
