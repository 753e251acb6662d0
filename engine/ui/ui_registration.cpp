// Registration of the widget components and their animatable properties.
#include "engine/ui/ui_registration.h"
#include "engine/anim/property_bindings.h"
#include "engine/core/reflect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {
// Makes widget components known by name to the component registry, and makes chosen fields of
// widgets and scene sprites animatable. RegisterUiComponents is the entry point: it registers the
// component types, then the property bindings. A binding pairs a name such as "Image.color" with a
// getter and a setter for one component type. Most setters here just assign a field, and the
// widget code reads it later.
template <typename T>
void RegisterGraphicProperties(const std::string& type) {
    PropertyBindings::RegisterComponent<T, Color>(
        type + ".color", [](const T& g) { return g.color; }, [](T& g, const Color& c) { g.color = c; });
    // Alpha is the fourth part of the same colour, so writing ".color" replaces it too; when both
    // are animated, the later write decides the alpha.
    PropertyBindings::RegisterComponent<T, float>(
        type + ".alpha", [](const T& g) { return g.color.a; }, [](T& g, const float& a) { g.color.a = a; });
}

// Scene sprites' colour, alpha and sprite swaps; registered here because this library links both the
// renderer and the animation layer.
void RegisterSpriteProperties() {
    PropertyBindings::RegisterComponent<SpriteRenderer, Color>(
        "SpriteRenderer.color", [](const SpriteRenderer& s) { return s.color; },
        [](SpriteRenderer& s, const Color& c) { s.color = c; });
    PropertyBindings::RegisterComponent<SpriteRenderer, float>(
        "SpriteRenderer.alpha", [](const SpriteRenderer& s) { return s.color.a; },
        [](SpriteRenderer& s, const float& a) { s.color.a = a; });
    // The getter gives an empty path rather than the current sprite's, so the sprite in use cannot
    // be read back through this binding.
    PropertyBindings::RegisterComponent<SpriteRenderer, std::string>(
        "SpriteRenderer.sprite", [](const SpriteRenderer&) { return std::string(); },
        [](SpriteRenderer& s, const std::string& path) {
            // Loads at once, on each write. The current pixels per unit are passed on so that the
            // swapped sprite keeps the scale of the one it replaces.
            s.sprite = Sprite::Load(path, s.sprite.pixelsPerUnit);
        });
}

void RegisterUiProperties() {
    // The prefix matches the name the component is registered under, "Image" rather than the class
    // name UiImage.
    RegisterGraphicProperties<UiImage>("Image");
    RegisterGraphicProperties<Text>("Text");
    // Only the path changes here; UiImage looks the sprite up when it builds its quads, so an
    // unknown path shows the plain colour.
    PropertyBindings::RegisterComponent<UiImage, std::string>(
        "Image.sprite", [](const UiImage& i) { return i.sprite; },
        [](UiImage& i, const std::string& s) { i.sprite = s; });
    // The value is stored as given, and BuildFilled clamps it to 0..1, so a curve that overshoots
    // to 1.1 draws a full image.
    PropertyBindings::RegisterComponent<UiImage, float>(
        "Image.fillAmount", [](const UiImage& i) { return i.fillAmount; },
        [](UiImage& i, const float& f) { i.fillAmount = f; });
    PropertyBindings::RegisterComponent<CanvasGroup, float>(
        "CanvasGroup.alpha", [](const CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, const float& a) { g.alpha = a; });
    // Two-dimensional fields are bound as Vector3: reading adds z = 0 and writing ignores z.
    PropertyBindings::RegisterComponent<RectTransform, Vector3>(
        "RectTransform.anchoredPosition",
        [](const RectTransform& r) { return Vector3(r.anchoredPosition.x, r.anchoredPosition.y, 0); },
        [](RectTransform& r, const Vector3& v) {
            r.anchoredPosition = {v.x, v.y};
        });
    PropertyBindings::RegisterComponent<RectTransform, Vector3>(
        "RectTransform.sizeDelta",
        [](const RectTransform& r) { return Vector3(r.sizeDelta.x, r.sizeDelta.y, 0); },
        [](RectTransform& r, const Vector3& v) {
            r.sizeDelta = {v.x, v.y};
        });
}
}  // namespace

// The names are the ones data files use for components, so renaming one breaks files that mention
// it. The class name may differ, as with UiImage and "Image".
void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<UiImage>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    RegisterUiProperties();
    // Scene sprites have only their properties bound here; SpriteRenderer itself is not registered
    // as a component by this function.
    RegisterSpriteProperties();
}

}  // namespace engine
