// CustomizeButton: a shop tab or buy button that shows an enabled and a disabled look.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/ui_image.h"

namespace OstrilonGame {

/// Look 0 (enabled) or 1 (disabled): `statusColor` tints `CustomButton`, `statusIcon` is the sprite of
/// `ButtonIcon` (either list may be shorter: a missing entry keeps the current value). Pressing it (its
/// Button calls OnPressed) reports to `pressedAction` whatever its look. Main thread only.
class CustomizeButton : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("CustomButton", &CustomizeButton::CustomButton)
            .Field("ButtonIcon", &CustomizeButton::ButtonIcon)
            .Field("statusIcon", &CustomizeButton::statusIcon)
            .Field("statusColor", &CustomizeButton::statusColor)
            .Field("forceNativeSize", &CustomizeButton::forceNativeSize);
        b.Method("OnPressed", &CustomizeButton::OnPressed);
    }

    void SetEnable(bool value);
    bool Enabled() const { return enable; }
    void OnPressed();

    engine::Handle<engine::UiImage> CustomButton, ButtonIcon;
    std::vector<std::string> statusIcon;
    std::vector<engine::Color> statusColor;
    /// The icon takes its sprite's natural size after a change of look.
    bool forceNativeSize = true;
    std::function<void(CustomizeButton*)> pressedAction;

private:
    bool enable = true;
};

}  // namespace OstrilonGame
