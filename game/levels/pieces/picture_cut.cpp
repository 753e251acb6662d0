// Pieces::PictureCut: the sub-rectangle of one grid cell of a sprite.
#include "game/levels/pieces/picture_cut.h"

#include "engine/core/game_object.h"

namespace Pieces {

bool PictureCut::Cut(engine::Sprite& whole, int columns, int rows, int cell) {
    if (!whole.Valid() || columns < 1 || rows < 1 || cell < 0 || cell >= columns * rows) return false;
    const float w = whole.region.width / static_cast<float>(columns);
    const float h = whole.region.height / static_cast<float>(rows);
    const int column = cell % columns;
    const int rowFromTop = cell / columns;
    // Regions count from the texture's bottom edge, rows from the top.
    whole.region = engine::Rect(whole.region.x + w * static_cast<float>(column),
                                whole.region.y + h * static_cast<float>(rows - 1 - rowFromTop), w, h);
    whole.pivot = {0.5f, 0.5f};
    whole.border = {};
    return true;
}

void PictureCut::Apply() {
    auto* renderer = GetGameObject().GetComponent<engine::SpriteRenderer>();
    if (!renderer || picture.empty()) return;
    engine::Sprite sprite = engine::Sprite::Load(picture);
    if (Cut(sprite, columns, rows, cell)) renderer->sprite = sprite;
}

}  // namespace Pieces
