// HomeLocation: where the home screen opens, set by the play flow before it pushes the home view.
#pragma once

namespace OstrilonGame {

enum class HomeLocation { START = 0, RESULT = 1, INGAME = 2, CREATIVE = 3 };

/// The entry location the next home view reads (HomeView.location). Main thread only.
struct HomeEntry {
    static inline HomeLocation location = HomeLocation::START;
};

}  // namespace OstrilonGame
