// Registers the widget toolkit's components and animatable properties.
#pragma once

namespace engine {

/// Registers every widget component with the component registry and the widgets' animatable properties
/// ("Image.color", "Image.alpha", "Image.sprite", "Image.fillAmount", "Text.color", "Text.alpha",
/// "CanvasGroup.alpha", "RectTransform.anchoredPosition", "RectTransform.sizeDelta", and for scene sprites
/// "SpriteRenderer.color", "SpriteRenderer.alpha", "SpriteRenderer.sprite" (a sprite swap by texture path)).
/// Call once at start-up, after RegisterAnimComponents. Main thread only.
void RegisterUiComponents();

}  // namespace engine
