// Pieces::PictureCut: shows one cell of a picture cut into a grid, so pieces and slots come from one
// picture instead of being drawn apart.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"

namespace Pieces {

/// On creation, sets the SpriteRenderer of its object to cell `cell` (row by row from the top left) of
/// `picture` cut into `columns` × `rows` equal cells, pivoted at the cell's centre. Cells outside the grid
/// and pictures that do not load leave the renderer as it was. Main thread only.
class PictureCut : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("picture", &PictureCut::picture)
            .Field("columns", &PictureCut::columns)
            .Field("rows", &PictureCut::rows)
            .Field("cell", &PictureCut::cell);
    }

    void Awake() override { Apply(); }
    /// The cell of `whole`; false (and `whole` unchanged) when the grid or the cell is out of range.
    static bool Cut(engine::Sprite& whole, int columns, int rows, int cell);

    std::string picture;
    int columns = 1;
    int rows = 1;
    int cell = 0;

private:
    void Apply();
};

}  // namespace Pieces
