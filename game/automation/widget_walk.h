// WidgetWalk: the widgets of the open views as automation sees them, and finding a control to press.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace OstrilonGame::Automation {

/// One active widget of an open view.
struct WidgetInfo {
    std::string path;  // "/UI/FOREGROUND/Home/PlayButton"
    std::string view;  // the view's path, "UI/Views/Home"
    std::string kind;  // button, toggle, slider, text, image, input
    std::string text;  // what its labels show, in logical order
    bool interactable = false;
    std::array<float, 4> rect{};  // x, y, w, h in screen pixels from the bottom-left
    /// A text's drawn glyphs and icons, x, y, w, h in screen pixels; none for other kinds or empty text.
    std::optional<std::array<float, 4>> textRect;
};

/// Every active widget of every open view, layer by layer from BACKGROUND up, each layer's views bottom
/// first, each view's objects in tree order. Main thread only.
std::vector<WidgetInfo> OpenWidgets();

/// The object path of `object` from its scene's top ("/UI/FOREGROUND/Home/PlayButton").
std::string ObjectPath(const engine::GameObject& object);

/// Whether `path` matches `pattern`, where "*" stands for any run of characters ("/" included), so
/// "*/HintButton" matches the hint button of any view.
bool PathMatches(std::string_view pattern, std::string_view path);

/// The control a press step means: for a pattern with "*", the first active interactable button or
/// toggle of the open views whose path matches, searched from the top layer down and each layer's top
/// view first (what a player sees first); otherwise the object at that exact path. Null when none.
engine::GameObject* FindPressable(std::string_view pattern);

/// Presses a button, toggle or view button on `object` as a click would; false when it holds none or it
/// is not active and interactable.
bool PressObject(engine::GameObject& object);

}  // namespace OstrilonGame::Automation
