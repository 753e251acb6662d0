// Registration of the draw puzzles' components for data files, and their section of the state dump.
#pragma once

#include <cstdint>
#include <string>

namespace DrawPuzzle3DGame {

class Level;

/// Registers the draw level and its items under their data names ("DrawPuzzle3DGame.Level", ...). Call once
/// after the engine's and the level framework's components.
void RegisterDrawComponents();

/// A 64-bit FNV-1a hash of the exact bits of every drawn body's and the character's final position and
/// rotation, in level order: equal hashes mean the same strokes played out identically.
uint64_t BodiesHash(const Level& level);

/// The dump's "draw" section of the first running draw level as JSON text ({"strokes", "points",
/// "bodies", "actionStarted", "result", ...}), or an empty text when no draw level exists.
std::string DrawStateJson();

}  // namespace DrawPuzzle3DGame
