#pragma once

#include "ProgramDescription.h"

#include <vector>

namespace velmora::programs
{
/** The 32 factory programs in menu order; the first is the sound of a new instance. */
const std::vector<ProgramDescription>& factoryPrograms();
} // namespace velmora::programs
