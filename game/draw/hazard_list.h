// HazardList: where a draw level's dangers lie on the screen, for checks of how well they stand out.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace DrawPuzzle3DGame {

/// One danger of the loaded draw level as the main camera shows it.
struct HazardView {
    std::string name;
    std::string kind;             // "spikes", "bomb", "saucer", "cactus"
    std::array<float, 4> rect{};  // x, y, w, h in screen pixels from the bottom-left
};

/// The active spikes (dead zones), bombs, saucers and cacti of the loaded scenes whose drawn meshes
/// (sprites for a cactus) the main camera sees, each as the screen box around them. Empty without a main
/// camera. Main thread only.
std::vector<HazardView> VisibleHazards();

}  // namespace DrawPuzzle3DGame
