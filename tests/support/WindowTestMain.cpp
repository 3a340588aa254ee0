// The test main for suites that put windows on the screen: X errors ignored as a host
// does, and one framework initialiser for the process.

#include "IgnoreXErrors.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    ignoreXErrors();
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
