// DrawPuzzle3DGame::Editor::CameraInfo: a camera preset shared by the editor and the draw level.
#pragma once

#include <string>

#include "engine/math/vector2.h"

namespace DrawPuzzle3DGame::Editor {

/// One camera preset: line 1 of a level text picks one by index, in the editor's table and in the play
/// level's list alike, so both must hold the same presets at the same indices.
struct CameraInfo {
    std::string name;
    /// Camera position in the editor (x, y); the play level does not use it.
    engine::Vector2 position;
    /// Orthographic size for this preset.
    float zoomSize = 5;
};

}  // namespace DrawPuzzle3DGame::Editor
