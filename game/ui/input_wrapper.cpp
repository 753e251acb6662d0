// InputWrapper: touch list look-ups and the screen-to-world conversion.
#include "game/ui/input_wrapper.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace OstrilonGame {

namespace {
bool Has(int index) {
    return index >= 0 && index < engine::Input::TouchCount();
}
}  // namespace

int InputWrapper::TouchCount() {
    return engine::Input::TouchCount();
}

bool InputWrapper::IsTouchOnScreen(int) {
    return engine::Input::TouchCount() > 0;
}

bool InputWrapper::GetTouchDown(int index) {
    return Has(index) && engine::Input::GetTouch(index).phase == engine::TouchPhase::BEGAN;
}

bool InputWrapper::GetTouchUp(int index) {
    if (!Has(index)) return false;
    auto phase = engine::Input::GetTouch(index).phase;
    return phase == engine::TouchPhase::ENDED || phase == engine::TouchPhase::CANCELED;
}

engine::Vector3 InputWrapper::GetTouchPosition(int index) {
    if (!Has(index)) return {};
    engine::Vector2 p = engine::Input::GetTouch(index).position;
    return {p.x, p.y, 0};
}

bool InputWrapper::IsPointerOverUI(int index) {
    return Has(index) && engine::Input::IsPointerOverWidget(engine::Input::GetTouch(index).fingerId);
}

engine::Vector3 InputWrapper::GetWorldTouchPosition(int index) {
    return ConvertToWorldPoint(GetTouchPosition(index));
}

engine::Vector3 InputWrapper::ConvertToWorldPoint(const engine::Vector3& p) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return p;
    float z = cam->GetTransform().Position().z;
    return cam->ScreenToWorldPoint({p.x, p.y, -z});
}

}  // namespace OstrilonGame
