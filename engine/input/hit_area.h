// A pointer hit shape for objects without physics: a box or a circle in the object's local x/y plane.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector2.h"
#include "engine/picking/pointer_hit_tester.h"

namespace engine {

template <typename T>
class TypeBuilder;

/// A flat shape centred on `offset` in the object's local x/y plane (so it turns and scales with the
/// object), hit by pointer rays from either side. Registered as "HitArea". Main thread only.
class HitArea : public Component {
public:
    enum class Shape { BOX, CIRCLE };

    Shape shape = Shape::BOX;
    /// Full width and height of the box, in local units.
    Vector2 size{1, 1};
    /// Radius of the circle, in local units.
    float radius = 0.5f;
    Vector2 offset;

    /// The distance along `ray` to this area, when the ray meets it.
    bool Intersect(const Ray& ray, float& distance, Vector3& point) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<HitArea>& type);

    /// The enabled areas on active objects, in the order they were enabled.
    static const std::vector<HitArea*>& Enabled();
};

/// Ray casts against every enabled HitArea; the InputModule asks one before the Picking testers.
class HitAreaTester : public PointerHitTester {
public:
    bool Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) override;
    bool RaycastObject(const Ray& ray, GameObject& object, PointerHit& hit) override;
};

/// Registers the input components (HitArea, TouchSurface) with the component registry.
void RegisterInputComponents();

}  // namespace engine
