// Registration of the numbered-bomb mode's components, and its part of the automation dump.
#pragma once

#include <string>

namespace BombNumber {

/// Registers "BombNumber.Level", "BombNumber.BombItem" and "BombNumber.ExplosionFlash". Call once after the
/// level framework's components.
void RegisterBombComponents();

/// The loaded bomb level as JSON: the next id to tap, the number of bombs, whether it was refused (and
/// why) and each bomb's id, label and whether it popped; "null" while none is loaded.
std::string BombStateJson();

}  // namespace BombNumber
