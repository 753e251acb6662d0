// Builds: an engine library linking the physics libraries sees them whole and what they link (picking).
#include "engine/physics2d/internal/physics_world2d.h"
#include "engine/physics3d/internal/physics_world3d.h"
#include "engine/picking/picking.h"
