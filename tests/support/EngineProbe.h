#pragma once

// The engine's state, which only the engine's own functions touch, opened to the tests: the
// plain reference renderer steps it sample by sample, the mapping tests read what the controls
// set, and the fault fixtures put values that are not numbers into its memories.

#include "engine/EnsembleEngine.h"

struct EngineProbe
{
    explicit EngineProbe (EnsembleEngine& e)
        : engine (e), sampleRate (e.sampleRate), population (e.population), personSelected (e.personSelected),
          solo (e.solo), wetGain (e.wetGain), dryGain (e.dryGain), allpassSpread (e.allpassSpread),
          pitchAllCoef (e.pitchAllCoef), persons (e.persons), allpassBanks (e.allpassBanks), splitters (e.splitters),
          bassCutFilters (e.bassCutFilters), reverb (*e.reverb), activeFade (e.activeFade), activeStep (e.activeStep),
          clipLevel (e.clipLevel), history (e.history), dryBuffers (e.dryBuffers)
    {
    }

    EnsembleEngine& engine;
    float& sampleRate;
    int& population;
    int& personSelected;
    bool& solo;
    float& wetGain;
    float& dryGain;
    float& allpassSpread;
    float& pitchAllCoef;
    PersonLanes& persons;
    AllpassDelay (&allpassBanks)[2][8];
    HilbertSplitter& splitters;
    BassCutFilter (&bassCutFilters)[2];
    ReverbNetwork& reverb;
    float& activeFade;
    float& activeStep;
    std::atomic<float>& clipLevel;
    SplitterHistory& history;
    std::vector<float> (&dryBuffers)[2];
};
