#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <ostream>
#include <vector>

/** One built deliverable and the JUCE format that hosts it. */
struct Deliverable
{
    const char* label;      // test-name suffix: "VST3", "VST2"
    const char* formatName; // JUCE's format name: "VST3", "VST"
    const char* path;       // what the format loads: the bundle folder or the library
};

/** Names the deliverable in test output. */
inline void PrintTo (const Deliverable& deliverable, std::ostream* out)
{
    *out << deliverable.label;
}

/** The deliverables this build produced, each with its hosting format compiled in. */
std::vector<Deliverable> builtDeliverables();

/** Those of them in one of JUCE's formats ("VST3", "VST"). */
std::vector<Deliverable> builtDeliverablesIn (const juce::String& formatName);

/** The plug-in's own state block: "VC2!", the XML's byte count, the XML and a zero byte. */
struct StateBlock
{
    size_t size = 0; // bytes of the whole block, 0 when none starts at the given place
    std::unique_ptr<juce::XmlElement> xml;
};

/** The state block starting at `data`, within `available` bytes. */
StateBlock readStateBlock (const char* data, size_t available);

/** One parameter set by a test: its index in the host's list and its normalised value. */
struct ParameterEdit
{
    int index;
    float value;
};

/** Restores the plug-in's own state block with nothing but a stored editor height and the first
    program's name, as a host reloading a project does: an open editor takes that height, and
    the parameters stay as they are. False when the host's state could not be read. */
bool restoreStateWithHeight (juce::AudioPluginInstance& plugin, int uiHeight);

/** The program that state tests load and edit ("Metal Ear Box": bass cut on, person 22 selected). */
constexpr int editedProgram = 15;

/** Prepares a hosted instance, loads editedProgram and sets a few parameters as a host would,
    one of them away from the program's value: what a saved state has to carry. */
std::vector<ParameterEdit> loadProgramAndEdit (juce::AudioPluginInstance& plugin);

/** A host's view of one deliverable: its scanned description and fresh instances of it. */
class HostedPlugin
{
public:
    explicit HostedPlugin (const Deliverable& deliverable);

    /** Null when the scan found nothing. */
    const juce::PluginDescription* getDescription() const { return description.get(); }

    /** A new instance at 48 kHz and 512 samples, or null with the host's message in error. */
    std::unique_ptr<juce::AudioPluginInstance> createInstance (juce::String& error);

private:
    juce::AudioPluginFormatManager formatManager;
    std::unique_ptr<juce::PluginDescription> description;
};
