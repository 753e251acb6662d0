// Input field editing: focus, UTF-8 aware limits and backspace, and the edit events.
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

size_t InputField::CodePoints(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        n += IsContinuation(c) ? 0 : 1;
    return n;
}

std::string InputField::CutToCodePoints(const std::string& utf8, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        if (seen == count) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

void InputField::SetText(const std::string& value, bool notify) {
    std::string next =
        characterLimit > 0 ? CutToCodePoints(value, static_cast<size_t>(characterLimit)) : value;
    if (next == text) return;
    text = std::move(next);
    ShowText();
    if (!notify) return;
    valueChanged.Invoke(text);
    onValueChanged.Invoke();
}

void InputField::ShowText() {
    if (engine::Text* label = textComponent.Get()) label->text = text;
    if (engine::Text* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}

void InputField::Focus() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&GetGameObject());
    focused = true;
}

void InputField::OnPointerClick(const PointerEvent&) {
    Focus();
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused) return;
    // Line breaks and other control characters end up in single-line fields from paste; drop them.
    std::string clean;
    for (unsigned char c : utf8) {
        if (c >= 0x20 && c != 0x7F) clean += static_cast<char>(c);
    }
    SetText(text + clean);
}

void InputField::OnKey(UiKey key) {
    if (!focused) return;
    if (key == UiKey::BACKSPACE) {
        const size_t n = CodePoints(text);
        if (n > 0) SetText(CutToCodePoints(text, n - 1));
        return;
    }
    // Return and Escape end editing: dropping the focus sends the end-edit and deselect events.
    if (EventSystem* events = EventSystem::Current(); events && events->Selected() == &GetGameObject()) {
        events->SetSelected(nullptr);
    } else {
        OnDeselect();
    }
}

void InputField::OnDeselect() {
    if (!focused) return;
    focused = false;
    endEdit.Invoke(text);
    onEndEdit.Invoke();
    onDeselect.Invoke();
}

void InputField::OnDisable() {
    if (EventSystem* events = EventSystem::Current(); events && events->Selected() == &GetGameObject()) {
        events->SetSelected(nullptr);
    }
    OnDeselect();
}

}  // namespace engine
