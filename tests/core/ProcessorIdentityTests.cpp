/*
 * Tests how the processor presents itself to a host: which bus layouts it accepts, the fixed
 * answers it gives about name, MIDI and programs, the parameter notifications its constructor
 * sends, the state a new instance starts in, and the one-shot timer a program selection starts.
 * Each test builds its own VelmoraAudioProcessor. The tests read it through helpers from
 * ProcessorSnapshot.h: parameterIDAt and valueOf for lookups, factoryPrograms for the stored
 * program values, and ParameterChangeRecorder for the constructor's notifications.
 */
#include "ProcessorSnapshot.h"
#include "support/EngineProbe.h"

#include <gtest/gtest.h>

// The instance as the format layer sees it: identity, buses, construction and teardown.

namespace
{
using Set = juce::AudioChannelSet;

// An empty vector adds no bus on that side, which is how the "no input bus" and "no output bus"
// cases below are built.
juce::AudioProcessor::BusesLayout layout (std::vector<Set> inputs, std::vector<Set> outputs)
{
    juce::AudioProcessor::BusesLayout result;
    for (const auto& set : inputs)
        result.inputBuses.add (set);
    for (const auto& set : outputs)
        result.outputBuses.add (set);
    return result;
}

TEST (ProcessorIdentity, AcceptsOnlyMonoToMonoAndStereoToStereo)
{
    // Only the two matching mono and stereo rows expect acceptance. Matching channel counts are
    // not enough: 5.1 to 5.1 and quad to quad are refused.
    const struct
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    } cases[] {
        { "mono to mono",            layout ({ Set::mono() },       { Set::mono() }),       true },
        { "stereo to stereo",        layout ({ Set::stereo() },     { Set::stereo() }),     true },
        { "mono to stereo",          layout ({ Set::mono() },       { Set::stereo() }),     false },
        { "stereo to mono",          layout ({ Set::stereo() },     { Set::mono() }),       false },
        { "disabled input, stereo",  layout ({ Set::disabled() },   { Set::stereo() }),     false },
        { "no input bus, mono",      layout ({},                    { Set::mono() }),       false },
        { "stereo, disabled output", layout ({ Set::stereo() },     { Set::disabled() }),   false },
        { "both disabled",           layout ({ Set::disabled() },   { Set::disabled() }),   false },
        { "stereo, no output bus",   layout ({ Set::stereo() },     {}),                    false },
        { "no buses at all",         layout ({},                    {}),                    false },
        { "5.1 to 5.1",              layout ({ Set::create5point1() }, { Set::create5point1() }), false },
        { "quad to quad",            layout ({ Set::quadraphonic() }, { Set::quadraphonic() }),   false },
    };

    // One instance serves every row, since isBusesLayoutSupported only answers a query. The
    // streamed description names the failing row.
    VelmoraAudioProcessor processor;

    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.accepted) << c.what;
}

TEST (ProcessorIdentity, AnswersTheHostsIdentityQuestions)
{
    VelmoraAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Velmora");
    EXPECT_GT (processor.getTailLengthSeconds(), 0.0); // program 0's reverb (TailLengthTests.cpp)
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    // 32 programs means bank indexes 0 to 31, which the factory-program tests walk through.
    EXPECT_EQ (processor.getNumPrograms(), 32);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Many Monks");
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());

    // ASSERT rather than EXPECT, so the getBus (…, 0) calls below are never reached when a bus is
    // missing.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());

    // An index outside the bank (the editor's -1 after a declined change) is kept, but the host
    // is still told the last program of the bank.
    processor.getProgramState().setProgram (-1);
    // A fresh instance has never selected anything but program 0, so 0 is the last bank program it
    // can report even though ProgramState now holds -1.
    EXPECT_EQ (processor.getCurrentProgram(), 0);
}

