// The parameter-change mapping: exact engine values for given parameter values and rates.

#include "RenderingHarness.h"

#include "engine/AllpassSpread.h"

#include <gtest/gtest.h>

namespace
{
// Drives a harnessed processor by calling its parameter listener directly. Every per-person check
// uses person 3, whose IDs carry the prefix P3_.
class ParameterMapping : public ::testing::Test
{
protected:
    RenderingHarness harness;
    VelmoraAudioProcessor& processor = harness.processor;
    PersonState& person = processor.persons[3];

    void atRate (double sampleRate) { harness.prepare (sampleRate, 512); }
    // Passes the value straight to parameterChanged, with no host or parameter object in between.
    void map (const juce::String& id, float value) { processor.parameterChanged (id, value); }

    /** Delay changes of person 3 asked for and not yet taken up by the audio thread. */
    std::uint32_t pendingDelayChanges() const { return processor.delayChangeRequests[3].load() - person.delayChangesSeen; }
};

struct PanCase
{
    float value, left, right;
};

struct DelayCase
{
    float value;
    double sampleRate;
    int samples;
};
} // namespace

// Mapping through the parameter ID must give the same exact gains as the pure pan law, written
// into both of person 3's pan gains.
TEST_F (ParameterMapping, PanLaw)
{
    for (const auto c : { PanCase { 0.0f, 1.0f, 0.0f }, PanCase { 0.25f, 0.9140625f, 0.3671875f },
                          PanCase { 0.5f, 0.6875f, 0.6875f }, PanCase { 1.0f, 0.0f, 1.0f } })
    {
        map ("P3_parPan", c.value);
        EXPECT_EQ (person.panLeft, c.left) << "pan " << c.value;
        EXPECT_EQ (person.panRight, c.right) << "pan " << c.value;
    }
}

TEST_F (ParameterMapping, DelayTimeIsJustBelowAThirdOfTheRate)
{
    for (const auto c : { DelayCase { 1.0f, 44100.0, 14699 }, DelayCase { 1.0f, 48000.0, 15999 },
                          DelayCase { 1.0f, 96000.0, 31999 }, DelayCase { 1.0f, 192000.0, 63999 },
                          DelayCase { 0.5f, 44100.0, 7349 } })
    {
        // Preparing sets delayChangesSeen to the request count, so the pending count is zero
        // before each mapping and one after it.
        atRate (c.sampleRate);
        map ("P3_parDelayTime", c.value);
        // The target is truncated: 1.0 * 0.3333333 * 44100 is just under 14700, so it becomes
        // 14699.
        EXPECT_EQ (person.targetDelay, c.samples) << c.value << " at " << c.sampleRate << " Hz";
        EXPECT_EQ (pendingDelayChanges(), 1u) << "the change asks for a fade";
    }

    // The same delay again still asks for a fade.
    map ("P3_parDelayTime", 0.5f);
    // The last row already set 0.5, yet the request count still rises, to two.
    EXPECT_EQ (pendingDelayChanges(), 2u);
}

// The full depths at 44100 Hz, with the reverb's modDepth at 27.5 once both gains are set.
TEST_F (ParameterMapping, DepthsAtTheirFullValuesAt44100)
{
    atRate (44100.0);
    map ("P3_parPitchModGain", 1.0f);
    map ("P3_parDelayModGain", 1.0f);
    EXPECT_EQ (person.pitchModDepth, 0.01f);
    EXPECT_EQ (person.delayModDepth, 550.0f);
    EXPECT_EQ (processor.reverb->modDepth, 27.5f);

    map ("P3_parPitchModGain", 0.5f);
    map ("P3_parDelayModGain", 0.5f);
    EXPECT_EQ (person.pitchModDepth, 0.005f);
    EXPECT_EQ (person.delayModDepth, 275.0f);
}

TEST_F (ParameterMapping, CentredShiftsAreExactlyZero)
{
    map ("P3_parPitchShift", 0.5f);
    // parPitchAll is global, so it has no person prefix and writes to the processor.
    map ("parPitchAll", 0.5f);
    EXPECT_EQ (person.shiftCoef, 0.0f);
    EXPECT_EQ (processor.pitchAllCoef, 0.0f);

    // The full ranges: +-80 Hz per person, +-440 Hz in common.
    map ("P3_parPitchShift", 1.0f);
    map ("parPitchAll", 0.0f);
    EXPECT_FLOAT_EQ (person.shiftCoef, 2.0f * std::sin (juce::MathConstants<float>::pi * 80.0f / 44100.0f));
    EXPECT_FLOAT_EQ (processor.pitchAllCoef, -2.0f * std::sin (juce::MathConstants<float>::pi * 440.0f / 44100.0f));
}

