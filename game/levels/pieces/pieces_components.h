// Registration of the pieces mode's components for data files.
#pragma once

namespace Pieces {

/// Registers "Pieces.Level", "Pieces.PieceItem", "Pieces.ActivePiece" and "Pieces.PictureCut". Call once
/// after the level framework's components.
void RegisterPiecesComponents();

}  // namespace Pieces
