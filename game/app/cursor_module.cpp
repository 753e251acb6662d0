// CursorModule: looks under the mouse once a frame and shows the hand, the pen or the arrow.
#include "game/app/cursor_module.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/picking/picking.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/draw/draw_level.h"

namespace OstrilonGame {

namespace {
/// A 32×32 pencil, drawn here: a white shaft outlined and capped in the interface's navy, from the top
/// right down to its navy tip at the bottom left (the hot spot).
SDL_Cursor* MakePen() {
    constexpr int SIZE = 32;
    std::vector<std::uint32_t> pixels(SIZE * SIZE, 0);
    auto put = [&pixels](int x, int y, std::uint32_t argb) {
        if (x >= 0 && y >= 0 && x < SIZE && y < SIZE) pixels[y * SIZE + x] = argb;
    };
    for (int i = 0; i < 26; ++i) {
        const int x = 2 + i, y = SIZE - 3 - i;  // along the diagonal, tip first
        for (int w = -3; w <= 3; ++w) {
            const bool edge = w == -3 || w == 3;
            const std::uint32_t colour = (i < 4 || i >= 24 || edge) ? 0xFF1A2140u : 0xFFFFFFFFu;
            if (i < 4 && (w < -i || w > i)) continue;  // the tip narrows to a point
            put(x + w, y + w, colour);
            put(x + w + 1, y + w, colour);
        }
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), SIZE, SIZE, 32, SIZE * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 1, SIZE - 2);
    SDL_FreeSurface(surface);
    return cursor;
}

bool OverInteractableWidget(engine::Vector2 at) {
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::Graphic* graphic = events ? events->Raycast(at) : nullptr;
    if (!graphic) return false;
    const auto* selectable = graphic->GetGameObject().GetComponentInParent<engine::Selectable>();
    return selectable && selectable->IsInteractable();
}

bool OverTappableItem(engine::Vector2 at) {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;
    engine::PointerHit hit;
    return engine::Picking::Raycast(camera->ScreenPointToRay(at), ~0u, hit);
}
}  // namespace

CursorModule::CursorModule() {
    order = 100;  // after the window, input and the widgets' event system
    cursors[static_cast<int>(CursorKind::ARROW)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors[static_cast<int>(CursorKind::HAND)] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    cursors[static_cast<int>(CursorKind::PEN)] = MakePen();
}

CursorModule::~CursorModule() {
    for (SDL_Cursor* cursor : cursors)
        if (cursor) SDL_FreeCursor(cursor);
}

void CursorModule::OnInput() {
    const engine::Vector2 at = engine::Input::MousePosition();
    const auto* level = engine::SceneManager::FindObjectOfType<DrawPuzzle3DGame::Level>(false);
    CursorKind kind = CursorKind::ARROW;
    if (level && level->IsDrawingStroke())
        kind = CursorKind::PEN;
    else if (OverInteractableWidget(at) || OverTappableItem(at))
        kind = CursorKind::HAND;
    if (kind == shown) return;
    shown = kind;
    if (SDL_Cursor* cursor = cursors[static_cast<int>(kind)]) SDL_SetCursor(cursor);
}

}  // namespace OstrilonGame
