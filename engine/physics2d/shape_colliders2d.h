// The 2D collider shapes: box, circle, polygon and edge chain.
#pragma once

#include <vector>

#include "engine/physics2d/collider2d.h"

namespace engine {

/// A box of `size` (local units, scaled by the object) around the offset. A data file must give both sides
/// above zero.
class BoxCollider2D : public Collider2D {
public:
    const Vector2& Size() const { return size; }
    void SetSize(const Vector2& value);
    physics2d::ShapeDesc Describe() const override;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Collider2D>().SizeField("size", &BoxCollider2D::size);
    }

private:
    Vector2 size = Vector2::One();
};

/// A circle around the offset; the radius is scaled by the larger of the object's x and y scale. A data
/// file must give a radius above zero.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float value);
    physics2d::ShapeDesc Describe() const override;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Collider2D>().SizeField("radius", &CircleCollider2D::radius);
    }

private:
    float radius = 0.5f;
};

/// A filled polygon through `points` (local space, plus the offset); concave outlines are split into
/// triangles. Fewer than 3 usable points give no shape (and a warning).
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(std::vector<Vector2> value);
    physics2d::ShapeDesc Describe() const override;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Collider2D>().Field("points", &PolygonCollider2D::points);
    }

private:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// An open chain of line segments through `points`, solid from both sides; it encloses nothing.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points; }
    void SetPoints(std::vector<Vector2> value);
    physics2d::ShapeDesc Describe() const override;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Collider2D>().Field("points", &EdgeCollider2D::points);
    }

private:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