TEST_F (ParameterMapping, SoloOnlyAtExactlyOne)
{
    // 0.99 leaves solo off: only the exact value 1 turns it on.
    map ("parSolo", 0.99f);
    EXPECT_EQ (processor.solo, 0);
    map ("parSolo", 1.0f);
    EXPECT_EQ (processor.solo, 1);
}

TEST_F (ParameterMapping, CountsSurviveTheNormalisedRoundTrip)
{
    // Every count from 0 to 60 must read back exactly after set, for both the population and the
    // selected person.
    for (int count = 0; count <= 60; ++count)
    {
        harness.set ("parPopulation", (float) count);
        harness.set ("parPersonSelected", (float) count);
        EXPECT_EQ (processor.population, count);
        EXPECT_EQ (processor.personSelected, count);
    }

    // As a host or a stored state delivers it: the normalised value alone.
    processor.valueTreeState.getParameter ("parPopulation")->setValueNotifyingHost (50.0f / 60.0f);
    EXPECT_EQ (processor.population, 50);
    processor.valueTreeState.getParameter ("parPopulation")->setValueNotifyingHost (1.0f);
    EXPECT_EQ (processor.population, 60);
}

TEST_F (ParameterMapping, BassCutUsesEachFilterRate)
{
    // Before the first prepareToPlay the filters stand at 48000 Hz.
    map ("parBassCut", 1.0f);
    for (const auto& filter : processor.bassCutFilters)
    {
        EXPECT_EQ (filter.cutoff, 400.0f);
        // The coefficient is 1 - 2*pi*cutoff/rate. At 400 Hz, 2*pi*400 = 2513.2742, and over 48000
        // that gives 0.94764.
        EXPECT_EQ (filter.coef, 1.0f - 2513.2742f / 48000.0f);
        EXPECT_NEAR (filter.coef, 0.94764f, 1.0e-5f);
    }

    map ("parBassCut", 0.0f);
    for (const auto& filter : processor.bassCutFilters)
        EXPECT_EQ (filter.coef, 1.0f - 314.15927f / 48000.0f);

    // prepareToPlay recomputes the corner for its rate.
    map ("parBassCut", 1.0f);
    atRate (44100.0);
    for (const auto& filter : processor.bassCutFilters)
        EXPECT_EQ (filter.coef, 1.0f - 400.0f * 6.2831855f * (1.0f / 44100.0f));
}

TEST_F (ParameterMapping, EveryCallMarksTheStateEdited)
{
    // Every ID, including an unknown one, must set editedFlag.
    for (const char* id : { "parAxis", "parRandLower", "parRandUpper", "noSuchParameter", "P3_parGain" })
    {
        processor.editedFlag = false;
        map (id, 0.5f);
        EXPECT_TRUE (processor.editedFlag) << id;
    }
}

TEST_F (ParameterMapping, ActiveStepIsAQuarterSecondFade)
{
    map ("parActive", 0.0f);
    // parActive 0 fades down and 1 fades up, each at a step of 4/44100 per sample.
    EXPECT_EQ (processor.activeStep, -4.0f / 44100.0f);
    map ("parActive", 1.0f);
    EXPECT_EQ (processor.activeStep, 4.0f / 44100.0f);
}

// prepareToPlay brings every rate-dependent value to the new rate, as if each parameter had
// just been set at that rate, without touching the edited flag or a finished fade.
class MappingAtNewRate : public ::testing::TestWithParam<double> {};

