// Toggle values and slider values from pointers.
#include "engine/ui/toggle.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Stores toggle and slider values, refreshes what they show and then tells listeners, code
// listeners before the ones set in data. Clicks end in SetIsOn and drags in SetValue; both refresh
// the visuals even when the value is unchanged, so OnEnable can call them with notify off to match
// the visuals to loaded data. A pointer position becomes a fraction of the slider's screen
// rectangle, then a value in its range.
void Toggle::SetIsOn(bool value, bool notify) {
    const bool changed = value != isOn;
    isOn = value;
    if (Graphic* mark = checkmark.Get()) mark->SetEnabled(isOn);
    if (!changed || !notify) return;
    valueChanged.Invoke(isOn);
    onValueChanged.Invoke();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

float Slider::NormalizedValue() const {
    // An empty or reversed range gives 0, which also avoids dividing by zero.
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t)), notify);
}

void Slider::SetValue(float v, bool notify) {
    float next = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // Rounding comes before the comparison, so small drags within one step stay silent: on a 0 to
    // 10 range, 3.7 and 4.2 both store 4.
    if (wholeNumbers) next = std::round(next);
    const bool changed = next != value;
    value = next;
    UpdateVisuals();
    if (!changed || !notify) return;
    valueChanged.Invoke(value);
    onValueChanged.Invoke();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[axis] = 0;
        fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = t;
        handle->anchorMax[axis] = t;
    }
}

void Slider::SetFromPointer(Vector2 screenPosition) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !IsInteractable()) return;
    const Rect r = rt->ScreenRect();
    const float t = vertical ? (r.height > 0 ? (screenPosition.y - r.y) / r.height : 0)
                             : (r.width > 0 ? (screenPosition.x - r.x) / r.width : 0);
    // Positions beyond the track's ends give fractions outside 0..1, which SetNormalizedValue
    // clamps.
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    SetFromPointer(e.position);
}

}  // namespace engine
