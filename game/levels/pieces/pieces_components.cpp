// Registration of the pieces mode's level and items.
#include "game/levels/pieces/pieces_components.h"

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "game/levels/pieces/active_piece.h"
#include "game/levels/pieces/picture_cut.h"
#include "game/levels/pieces/pieces_level.h"

namespace Pieces {

// Binds the pieces mode's classes to the names data files use for them, and reports the running
// level's progress as JSON.
void RegisterPiecesComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Level>("Pieces.Level");
    ComponentRegistry::Register<PieceItem>("Pieces.PieceItem");
    ComponentRegistry::Register<ActivePiece>("Pieces.ActivePiece");
    ComponentRegistry::Register<PictureCut>("Pieces.PictureCut");
}

std::string PiecesStateJson() {
    Level* level = engine::SceneManager::FindObjectOfType<Level>(false);
    if (!level) return {};
    // A slot counts as taken when it is given out, so both numbers can be equal while the last
    // piece is still in flight.
    return "{\"slots\": " + std::to_string(level->TotalPieces()) +
           ", \"taken\": " + std::to_string(level->FinishPieces()) + "}";
}

}  // namespace Pieces