// Both harnesses get the same settings. One is then prepared at the new rate. The other has its
// sampleRate set directly and every parameter re-mapped from its current value. Every
// rate-dependent value must then match exactly.
TEST_P (MappingAtNewRate, EqualsAFreshMappingAtThatRate)
{
    const double rate = GetParam();
    RenderingHarness prepared, fresh;

    for (auto* harness : { &prepared, &fresh })
    {
        harness->set ("parAllpassSpread", 0.5f);
        harness->set ("parPitchAll", 0.7f);
        harness->setPerson (7, "parPitchShift", 0.9f);
        harness->setPerson (7, "parDelayTime", 0.8f);
        harness->setPerson (7, "parPitchModSpeed", 0.6f);
        harness->setPerson (7, "parDelayModSpeed", 0.4f);
        harness->setPerson (7, "parPitchModGain", 1.0f);
        harness->setPerson (7, "parDelayModGain", 1.0f);
    }

    prepared.processor.editedFlag = false;
    prepared.set ("parActive", 0.0f);
    // Setting parActive marks the state edited, so the flag is cleared again, leaving prepare
    // alone to be checked for not setting it.
    prepared.processor.editedFlag = false;
    prepared.prepare (rate, 512);
    EXPECT_FALSE (prepared.processor.editedFlag);

    // The same values mapped directly at the rate.
    fresh.processor.sampleRate = (float) rate;
    for (auto* parameter : fresh.processor.getParameters())
    {
        const auto* withID = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (withID != nullptr && withID->paramID != "parActive")
            fresh.processor.parameterChanged (withID->paramID, withID->convertFrom0to1 (withID->getValue()));
    }

    for (int i = 0; i < VelmoraAudioProcessor::numPersons; ++i)
    {
        const auto& a = prepared.processor.persons[i];
        const auto& b = fresh.processor.persons[i];
        EXPECT_EQ (a.shiftCoef, b.shiftCoef) << "person " << i;
        EXPECT_EQ (a.pitchLfoCoef, b.pitchLfoCoef) << "person " << i;
        EXPECT_EQ (a.delayLfoCoef, b.delayLfoCoef) << "person " << i;
        EXPECT_EQ (a.pitchModDepth, b.pitchModDepth) << "person " << i;
        EXPECT_EQ (a.delayModDepth, b.delayModDepth) << "person " << i;
        EXPECT_EQ (a.targetDelay, b.targetDelay) << "person " << i;
        // prepare jumps the current delay to the target, drops any fade and marks every request as
        // seen, so nothing is left pending.
        EXPECT_EQ (a.currentDelay, a.targetDelay) << "person " << i;
        EXPECT_EQ (a.fadeStep, 0.0f) << "a pending fade is dropped";
        EXPECT_EQ (a.delayChangesSeen, prepared.processor.delayChangeRequests[i].load()) << "person " << i;
    }

    // The same truncating formula as the delay-time test, applied at the new rate.
    EXPECT_EQ (prepared.processor.persons[7].targetDelay, (int) (0.8f * 0.3333333f * (float) rate));

    // The depths keep their sound: the pitch swing in Hz (0.01 at 44.1 kHz swings a shift by
    // 70.2 Hz), the delay swing in seconds (550 samples at 44.1 kHz) and the reverb's
    // modulation depth in seconds (27.5 samples at 44.1 kHz). The delay-change fade keeps its
    // time too (see the block rendering tests).
    const auto& person = prepared.processor.persons[7];
    const auto pi = juce::MathConstants<double>::pi;
    // The swing in Hz, depth * rate / (2*pi), stays fixed, so the depth scales by 44100/rate. At
    // 96000 Hz that is about 0.0045938.
    EXPECT_NEAR (person.pitchModDepth * rate / (2.0 * pi), 0.01 * 44100.0 / (2.0 * pi), 1.0e-3);
    // The delay depth becomes 550 * rate / 44100, which is about 1197.3 samples at 96000 Hz.
    EXPECT_NEAR (person.delayModDepth / rate, 550.0 / 44100.0, 1.0e-7);
    EXPECT_NEAR (prepared.processor.reverb->modDepth / rate, 27.5 / 44100.0, 1.0e-8);
    EXPECT_EQ (prepared.processor.pitchAllCoef, fresh.processor.pitchAllCoef);
    // The prepared harness had parActive set to 0, so its step becomes the downward step at the
    // new rate.
    EXPECT_EQ (prepared.processor.activeStep, -4.0f / (float) rate);

    int lengths[2][8];
    ChaosRandom random;
    computeAllpassSpreadLengths (random, 0.5f, (float) rate, lengths);
    // The banks must hold the lengths of a fresh computation at spread 0.5 and the new rate.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (prepared.processor.allpassBanks[c][k].length, lengths[c][k]);

    EXPECT_EQ (prepared.processor.reverb->sampleRate, (float) rate);
}

// Includes 22050 Hz, a rate below the 44100 Hz at which the depths are given.
INSTANTIATE_TEST_SUITE_P (Rates, MappingAtNewRate, ::testing::Values (48000.0, 96000.0, 192000.0, 22050.0));

TEST_F (ParameterMapping, PrepareKeepsAFinishedFadeFinished)
{
    processor.activeStep = 0.0f;
    processor.activeFade = 0.0f;
    // A finished fade, with step and fade both 0, must stay finished across prepare rather than
    // restart.
    atRate (48000.0);
    EXPECT_EQ (processor.activeStep, 0.0f);
    EXPECT_EQ (processor.activeFade, 0.0f);

    processor.activeStep = 4.0f / 48000.0f;
    // A running step of 4/48000 is rescaled to 4/96000, keeping its quarter-second fade time.
    atRate (96000.0);
    EXPECT_EQ (processor.activeStep, 4.0f / 96000.0f);
}
