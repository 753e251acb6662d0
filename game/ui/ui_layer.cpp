// Layer names for data files, dumps and scripts.
#include "game/ui/ui_layer.h"

#include <array>

namespace OstrilonGame {

namespace {
// Maps UILayer values to names and back by position in one table, so the table's order must match
// the enum's values.
constexpr std::array<std::string_view, 4> NAMES{"BACKGROUND", "FOREGROUND", "OVERLAY", "LOGO_LAYER"};
}

std::string_view LayerName(UILayer layer) {
    auto i = static_cast<size_t>(layer);
    // This fallback is not in the table, so LayerFromName cannot read it back.
    return i < NAMES.size() ? NAMES[i] : "COUNT";
}

std::optional<UILayer> LayerFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) return static_cast<UILayer>(i);
    }
    return std::nullopt;
}

}  // namespace OstrilonGame
