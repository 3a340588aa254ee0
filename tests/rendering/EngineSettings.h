#pragma once

// What the controls set in an engine, side by side, so that two engines (or one engine before
// and after a load) compare as wholes: the mapped values of every person and the globals.

#include "support/EngineProbe.h"

#include <vector>

inline std::vector<float> controlledValues (const EngineProbe& e)
{
    std::vector<float> values { (float) e.population, (float) e.personSelected, e.solo ? 1.0f : 0.0f,
                                e.wetGain, e.dryGain, e.allpassSpread, e.pitchAllCoef,
                                e.reverb.wet, e.reverb.decay, e.reverb.lowCut, e.reverb.highCut,
                                e.bassCutFilters[0].coef, e.bassCutFilters[1].coef };

    const auto& p = e.persons;

    for (int j = 0; j < maxPersons; ++j)
        values.insert (values.end(), { p.shiftCoef[j], p.pitchLfoCoef[j], p.pitchModDepth[j], (float) p.targetDelay[j],
                                       p.delayLfoCoef[j], p.delayModDepth[j], p.panLeft[j], p.panRight[j], p.gain[j] });

    return values;
}
