#include <juce_audio_processors/juce_audio_processors.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The built VST3 module driven through the SDK's interfaces by a host that treats it the way
// Ardour 7 does; JUCE's own host hands every block's parameter changes to the edit controller
// at once, so it never meets what follows. Like Ardour, this host
//  - selects a program from a thread of its own (not the plug-in's message thread) through the
//    program-change parameter: the edit controller hears it at once, the processor with the
//    next block;
//  - keeps the values the processor reports with each block as its own view of the parameters,
//    without handing them to the edit controller;
//  - told that parameter values changed (restartComponent with kParamValuesChanged), reads every
//    value from the edit controller and sends those that differ from its view to the processor
//    with the next block.

namespace
{
using namespace Steinberg;

// The SDK's interfaces are COM-style: released through release(), never deleted through a base.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

/** One parameter's changes within a block. */
class ValueQueue : public Vst::IParamValueQueue
{
public:
    explicit ValueQueue (Vst::ParamID idIn) : id (idIn) {}

    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return (int32) points.size(); }

    tresult PLUGIN_API getPoint (int32 index, int32& offset, Vst::ParamValue& value) override
    {
        if (index < 0 || index >= getPointCount())
            return kResultFalse;
        offset = 0;
        value = points[(size_t) index];
        return kResultTrue;
    }

    tresult PLUGIN_API addPoint (int32, Vst::ParamValue value, int32& index) override
    {
        points.push_back (value);
        index = getPointCount() - 1;
        return kResultTrue;
    }

    tresult PLUGIN_API queryInterface (const TUID, void** object) override { *object = nullptr; return kNoInterface; }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    Vst::ParamID id;
    std::vector<Vst::ParamValue> points;
};

