// Must not build: code outside the engine sees the public headers of what it links, never internal/ ones.
#include "engine/physics2d/internal/physics_world2d.h"
#include "engine/physics2d/physics2d.h"
