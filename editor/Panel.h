#pragma once

#include "editor/Zombie.h"
#include "engine/PersonLanes.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VelmoraAudioProcessor;

/** The person display: a grid on which every person of the ensemble stands as an icon,
    placed by two of its parameters (the processor's axis choice). The selected icon waves
    and icons crowding it fade; a click selects a person and a drag moves the selected one,
    writing its two parameters back. */
class Panel : public juce::Component
{
public:
    explicit Panel (VelmoraAudioProcessor& processor);
    ~Panel() override;

    /** Makes one icon the only waving one; indices outside the icons are ignored. */
    void selectPerson (int index);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    VelmoraAudioProcessor* audioProcessor;
    float scale = 1.0f;
    juce::OwnedArray<Zombie> zombies;
    juce::OwnedArray<juce::Drawable> drawables;
    IconImages drawableImages { drawables };
    juce::Point<int> dragAnchor;
    int zombieWidth = 0;
    int zombieHeight = 0;

private:
    static bool isIcon (int index) { return index >= 0 && index < maxPersons; }
    void fadeIconsNear (int selected, int population);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
