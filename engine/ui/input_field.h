// Input fields: editable text with a character limit, keyboard focus and edit events.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

/// Takes the keyboard focus when clicked (SDL text input starts), edits `text` from typed text and
/// Backspace, and ends editing on Return, Escape or a press elsewhere. `characterLimit` counts code points
/// (0: no limit). Events: value changed on each edit, end edit when editing ends, then deselect. A label
/// (Text) shows the value; a placeholder label shows while it is empty. Main thread only.
class InputField : public Selectable {
public:
    template <typename B>
    static void Reflect(B& b) {
        ReflectSelectable<InputField>(b);
        b.Field("text", &InputField::text)
            .Field("characterLimit", &InputField::characterLimit)
            .Field("textComponent", &InputField::textComponent)
            .Field("placeholder", &InputField::placeholder)
            .Field("onValueChanged", &InputField::onValueChanged)
            .Field("onEndEdit", &InputField::onEndEdit)
            .Field("onDeselect", &InputField::onDeselect)
            .Method("Focus", &InputField::Focus);
    }

    int characterLimit = 0;
    /// The label that shows the value, and the one shown instead while the value is empty.
    Handle<engine::Text> textComponent;
    Handle<engine::Text> placeholder;
    SceneEvent onValueChanged;
    SceneEvent onEndEdit;
    SceneEvent onDeselect;
    Event<const std::string&> valueChanged;
    Event<const std::string&> endEdit;

    const std::string& Text() const { return text; }
    /// Replaces the text (cut to the limit); listeners hear it when it differs and `notify`.
    void SetText(const std::string& value, bool notify = true);
    bool IsFocused() const { return focused; }
    /// Takes the keyboard focus through the event system.
    void Focus();

    void OnPointerClick(const PointerEvent&) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UiKey key) override;
    void OnDeselect() override;
    void OnDisable() override;
    void OnEnable() override { ShowText(); }

    /// Code points in a UTF-8 string; a cut keeps whole code points.
    static size_t CodePoints(const std::string& utf8);
    static std::string CutToCodePoints(const std::string& utf8, size_t count);

private:
    void ShowText();
    std::string text;
    bool focused = false;
};

}  // namespace engine