/** The parameter changes that go into, or come out of, one block. */
class BlockChanges : public Vst::IParameterChanges
{
public:
    int32 PLUGIN_API getParameterCount() override { return (int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
    {
        return index >= 0 && index < getParameterCount() ? queues[(size_t) index].get() : nullptr;
    }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        for (index = 0; index < getParameterCount(); ++index)
            if (queues[(size_t) index]->getParameterId() == id)
                return queues[(size_t) index].get();
        queues.push_back (std::make_unique<ValueQueue> (id));
        return queues.back().get();
    }

    void add (Vst::ParamID id, Vst::ParamValue value)
    {
        int32 index = 0;
        addParameterData (id, index)->addPoint (0, value, index);
    }

    void clear() { queues.clear(); }

    tresult PLUGIN_API queryInterface (const TUID, void** object) override { *object = nullptr; return kNoInterface; }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    std::vector<std::unique_ptr<ValueQueue>> queues;
};

/** What the edit controller tells the host; restarts come on the plug-in's message thread. */
class ComponentHandler : public Vst::IComponentHandler
{
public:
    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }

    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if ((flags & Vst::kParamValuesChanged) != 0)
            ++valuesChangedNotices;
        noticed.notify_all();
        return kResultOk;
    }

    /** Takes the notices that arrive within the time given. */
    int takeValuesChangedNotices (std::chrono::milliseconds wait)
    {
        std::unique_lock<std::mutex> lock (mutex);
        noticed.wait_for (lock, wait, [this] { return valuesChangedNotices > 0; });
        return std::exchange (valuesChangedNotices, 0);
    }

    tresult PLUGIN_API queryInterface (const TUID requested, void** object) override
    {
        if (FUnknownPrivate::iidEqual (requested, FUnknown::iid) || FUnknownPrivate::iidEqual (requested, Vst::IComponentHandler::iid))
        {
            *object = this;
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    std::mutex mutex;
    std::condition_variable noticed;
    int valuesChangedNotices = 0;
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

template <typename Interface>
Interface* queried (FUnknown* object)
{
    void* result = nullptr;
    return object != nullptr && object->queryInterface (Interface::iid, &result) == kResultOk ? static_cast<Interface*> (result) : nullptr;
}

/** The module loaded, one instance of component and controller connected, processing. */
class ArdourLikeHost
{
public:
    ArdourLikeHost()
    {
        module = dlopen ((juce::String (VELMORA_VST3_BUNDLE) + "/Contents/x86_64-linux/Velmora.so").toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return;
        using Entry = bool (*) (void*);
        using GetFactory = IPluginFactory* (*)();
        moduleEntered = reinterpret_cast<Entry> (dlsym (module, "ModuleEntry")) (module);
        factory = reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory"))();

        for (int32 i = 0; factory != nullptr && component == nullptr && i < factory->countClasses(); ++i)
        {
            PClassInfo info;
            if (factory->getClassInfo (i, &info) == kResultOk && std::string (info.category) == kVstAudioEffectClass)
                factory->createInstance (info.cid, Vst::IComponent::iid, reinterpret_cast<void**> (&component));
        }
        if (component == nullptr || component->initialize (nullptr) != kResultOk)
            return;

        TUID controllerClass;
        if (component->getControllerClassId (controllerClass) != kResultOk
            || factory->createInstance (controllerClass, Vst::IEditController::iid, reinterpret_cast<void**> (&controller)) != kResultOk
            || controller->initialize (nullptr) != kResultOk)
            return;

        componentPoint = queried<Vst::IConnectionPoint> (component);
        controllerPoint = queried<Vst::IConnectionPoint> (controller);
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);
        controller->setComponentHandler (&handler);

        processor = queried<Vst::IAudioProcessor> (component);
        Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
        processor->setBusArrangements (&stereo, 1, &stereo, 1);
        Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, 48000.0 };
        processor->setupProcessing (setup);
        component->setActive (true);
        processor->setProcessing (true);

        // The host's first view: the controller in step with the component, as after loading.
        MemoryStream state;
        component->getState (&state);
        state.seek (0, IBStream::kIBSeekSet, nullptr);
        controller->setComponentState (&state);
        handler.takeValuesChangedNotices (std::chrono::milliseconds (0));

        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info;
            controller->getParameterInfo (i, info);
            if ((info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
                programParameter = info.id;
            else if ((info.flags & Vst::ParameterInfo::kCanAutomate) != 0)
                view[info.id] = controller->getParamNormalized (info.id);
        }
    }

    ~ArdourLikeHost()
    {
        if (processor != nullptr)
        {
            processor->setProcessing (false);
            component->setActive (false);
            processor->release();
        }
        if (componentPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
            componentPoint->release();
            controllerPoint->release();
        }
        if (controller != nullptr)
        {
            controller->setComponentHandler (nullptr);
            controller->terminate();
            controller->release();
        }
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
        if (factory != nullptr)
            factory->release();
        if (moduleEntered)
            reinterpret_cast<bool (*)()> (dlsym (module, "ModuleExit"))();
        if (module != nullptr)
            dlclose (module);
    }

    bool isRunning() const { return processor != nullptr && programParameter != Vst::kNoParamId; }

    void selectProgram (int program)
    {
        const auto value = program / 31.0;
        input.add (programParameter, value);
        controller->setParamNormalized (programParameter, value);
    }

    /** One block of silence; what the processor reports becomes the host's view. */
    void processBlock()
    {
        std::vector<float> left (blockSize), right (blockSize);
        float* channels[] = { left.data(), right.data() };
        Vst::AudioBusBuffers in, out;
        in.numChannels = out.numChannels = 2;
        in.channelBuffers32 = out.channelBuffers32 = channels;

        BlockChanges output;
        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = blockSize;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &in;
        data.outputs = &out;
        data.inputParameterChanges = &input;
        data.outputParameterChanges = &output;
        processor->process (data);
        input.clear();

        for (int32 i = 0; i < output.getParameterCount(); ++i)
        {
            auto* queue = output.getParameterData (i);
            int32 offset = 0;
            Vst::ParamValue value = 0;
            if (view.count (queue->getParameterId()) != 0 && queue->getPoint (queue->getPointCount() - 1, offset, value) == kResultTrue)
                view[queue->getParameterId()] = value;
        }
    }

    /** Ardour's answer to kParamValuesChanged, for each notice that arrives within the time given. */
    void answerValuesChangedNotices (std::chrono::milliseconds wait)
    {
        if (handler.takeValuesChangedNotices (wait) == 0)
            return;
        for (auto& [id, value] : view)
        {
            const auto controllerValue = controller->getParamNormalized (id);
            if (controllerValue != value)
            {
                input.add (id, controllerValue);
                value = controllerValue;
            }
        }
    }

    /** The plug-in's own state XML, from the component's state. */
    std::unique_ptr<juce::XmlElement> pluginState()
    {
        MemoryStream stream;
        component->getState (&stream);
        // A 16-byte header and a 160-byte bank header come before the plug-in's own block.
        constexpr int64 blockStart = 16 + 160;
        const auto* bytes = reinterpret_cast<const char*> (stream.getData());
        if (stream.getSize() <= blockStart)
            return nullptr;
        return juce::AudioProcessor::getXmlFromBinary (bytes + blockStart, (int) (stream.getSize() - blockStart));
    }

private:
    static constexpr int32 blockSize = 512;
    void* module = nullptr;
    bool moduleEntered = false;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    ComponentHandler handler;
    Vst::ParamID programParameter = Vst::kNoParamId;
    std::map<Vst::ParamID, Vst::ParamValue> view;
    BlockChanges input;
};

TEST (ArdourLikeHost, ProgramsSelectedInTurnStayInThePlugIn)
{
    // Stepping through presets, each given a block and time for the plug-in's notices: the
    // plug-in must end up holding the program selected last. It announced each selection back
    // as a program change; the VST3 layer then asked the host to read every value again from
    // the edit controller, which still held the values of the start, and the host sent those
    // back to the processor.
    ArdourLikeHost host;
    ASSERT_TRUE (host.isRunning()) << "the module at " << VELMORA_VST3_BUNDLE << " did not start";
    const auto programs = juce::parseXML (juce::File (VELMORA_PROGRAMS_FILE));
    ASSERT_NE (programs, nullptr);

    for (const int program : { 7, 11, 0 })
    {
        SCOPED_TRACE (program);
        host.selectProgram (program);
        host.processBlock();
        host.answerValuesChangedNotices (std::chrono::milliseconds (1000));
        host.processBlock();

        const auto state = host.pluginState();
        ASSERT_NE (state, nullptr);
        const auto* expected = programs->getChildElement (program);
        EXPECT_EQ (state->getStringAttribute ("currentName"), expected->getStringAttribute ("currentName"));

        int differing = 0;
        for (int i = 4; i < state->getNumAttributes(); ++i)
            if ((float) state->getAttributeValue (i).getDoubleValue()
                != (float) expected->getDoubleAttribute (state->getAttributeName (i)))
                ++differing;
        EXPECT_EQ (differing, 0) << "of the plug-in's " << state->getNumAttributes() - 4 << " parameter values differ from the program's";
    }
}
} // namespace
