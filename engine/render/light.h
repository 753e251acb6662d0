// The directional light that lit materials use, and the ambient colour.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

/// A directional light shining along its transform's forward. The first enabled one lights the scene;
/// with none, lit materials get a soft light from the upper left front. Main thread only.
class Light : public Component {
public:
    template <typename B>
    static void Reflect(B& b);

    Color color = Color::White();
    float intensity = 1.0f;

    /// The first enabled light, or nullptr.
    static Light* Main();
    /// The colour added to every lit surface regardless of the light.
    static Color ambient;

    void OnEnable() override;
    void OnDisable() override;
};

/// What lit materials see this frame: direction the light travels, its colour (times intensity), ambient.
struct LightingState {
    Vector3 direction;
    Color color;
    Color ambient;
    static LightingState Current();
};

}  // namespace engine
