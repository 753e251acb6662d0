// The event system's keyboard focus: selection, typed text and editing keys, and SDL text input.
#include <SDL.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
PointerHandler* FocusHandler(GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->Components()) {
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->IsActiveAndEnabled()) return h;
    }
    return nullptr;
}
}  // namespace

GameObject* EventSystem::Selected() const {
    return selected.Get();
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = selected.Get();
    if (old == object) return;
    selected = Handle<GameObject>(object);
    if (PointerHandler* h = FocusHandler(old)) h->OnDeselect();
    // The on-screen keyboard (and SDL's text events) follow the focus.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (object) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

void EventSystem::ProcessText(const std::string& utf8) {
    if (PointerHandler* h = FocusHandler(selected.Get())) h->OnTextInput(utf8);
}

void EventSystem::ProcessKey(UiKey key) {
    if (PointerHandler* h = FocusHandler(selected.Get())) h->OnKey(key);
}

bool EventSystem::HandleSdlEvent(const void* sdlEvent) {
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (e.type == SDL_MOUSEWHEEL) {
        ProcessScroll(Input::MousePosition(), {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        return true;
    }
    if (e.type == SDL_TEXTINPUT) {
        ProcessText(e.text.text);
        return true;
    }
    if (e.type != SDL_KEYDOWN || !selected) return false;
    switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
            ProcessKey(UiKey::BACKSPACE);
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            ProcessKey(UiKey::RETURN);
            return true;
        case SDLK_ESCAPE:
            ProcessKey(UiKey::ESCAPE);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
