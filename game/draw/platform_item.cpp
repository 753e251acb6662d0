// PlatformItem: size properties over the inner shape's local scale.
#include "game/draw/platform_item.h"

#include <algorithm>

namespace DrawPuzzle3DGame {

float PlatformItem::HorizontalScale() const {
    const engine::Transform* shape = platform ? &platform->GetTransform() : nullptr;
    return shape ? shape->LocalScale().x : LevelItem::HorizontalScale();
}

float PlatformItem::VerticalScale() const {
    const engine::Transform* shape = platform ? &platform->GetTransform() : nullptr;
    return shape ? shape->LocalScale().y : LevelItem::VerticalScale();
}

void PlatformItem::SetHorizontalScale(float value) {
    engine::Transform* shape = platform ? &platform->GetTransform() : nullptr;
    if (!shape) return;
    engine::Vector3 scale = shape->LocalScale();
    scale.x = std::clamp(value, MIN_SCALE(), MAX_SCALE());
    shape->SetLocalScale(scale);
}

void PlatformItem::SetVerticalScale(float value) {
    engine::Transform* shape = platform ? &platform->GetTransform() : nullptr;
    if (!shape) return;
    engine::Vector3 scale = shape->LocalScale();
    scale.y = std::clamp(value, MIN_SCALE(), MAX_SCALE());
    shape->SetLocalScale(scale);
}

}  // namespace DrawPuzzle3DGame
