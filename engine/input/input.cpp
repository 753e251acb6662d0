// The static input facade: forwards to the input module of the running engine, or answers "nothing".
#include "engine/input/input.h"

#include <memory>

#include "engine/input/internal/input_module.h"

namespace engine {

InputModule& Input::Install(Engine& engine) {
    if (InputModule* existing = engine.FindModule<InputModule>()) return *existing;
    return engine.AddOwnedModule(std::make_unique<InputModule>());
}

InputModule* Input::Module() {
    return InputModule::Current();
}

int Input::TouchCount() {
    InputModule* m = Module();
    return m ? static_cast<int>(m->Touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputModule* m = Module();
    if (!m || index < 0 || index >= static_cast<int>(m->Touches().size())) return Touch{};
    return m->Touches()[static_cast<size_t>(index)];
}

bool Input::FindTouch(int fingerId, Touch& out) {
    InputModule* m = Module();
    const Touch* t = m ? m->FindTouch(fingerId) : nullptr;
    if (!t) return false;
    out = *t;
    return true;
}

bool Input::GetMouseButtonDown(int button) {
    InputModule* m = Module();
    return m && m->MouseButtonDown(button);
}

bool Input::GetMouseButton(int button) {
    InputModule* m = Module();
    return m && m->MouseButtonHeld(button);
}

bool Input::GetMouseButtonUp(int button) {
    InputModule* m = Module();
    return m && m->MouseButtonUp(button);
}

Vector2 Input::MousePosition() {
    InputModule* m = Module();
    return m ? m->MousePosition() : Vector2::Zero();
}

Vector2 Input::PointerPosition(int fingerId) {
    InputModule* m = Module();
    if (!m) return Vector2::Zero();
    const Touch* t = fingerId >= 0 ? m->FindTouch(fingerId) : nullptr;
    return t ? t->position : m->MousePosition();
}

void Input::SetPointerOverWidgetHook(std::function<bool(int fingerId)> hook) {
    InputModule::SetPointerOverWidgetHook(std::move(hook));
}

bool Input::IsPointerOverWidget(int fingerId) {
    return InputModule::IsPointerOverWidget(fingerId);
}

void Input::FeedPointer(int fingerId, Vector2 screenPosition, bool down) {
    if (InputModule* m = Module()) m->FeedPointer(fingerId, screenPosition, down);
}

void Input::FeedMouseButton(int button, bool down) {
    if (InputModule* m = Module()) m->FeedMouseButton(button, down);
}

void Input::CancelAll() {
    if (InputModule* m = Module()) m->CancelAll();
}

ScriptedInput* Input::Script() {
    InputModule* m = Module();
    return m ? &m->Script() : nullptr;
}

}  // namespace engine
