#pragma once

// Everything lives in aeffect.h; the host code includes both names.
#include "aeffect.h"
