// The mouse cursor of the desktop window: a hand over what a click would press, a pen while drawing.
#pragma once

#include "engine/core/engine.h"

struct SDL_Cursor;

namespace OstrilonGame {

/// The cursors the window shows.
enum class CursorKind { ARROW, HAND, PEN };

/// Sets the window's cursor once a frame, after input: a pen (made here) while a draw level takes a
/// stroke; else the system hand over interactable buttons and toggles (they take the click first) and
/// over the objects under the main camera that pointer hit tests find (the tappable riddle items); the
/// arrow otherwise. Only for windowed runs; frees its cursors when destroyed.
class CursorModule : public engine::EngineModule {
public:
    CursorModule();
    ~CursorModule() override;
    CursorModule(const CursorModule&) = delete;
    CursorModule& operator=(const CursorModule&) = delete;
    void OnInput() override;
    /// The cursor chosen on the last frame.
    CursorKind Shown() const { return shown; }

private:
    SDL_Cursor* cursors[3] = {nullptr, nullptr, nullptr};
    CursorKind shown = CursorKind::ARROW;
};

}  // namespace OstrilonGame
