// The 3D collider shapes: box, sphere and capsule.
#pragma once

#include "engine/physics3d/collider.h"

namespace engine {

/// A box of `size` (local units, scaled by the object) around the centre. A data file must give all three
/// sides above zero.
class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);
    physics3d::ShapeDesc Describe() const override;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Collider>().SizeField("size", &BoxCollider::size);
    }

private:
    Vector3 size = Vector3::One();
};

/// A sphere around the centre; the radius is scaled by the largest axis of the object's scale. A data file
/// must give a radius above zero.
class SphereCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    physics3d::ShapeDesc Describe() const override;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Collider>().SizeField("radius", &SphereCollider::radius);
    }

private:
    float radius = 0.5f;
};

/// A capsule around the centre, lying along the local x, y or z axis. `height` is the whole length,
/// caps included; a height below twice the radius gives a sphere. A data file must give both above zero.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    Axis Direction() const { return direction; }
    void SetDirection(Axis value);
    physics3d::ShapeDesc Describe() const override;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Collider>()
            .SizeField("radius", &CapsuleCollider::radius)
            .SizeField("height", &CapsuleCollider::height)
            .Enum("direction", &CapsuleCollider::direction, {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}});
    }

private:
    float radius = 0.5f;
    float height = 2;
    Axis direction = Axis::Y;
};

}  // namespace engine
