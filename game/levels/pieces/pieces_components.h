// Registration of the pieces mode's components for data files.
#pragma once

#include <string>

namespace Pieces {

/// Registers "Pieces.Level", "Pieces.PieceItem", "Pieces.ActivePiece" and "Pieces.PictureCut". Call once
/// after the level framework's components.
void RegisterPiecesComponents();

/// The running pieces level for the automation dump: {"slots": N, "taken": K}; "" without one.
std::string PiecesStateJson();

}  // namespace Pieces
