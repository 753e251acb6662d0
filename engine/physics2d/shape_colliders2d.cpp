// Box, circle, polygon and edge colliders: their measures and descriptions for the 2D world.
#include "engine/physics2d/shape_colliders2d.h"

#include "engine/core/log.h"

namespace engine {

using physics2d::ShapeDesc;

void BoxCollider2D::SetSize(const Vector2& value) {
    size = value;
    MarkShapeChanged();
}

ShapeDesc BoxCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::BOX;
    d.offset = offset;
    d.size = size;
    const Vector2 h = size * 0.5f;
    d.points = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    return d;
}

void CircleCollider2D::SetRadius(float value) {
    if (value < 0) Log::Warning("Physics", "CircleCollider2D: negative radius taken as 0");
    radius = value < 0 ? 0 : value;
    MarkShapeChanged();
}

ShapeDesc CircleCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::CIRCLE;
    d.offset = offset;
    d.radius = radius;
    return d;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> value) {
    points = std::move(value);
    MarkShapeChanged();
}

ShapeDesc PolygonCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::POLYGON;
    d.offset = offset;
    d.points = points;
    return d;
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> value) {
    points = std::move(value);
    MarkShapeChanged();
}

ShapeDesc EdgeCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::EDGE;
    d.offset = offset;
    d.points = points;
    return d;
}

}  // namespace engine
