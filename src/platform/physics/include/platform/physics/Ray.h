// Ray and Bounds of the physics queries: the engine's geometric value types, kept under this name
// for code that includes them from here.
#pragma once

#include "platform/engine/Geometry.h"
