// Registration of every component type the game's scenes and templates name.
#pragma once

namespace OstrilonGame {

/// Registers the game's components (and the engine input components they rely on). Call once before
/// loading scenes; calling again re-registers the same types.
void RegisterGameComponents();

}  // namespace OstrilonGame
