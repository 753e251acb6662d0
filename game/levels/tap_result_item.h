// TapResultItem: a placeholder level item that wins or loses the level when tapped.
#pragma once

#include "engine/core/component.h"
#include "engine/input/touch_listener.h"

namespace Base {

/// On an object with a HitArea inside a level scene: a tap ends the level as a win (`isWin`) or a loss.
/// The puzzle modes' real items replace these. Main thread only.
class TapResultItem : public engine::Component, public engine::TouchListener {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("isWin", &TapResultItem::isWin).Method("Trigger", &TapResultItem::Trigger);
    }
    void OnTap(const engine::TouchInfo& info) override;
    /// What a tap does, also callable from scene events.
    void Trigger();

    bool isWin = true;
};

}  // namespace Base
