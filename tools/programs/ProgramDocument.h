#pragma once

#include "ProgramDescription.h"
#include "core/ParameterTable.h"

#include <array>
#include <memory>
#include <vector>

namespace velmora::programs
{
/** Every parameter's normalised value for one program, in parameter order. The persons'
    draws come from a generator seeded with the program's position, so changing one
    program leaves the others as they were. */
std::array<float, numParameters> programValues (const ProgramDescription& program, int position);

/** The "presets" document: one child per program, named by position. */
std::unique_ptr<juce::XmlElement> makeProgramDocument (const std::vector<ProgramDescription>& programs);
} // namespace velmora::programs
