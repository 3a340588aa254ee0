// The parameter-change mapping through the processor: a change published on any thread reaches
// the engine at the start of the next block, a program load lands whole, and prepareToPlay
// carries every rate-dependent value to the new rate.

#include "EngineSettings.h"
#include "RenderingHarness.h"

#include "engine/AllpassSpread.h"
#include "engine/ControlMapping.h"

#include <gtest/gtest.h>

namespace
{
class ParameterMapping : public ::testing::Test
{
protected:
    RenderingHarness harness;
    VelmoraAudioProcessor& processor = harness.processor;
    EngineProbe& engine = harness.state;
    PersonLanes& persons = engine.persons;
    static constexpr int person = 3;

    void atRate (double sampleRate) { harness.prepare (sampleRate, 512); }

    /** A change as the framework delivers it, then the next block. */
    void map (const juce::String& id, float value)
    {
        processor.parameterChanged (id, value);
        harness.takeChanges();
    }
};
} // namespace

TEST_F (ParameterMapping, AChangeReachesTheEngineAtTheNextBlock)
{
    map ("P3_parGain", 0.0f);
    processor.parameterChanged ("P3_parGain", 1.0f);
    processor.parameterChanged ("P3_parPan", 0.25f);
    EXPECT_EQ (persons.gain[person], 0.1f) << "published only";

    harness.takeChanges();
    EXPECT_EQ (persons.gain[person], 0.5f);
    EXPECT_EQ (persons.panLeft[person], 0.9140625f);
    EXPECT_EQ (persons.panRight[person], 0.3671875f);
}

TEST_F (ParameterMapping, EveryDelayChangeFadesEvenToTheSameDelay)
{
    map ("P3_parDelayTime", 0.5f);
    EXPECT_EQ (persons.targetDelay[person], 7349);
    EXPECT_EQ (persons.fadeStep[person], -0.0002f);

    persons.fadeStep[person] = 0.0f; // as after the fade
    map ("P3_parDelayTime", 0.5f);
    EXPECT_EQ (persons.fadeStep[person], -0.0002f);
}

// A host may set a switch to any value between off and on. Each is on from one half up, as
// "Bass Cut" shows "On" and the editor's buttons light; a stored state brings back the same side.
TEST_F (ParameterMapping, SwitchesAreOnFromOneHalf)
{
    for (const float value : { 0.0f, 0.25f, 0.49f, 0.5f, 0.51f, 0.75f, 1.0f, 0.49f, 0.0f })
    {
        SCOPED_TRACE (value);
        for (const char* id : { "parSolo", "parActive", "parBassCut" })
            processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (value);
        harness.takeChanges();

        const bool on = value >= 0.5f;
        EXPECT_EQ (engine.solo, on);
        EXPECT_EQ (engine.activeStep > 0.0f, on);
        EXPECT_EQ (engine.bassCutFilters[0].cutoff, on ? 400.0f : 50.0f);
    }
}

TEST_F (ParameterMapping, CountsSurviveTheNormalisedRoundTrip)
{
    for (int count = 0; count <= 60; ++count)
    {
        harness.set ("parPopulation", (float) count);
        harness.set ("parPersonSelected", (float) count);
        harness.takeChanges();
        EXPECT_EQ (engine.population, count);
        EXPECT_EQ (engine.personSelected, count);
    }

    // As a host or a stored state delivers it: the normalised value alone.
    processor.getValueTreeState().getParameter ("parPopulation")->setValueNotifyingHost (50.0f / 60.0f);
    harness.takeChanges();
    EXPECT_EQ (engine.population, 50);
    processor.getValueTreeState().getParameter ("parPopulation")->setValueNotifyingHost (1.0f);
    harness.takeChanges();
    EXPECT_EQ (engine.population, 60);
}