// The recorder must exist before the processor so that its clear and its hook come before the
// constructor's calls. 992 is 2 × 496: each parameter is reported at its default twice in creation
// order, and the program-0 load follows.
TEST (ProcessorConstruction, SendsEveryDefaultTwiceThenOnlyProgramZerosChanges)
{
    ParameterChangeRecorder recorder;
    VelmoraAudioProcessor processor;
    // auto deduces a vector, so this is a copy of the calls at this moment; later notifications do
    // not change it.
    const auto calls = ParameterChangeRecorder::calls();
    const auto program0 = factoryPrograms();
    const auto& stored = *program0->getChildElement (0);
    const auto& parameters = processor.getParameters();

    ASSERT_GE (calls.size(), 992u);

    for (size_t k = 0; k < 992; ++k)
    {
        // The modulo maps both passes onto the same positions. For example, call 500 checks
        // position 4 and call 495 checks position 495.
        const int position = (int) (k % 496);
        auto* parameter = processor.getValueTreeState().getParameter (parameterIDAt (processor, position));
        ASSERT_EQ (calls[k].id, parameterIDAt (processor, position)) << "call " << k;
        // Recorded values are in real units, so the normalised default is converted with
        // convertFrom0to1 before comparing.
        EXPECT_EQ (calls[k].value, parameter->convertFrom0to1 (parameter->getDefaultValue())) << "call " << k;
    }

    // The defaults in real units, as the mapping sees them in both passes.
    for (size_t pass : { 0u, 496u })
    {
        // The offsets are creation positions within a pass. Position 495 is the last parameter, so
        // its ID pins down the end of each pass.
        EXPECT_FLOAT_EQ (calls[pass + 0].value, 1.0f);  // parPopulation
        EXPECT_EQ (calls[pass + 7].value, 0.0f);        // parAxis
        EXPECT_EQ (calls[pass + 15].value, 0.0f);       // parBassCut
        EXPECT_EQ (calls[pass + 22].value, 0.5f);       // P0_parPan
        EXPECT_EQ (calls[pass + 495].id, "P59_parGain");
    }

    // The program-0 load notifies only the parameters it moves off their defaults, in creation order.
    std::vector<juce::String> expectedIDs, loadIDs;
    // Stored program attributes hold normalised values, so they are compared directly with
    // getDefaultValue. Only the parameters whose value differs are expected in the load's
    // notifications.
    for (auto* parameter : parameters)
    {
        const auto& id = dynamic_cast<juce::AudioProcessorParameterWithID&> (*parameter).paramID;
        if ((float) stored.getDoubleAttribute (id) != parameter->getDefaultValue())
            expectedIDs.push_back (id);
    }
    // Everything after the two default passes belongs to the program-0 load.
    for (size_t k = 992; k < calls.size(); ++k)
    {
        loadIDs.push_back (calls[k].id);
        auto* parameter = processor.getValueTreeState().getParameter (calls[k].id);
        // Each load call must carry the stored value in real units, which is the same conversion
        // used for the defaults.
        EXPECT_FLOAT_EQ (calls[k].value, parameter->convertFrom0to1 ((float) stored.getDoubleAttribute (calls[k].id)))
            << calls[k].id;
    }
    EXPECT_EQ (loadIDs, expectedIDs);
    // Without this the order comparison would pass vacuously if program 0 matched every default.
    EXPECT_FALSE (expectedIDs.empty());
}

TEST (ProcessorConstruction, NewInstanceHoldsProgramZero)
{
    VelmoraAudioProcessor processor;
    const auto programs = factoryPrograms();
    const auto& stored = *programs->getChildElement (0);

    EXPECT_EQ (processor.getProgramState().getProgram(), 0);
    EXPECT_EQ (processor.getCurrentName(), "Many Monks");
    EXPECT_EQ (processor.getPopulation(), 50);
    EXPECT_EQ (processor.getPersonSelected(), 2);
    EXPECT_EQ (processor.getAxis(), 0);
    EXPECT_EQ (processor.getProgramState().getWindowHeight(), 0);
    EXPECT_EQ (processor.getProgramState().getAlertChoice(), 0);
    EXPECT_TRUE (processor.getProgramState().hasLoadToShow());
    EXPECT_FALSE (processor.getProgramState().isEdited());
    EXPECT_EQ (EngineProbe (ProcessorProbe (processor).engine).activeFade, 1.0f);
    // Construction loads program 0 without starting the timer that setCurrentProgram starts.
    EXPECT_FALSE (processor.isTimerRunning());

    // The stored double is cast to float and compared exactly, so any rounding on load would fail
    // here.
    for (int position = 0; position < 496; ++position)
    {
        const auto id = parameterIDAt (processor, position);
        ASSERT_TRUE (stored.hasAttribute (id)) << id;
        EXPECT_EQ (valueOf (processor, id), (float) stored.getDoubleAttribute (id)) << id;
    }
}

TEST (ProcessorLifecycle, TheProgramTimerFiresOnceAndClearsTheEditedFlag)
{
    VelmoraAudioProcessor processor;
    // Selecting a program starts a 250 ms timer.
    processor.setCurrentProgram (5);
    EXPECT_TRUE (processor.isTimerRunning());
    EXPECT_EQ (processor.getTimerInterval(), 250);

    // The flag is set after the selection so that only the timer's firing can clear it.
    processor.getProgramState().markEdited();
    // 400 ms covers one 250 ms tick but not two (500 ms). The stopped timer below therefore shows
    // that the first tick stopped it.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);

    EXPECT_FALSE (processor.getProgramState().isEdited());
    EXPECT_FALSE (processor.isTimerRunning());
}
} // namespace
