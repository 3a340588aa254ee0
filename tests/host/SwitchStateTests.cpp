#include "HostedPlugin.h"
#include "tests/windows/HostedRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// The three switches ("Solo" and "Plug-in Active" are float parameters, "Bass Cut" a bool one)
// set by a host to values between off and on: what the host shows, what the engine plays and
// what a saved state brings back into a fresh instance must agree, on from one half up.
// The engine is heard through renders: after the same seed, an instance plays either exactly
// as with the switch at 0 or exactly as with it at 1.

namespace
{
struct Switch
{
    int index;
    const char* id;
    bool showsOnOff; // a bool parameter's text; a float one shows its number
};

constexpr Switch switches[] {
    { 6, "parSolo", false },
    { 14, "parActive", false },
    { 15, "parBassCut", true },
};

constexpr float valuesBetween[] { 0.0f, 0.25f, 0.49f, 0.5f, 0.51f, 0.75f, 1.0f };

/** A low and a middle tone, so that the bass cut's corner is heard. */
juce::AudioBuffer<float> testSignal()
{
    juce::AudioBuffer<float> signal (2, 8192);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < signal.getNumSamples(); ++i)
        {
            const auto t = (float) i / 48000.0f;
            signal.setSample (channel, i, 0.3f * std::sin (juce::MathConstants<float>::twoPi * 110.0f * t)
                                              + 0.2f * std::sin (juce::MathConstants<float>::twoPi * 1000.0f * t));
        }
    return signal;
}

bool sameSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        if (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

class HostedSwitch : public ::testing::TestWithParam<Deliverable>
{
protected:
    void SetUp() override
    {
        ASSERT_NE (host.getDescription(), nullptr) << "nothing found at " << GetParam().path;

        // Open for the whole test, as a host's session keeps one: the plug-in's framework then
        // starts once, not again with each of the many instances below.
        keeper = instantiate();
        ASSERT_NE (keeper, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate()
    {
        juce::String error;
        auto instance = host.createInstance (error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** An instance with the switch set by the host to value, its text and state at that moment,
        and what it plays. */
    struct Played
    {
        juce::String shown;
        juce::MemoryBlock state;
        juce::AudioBuffer<float> output;
    };

    Played setAndPlay (const Switch& control, float value)
    {
        Played played;
        auto plugin = instantiate();
        if (plugin == nullptr)
            return played;

        auto* parameter = plugin->getParameters()[control.index];
        parameter->setValueNotifyingHost (value);
        played.shown = parameter->getCurrentValueAsText();
        plugin->getStateInformation (played.state);
        played.output = renderThroughHost (*plugin, input, {});
        return played;
    }

    HostedPlugin host { GetParam() };
    std::unique_ptr<juce::AudioPluginInstance> keeper;
    const juce::AudioBuffer<float> input = testSignal();
};

TEST_P (HostedSwitch, ShowsPlaysAndRestoresTheSameSideOfOneHalf)
{
    for (const auto& control : switches)
    {
        const auto off = setAndPlay (control, 0.0f);
        const auto on = setAndPlay (control, 1.0f);
        ASSERT_GT (off.output.getNumSamples(), 0);
        ASSERT_FALSE (sameSamples (off.output, on.output)) << control.id << " is not heard";

        for (const auto value : valuesBetween)
        {
            SCOPED_TRACE (juce::String (control.id) + " at " + juce::String (value));
            const bool heardOn = value >= 0.5f;
            const auto played = value == 0.0f ? off : value == 1.0f ? on : setAndPlay (control, value);

            if (control.showsOnOff)
            {
                EXPECT_EQ (played.shown, heardOn ? "On" : "Off");
            }
            EXPECT_TRUE (sameSamples (played.output, heardOn ? on.output : off.output)) << "the engine plays it "
                                                                                        << (heardOn ? "off" : "on");

            auto restored = instantiate();
            ASSERT_NE (restored, nullptr);
            restored->setStateInformation (played.state.getData(), (int) played.state.getSize());
            auto* parameter = restored->getParameters()[control.index];

            // A bool parameter comes back as the side it was on, a float one as it was.
            EXPECT_EQ (parameter->getValue(), control.showsOnOff ? (heardOn ? 1.0f : 0.0f) : value);
            EXPECT_EQ (parameter->getCurrentValueAsText(), played.shown);
            EXPECT_TRUE (sameSamples (renderThroughHost (*restored, input, {}), heardOn ? on.output : off.output))
                << "the reloaded engine plays it " << (heardOn ? "off" : "on");
        }
    }
}

std::string deliverableLabel (const ::testing::TestParamInfo<Deliverable>& test)
{
    return test.param.label;
}

INSTANTIATE_TEST_SUITE_P (Deliverables, HostedSwitch, ::testing::ValuesIn (builtDeliverables()), deliverableLabel);
} // namespace