TEST_F (ParameterMapping, BassCutUsesEachFilterRate)
{
    // Before the first prepareToPlay the filters stand at 48000 Hz.
    map ("parBassCut", 1.0f);
    for (const auto& filter : engine.bassCutFilters)
    {
        EXPECT_EQ (filter.cutoff, 400.0f);
        EXPECT_EQ (filter.coef, 1.0f - 2513.2742f / 48000.0f);
        EXPECT_NEAR (filter.coef, 0.94764f, 1.0e-5f);
    }

    map ("parBassCut", 0.0f);
    for (const auto& filter : engine.bassCutFilters)
        EXPECT_EQ (filter.coef, 1.0f - 314.15927f / 48000.0f);

    // prepareToPlay recomputes the corner for its rate.
    map ("parBassCut", 1.0f);
    atRate (44100.0);
    for (const auto& filter : engine.bassCutFilters)
        EXPECT_EQ (filter.coef, 1.0f - 400.0f * 6.2831855f * (1.0f / 44100.0f));
}

TEST_F (ParameterMapping, EveryCallMarksTheStateEdited)
{
    for (const char* id : { "parAxis", "parRandLower", "parRandUpper", "noSuchParameter", "P3_parGain" })
    {
        processor.getProgramState().clearEdited();
        processor.parameterChanged (id, 0.5f);
        EXPECT_TRUE (processor.getProgramState().isEdited()) << id;
    }
}

TEST_F (ParameterMapping, ActiveStepIsAQuarterSecondFade)
{
    map ("parActive", 0.0f);
    EXPECT_EQ (engine.activeStep, -4.0f / 44100.0f);
    map ("parActive", 1.0f);
    EXPECT_EQ (engine.activeStep, 4.0f / 44100.0f);
}

// A block that the audio thread renders while the host's thread is in the middle of loading a
// program still has every value of the program before; the next block after the load has every
// value of the new one.
TEST_F (ParameterMapping, AProgramLoadLandsWholeBetweenTwoBlocks)
{
    RenderingHarness programOne;
    programOne.processor.setCurrentProgram (1);
    programOne.prepare (48000.0, 512);

    harness.prepare (48000.0, 512);
    const auto before = controlledValues (engine);
    ASSERT_NE (before, controlledValues (programOne.state));

    static RenderingHarness* audioThread;
    static int changesSeen;
    static bool unchangedInTheMiddle;
    audioThread = &harness;
    changesSeen = 0;
    unchangedInTheMiddle = false;
    static const std::vector<float>* valuesBefore;
    valuesBefore = &before;

    ProcessorProbe::observeParameterChanges ([] (const juce::String&, float)
    {
        if (++changesSeen != 100)
            return;

        auto block = makeNoise (2, 512, 0.3f);
        audioThread->render (block, 512);
        unchangedInTheMiddle = controlledValues (audioThread->state) == *valuesBefore;
    });

    processor.setCurrentProgram (1);
    ProcessorProbe::observeParameterChanges (nullptr);
    ASSERT_GT (changesSeen, 100);
    EXPECT_TRUE (unchangedInTheMiddle);

    harness.takeChanges();
    EXPECT_EQ (controlledValues (engine), controlledValues (programOne.state));
}

// prepareToPlay brings every rate-dependent value to the new rate, as if each parameter had
// just been set at that rate, without touching the edited flag or a finished fade.
class MappingAtNewRate : public ::testing::TestWithParam<double> {};

