// SliceItem: pulling the sprite's height and deciding on release.
#include "game/levels/trick/slice_item.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/hit_area.h"
#include "engine/physics2d/shape_colliders2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/services/game_application.h"
#include "game/ui/input_wrapper.h"

namespace TrickyTest {

// Lets the player stretch a sprite vertically and wins when it is tall enough. The first drag
// event records the starting touch and height, UpdateLevel then follows the touch each frame, and
// the release decides between a win, larger hit shapes and a shake. Without a sprite the height
// counts as 0.
float SliceItem::Height() const {
    auto* sprite = spriteRenderer.Get();
    return sprite ? sprite->size.y : 0;
}

// Writes y only when it returns true.
bool SliceItem::TouchWorldY(float& y) {
    if (OstrilonGame::InputWrapper::TouchCount() < 1 || !engine::Camera::Main()) return false;
    y = OstrilonGame::InputWrapper::GetWorldTouchPosition(0).y;
    return true;
}

void SliceItem::OnTouchDrag(const engine::TouchInfo& info) {
    (void)info;
    if (pulling || OstrilonGame::InputWrapper::TouchCount() < 1) return;
    // On failure pulling stays false, so the next drag event tries again.
    if (!TouchWorldY(startY)) {
        engine::Log::Error("[Corvane]", "catch touch exception on some devices. Message: no world position");
        return;
    }
    startHeight = Height();
    pulling = true;
}

void SliceItem::UpdateLevel(float dt) {
    // The base update must run first even during a pull, as it advances the clock that IsTapping
    // uses.
    ShakingItem::UpdateLevel(dt);
    Level* l = GetLevel();
    auto* sprite = spriteRenderer.Get();
    float y = 0;
    if (!pulling || !l || !l->EnableTouch() || !sprite || !TouchWorldY(y)) return;
    // The height is worked out from the start of the pull, so errors do not add up. From height 2
    // at y 1, a touch at y 2.5 gives 3.5; at y -1 it gives 0, raised to minSlice.
    float height = std::max(startHeight + (y - startY), minSlice);
    if (height > maxSlice) {
        SetWin();
        height = maxSlice;
    }
    // A still or clamped touch gives the same height again, so it causes no haptic pulse.
    if (height != sprite->size.y) {
        Corvane::GameApplication::Instance().GenerateHapticFeedback(Corvane::UIFeedbackType::ImpactLight);
        SetHeight(height);
    }
}

void SliceItem::SetHeight(float height) {
    auto* sprite = spriteRenderer.Get();
    if (!sprite) return;
    float change = height - sprite->size.y;
    sprite->size.y = height;
    // When the sprite sits on the item itself, moving it would move the whole item, so only the
    // size changes.
    if (&sprite->GetGameObject() == &GetGameObject()) return;
    engine::Transform& t = sprite->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + engine::Vector3(0, change / 2, 0));
}

void SliceItem::OnTouchUp(const engine::TouchInfo& info) {
    (void)info;
    // Without a pull this makes the change below 0 and leaves the hit shapes alone.
    if (!pulling) startHeight = Height();
    // Cleared before the touch check, so a release ends the pull even while touches are off.
    pulling = false;
    Level* l = GetLevel();
    if (!l || !l->EnableTouch()) return;
    float height = Height();
    if (height >= acceptableSize) {
        SetWin();
        return;
    }
    // The stretched part can be grabbed again.
    float change = height - startHeight;
    if (auto* box = boxCollider.Get(); box && change != 0) {
        box->SetSize({box->Size().x, box->Size().y + change});
        // Growing by 1 moves the centre up by 0.5, which keeps the bottom edge in place. A
        // negative change shrinks the box in the same way.
        box->SetOffset({box->Offset().x, box->Offset().y + change / 2});
    }
    if (auto* area = hitArea.Get(); area && change != 0) {
        area->size.y += change;
        area->offset.y += change / 2;
    }
    // OnTap does nothing for this item, so the quick-tap and not-shaking checks are made here.
    if (IsTapping() && !isShaking) {
        Corvane::GameApplication::Instance().GenerateHapticFeedback(Corvane::UIFeedbackType::Selection);
        TriggerShaking(GetTransform().Position());
    }
}

}  // namespace TrickyTest
