// The base of everything a camera draws: mesh renderers, sprites, lines and text labels.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class RenderKind { MESH, SPRITE, LINE, TEXT };

/// Render queues: below TRANSPARENT_QUEUE a mesh is opaque (drawn first, writing depth); from it on, items
/// are blended and sorted by sorting layer, sorting order and distance.
constexpr int OPAQUE_QUEUE = 2000;
constexpr int TRANSPARENT_QUEUE = 2500;
constexpr int SPRITE_QUEUE = 3000;

/// A component that draws. Enabled ones are listed for the renderer, so it never walks the scene tree.
/// Subclasses that override OnEnable/OnDisable must call these. Main thread only.
class Renderable : public Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("sortingLayer", &Renderable::sortingLayerName).Field("order", &Renderable::sortingOrder);
    }

    /// Sorting layer by name (see SortingLayers); an unknown name sorts as "Default".
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    virtual RenderKind Kind() const = 0;
    virtual int RenderQueue() const { return SPRITE_QUEUE; }

    /// Every enabled renderable, in the order they were enabled.
    static const std::vector<Renderable*>& All();

    void OnEnable() override;
    void OnDisable() override;
};

/// Named sorting layers in drawing order ("Default" is always present). Main thread only.
class SortingLayers {
public:
    /// Sets the layers in drawing order, first drawn first; "Default" is inserted first when missing.
    static void Set(std::vector<std::string> names);
    /// The drawing rank of a layer; the rank of "Default" for an unknown name.
    static int Rank(const std::string& name);
    static const std::vector<std::string>& Names();
};

}  // namespace engine