TEST_P (MappingAtNewRate, EqualsTheFormulasAtThatRate)
{
    const float rate = (float) GetParam();
    RenderingHarness harness;
    auto& engine = harness.state;

    harness.set ("parAllpassSpread", 0.5f);
    harness.set ("parPitchAll", 0.7f);
    harness.setPerson (7, "parPitchShift", 0.9f);
    harness.setPerson (7, "parDelayTime", 0.8f);
    harness.setPerson (7, "parPitchModSpeed", 0.6f);
    harness.setPerson (7, "parDelayModSpeed", 0.4f);
    harness.setPerson (7, "parPitchModGain", 1.0f);
    harness.setPerson (7, "parDelayModGain", 1.0f);
    harness.set ("parActive", 0.0f);
    harness.takeChanges();

    harness.processor.getProgramState().clearEdited();
    harness.prepare (rate, 512);
    EXPECT_FALSE (harness.processor.getProgramState().isEdited());

    const auto valueOf = [&] (const juce::String& id) { return harness.processor.getValueTreeState().getRawParameterValue (id)->load(); };

    for (int i = 0; i < maxPersons; ++i)
    {
        const auto& p = engine.persons;
        const auto prefix = "P" + juce::String (i) + "_";
        EXPECT_EQ (p.shiftCoef[i], mapping::shiftCoefficient (valueOf (prefix + "parPitchShift"), rate)) << "person " << i;
        EXPECT_EQ (p.pitchLfoCoef[i], mapping::pitchLfoCoefficient (valueOf (prefix + "parPitchModSpeed"), rate)) << "person " << i;
        EXPECT_EQ (p.delayLfoCoef[i], mapping::delayLfoCoefficient (valueOf (prefix + "parDelayModSpeed"), rate)) << "person " << i;
        EXPECT_EQ (p.pitchModDepth[i], mapping::pitchModDepthCoefficient (valueOf (prefix + "parPitchModGain"), rate)) << "person " << i;
        EXPECT_EQ (p.delayModDepth[i], mapping::delayModDepthSamples (valueOf (prefix + "parDelayModGain"), rate)) << "person " << i;
        EXPECT_EQ (p.targetDelay[i], mapping::delaySamples (valueOf (prefix + "parDelayTime"), rate)) << "person " << i;
        EXPECT_EQ (p.currentDelay[i], p.targetDelay[i]) << "person " << i;
        EXPECT_EQ (p.fadeStep[i], 0.0f) << "a pending fade is dropped";
    }

    EXPECT_EQ (engine.persons.targetDelay[7], (int) (0.8f * 0.3333333f * rate));

    // The depths keep their sound: the pitch swing in Hz (0.01 at 44.1 kHz swings a shift by
    // 70.2 Hz), the delay swing in seconds (550 samples at 44.1 kHz) and the reverb's
    // modulation depth in seconds (27.5 samples at 44.1 kHz). The delay-change fade keeps its
    // time too (see the block rendering tests).
    const auto& persons = engine.persons;
    const auto pi = juce::MathConstants<double>::pi;
    EXPECT_NEAR (persons.pitchModDepth[7] * rate / (2.0 * pi), 0.01 * 44100.0 / (2.0 * pi), 1.0e-3);
    EXPECT_NEAR (persons.delayModDepth[7] / rate, 550.0 / 44100.0, 1.0e-7);
    EXPECT_NEAR (engine.reverb.modDepth / rate, 27.5 / 44100.0, 1.0e-8);
    EXPECT_EQ (engine.pitchAllCoef, mapping::pitchAllCoefficient (0.7f, rate));
    EXPECT_EQ (engine.activeStep, -4.0f / rate);

    int lengths[2][8];
    ChaosRandom random;
    computeAllpassSpreadLengths (random, 0.5f, rate, lengths);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ (engine.allpassBanks[c][k].length, lengths[c][k]);

    EXPECT_EQ (engine.reverb.sampleRate, rate);
}

INSTANTIATE_TEST_SUITE_P (Rates, MappingAtNewRate, ::testing::Values (48000.0, 96000.0, 192000.0, 22050.0));

TEST_F (ParameterMapping, PrepareKeepsAFinishedFadeFinished)
{
    engine.activeStep = 0.0f;
    engine.activeFade = 0.0f;
    atRate (48000.0);
    EXPECT_EQ (engine.activeStep, 0.0f);
    EXPECT_EQ (engine.activeFade, 0.0f);

    engine.activeStep = 4.0f / 48000.0f;
    atRate (96000.0);
    EXPECT_EQ (engine.activeStep, 4.0f / 96000.0f);
}
