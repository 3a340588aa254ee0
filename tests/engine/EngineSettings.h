#pragma once

// What the controls set in an engine, side by side, so that two engines (or one engine before
// and after a load) compare as wholes: the mapped values of every person and the globals.

#include "engine/EnsembleEngine.h"

#include <vector>

inline std::vector<float> controlledValues (const EnsembleEngine& e)
{
    std::vector<float> values { (float) e.population, (float) e.personSelected, e.solo ? 1.0f : 0.0f,
                                e.wetGain, e.dryGain, e.allpassSpread, e.pitchAllCoef,
                                e.reverb->wet, e.reverb->decay, e.reverb->lowCut, e.reverb->highCut,
                                e.bassCutFilters[0].coef, e.bassCutFilters[1].coef };

    for (const auto& p : e.persons)
        values.insert (values.end(), { p.shiftCoef, p.pitchLfoCoef, p.pitchModDepth, (float) p.targetDelay,
                                       p.delayLfoCoef, p.delayModDepth, p.panLeft, p.panRight, p.gain });

    return values;
}
