// UILayer: the four view layers, bottom to top.
#pragma once

#include <optional>
#include <string_view>

namespace OstrilonGame {

enum class UILayer { BACKGROUND = 0, FOREGROUND = 1, OVERLAY = 2, LOGO_LAYER = 3, COUNT = 4 };

/// "BACKGROUND", "FOREGROUND", "OVERLAY", "LOGO_LAYER".
std::string_view LayerName(UILayer layer);
std::optional<UILayer> LayerFromName(std::string_view name);

}  // namespace OstrilonGame
