// Must not build: the physics libraries do not link input, so what links only them cannot see it.
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
