// Toggles (on/off switches) and sliders (a value dragged along a track).
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

/// Flips `isOn` when clicked; its `checkmark` graphic is enabled only while on. Main thread only.
class Toggle : public Selectable {
public:
    template <typename B>
    static void Reflect(B& b) {
        ReflectSelectable<Toggle>(b);
        b.Field("isOn", &Toggle::isOn)
            .Field("checkmark", &Toggle::checkmark)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

    Handle<Graphic> checkmark;
    /// Called from data when the value changes (after `valueChanged`).
    SceneEvent onValueChanged;
    Event<bool> valueChanged;

    bool IsOn() const { return isOn; }
    /// Sets the value; listeners hear a change only when `notify` and the value differs.
    void SetIsOn(bool value, bool notify = true);
    void OnPointerClick(const PointerEvent&) override;
    void OnEnable() override { SetIsOn(isOn, false); }

private:
    bool isOn = false;
};

/// A value between `minValue` and `maxValue` set by pressing or dragging along its rectangle (left to
/// right, or bottom to top when `vertical`). The fill's right (top) anchor and the handle's anchors follow
/// the value. Main thread only.
class Slider : public Selectable {
public:
    template <typename B>
    static void Reflect(B& b) {
        ReflectSelectable<Slider>(b);
        b.Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("vertical", &Slider::vertical)
            .Field("value", &Slider::value)
            .Field("fillRect", &Slider::fillRect)
            .Field("handleRect", &Slider::handleRect)
            .Field("onValueChanged", &Slider::onValueChanged);
    }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool vertical = false;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SceneEvent onValueChanged;
    Event<float> valueChanged;

    float Value() const { return value; }
    /// Clamped to the range (and rounded with wholeNumbers); listeners hear a change when it differs.
    void SetValue(float v, bool notify = true);
    /// The value as a fraction 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    bool WantsDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEnable() override { SetValue(value, false); }

private:
    void SetFromPointer(Vector2 screenPosition);
    void UpdateVisuals();
    float value = 0;
};

}  // namespace engine
