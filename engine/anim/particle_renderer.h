// Draws a particle emitter's particles as textured quads through a mesh renderer on the same object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {

class MeshRenderer;
class Texture2D;

/// Needs a ParticleSystem on its object; adds an unlit, blended MeshRenderer there and, each LateUpdate,
/// fills its mesh with one quad per living particle (in the emitter's local xy plane, the particle's size
/// square, its colour) textured with the emitter's sprite (a texture path; white without one). Sorting
/// layer and order are the mesh renderer's. Main thread only.
class ParticleRenderer : public Component {
public:
    void Awake() override;
    void LateUpdate() override;
    /// Quads in the mesh as of the last LateUpdate.
    size_t QuadCount() const;

private:
    MeshRenderer* renderer = nullptr;
    std::string loadedSprite;
};

}  // namespace engine
