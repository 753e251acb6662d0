// Fixtures for 2D colliders: which body they join, where they sit on it, and rebuilding them after changes.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/physics2d/internal/world_impl2d.h"

namespace engine {

using physics2d::BodySlot;
using physics2d::ColliderSlot;
using physics2d::ShapeDesc;
using physics2d::ToB2;

namespace {

constexpr float FRICTION = 0.4f;

bool Near(const Vector2& a, const Vector2& b) {
    return Vector2::Approximately(a, b, 1e-5f);
}

Vector2 Plane(const Vector3& v) {
    return {v.x, v.y};
}

float PlaneAngle(const Transform& t) {
    const Vector3 right = t.Right();
    return std::atan2(right.y, right.x);
}

struct Relative {
    Vector2 position;
    float angle = 0;
};

/// Where an object sits in a body object's frame, in the plane.
Relative RelativeTo(const Transform& body, const Transform& t) {
    const b2Transform frame(ToB2(Plane(body.Position())), b2Rot(PlaneAngle(body)));
    return {physics2d::FromB2(b2MulT(frame, ToB2(Plane(t.Position())))), PlaneAngle(t) - PlaneAngle(body)};
}

/// Maps points of a collider's local space into the space of the body it joins.
struct Placement {
    const Transform& collider;
    b2Transform body;
    b2Vec2 operator()(const Vector2& local) const {
        return b2MulT(body, ToB2(Plane(collider.TransformPoint(Vector3(local)))));
    }
};

std::vector<b2Vec2> Outline(const Placement& place, const std::vector<Vector2>& points,
                            const Vector2& offset) {
    std::vector<b2Vec2> out;
    out.reserve(points.size());
    for (const Vector2& p : points)
        out.push_back(place(p + offset));
    return out;
}

}  // namespace

void PhysicsWorld2D::Impl::SyncCollider(ColliderSlot& slot) {
    Collider2D& c = *slot.component;
    const Transform& t = c.GetTransform();
    const int layer = c.GetGameObject().Layer();
    const bool moved = t.ChangeStamp() != slot.stamp;
    if (!slot.resolve && !moved && c.ShapeVersion() == slot.shapeVersion && layer == slot.layer) return;
    BodySlot* owner = OwnerOf(c);
    const Vector3 s3 = t.LossyScale();
    const Vector2 scale(std::fabs(s3.x), std::fabs(s3.y));
    bool rebuild = slot.resolve || owner != slot.owner || c.ShapeVersion() != slot.shapeVersion ||
                   !Near(scale, slot.builtScale);
    if (owner && !rebuild) {
        // Carried colliders are rebuilt only when they moved relative to their body.
        const Relative now = RelativeTo(owner->component->GetTransform(), t);
        rebuild = !Near(now.position, slot.relativePosition) ||
                  std::fabs(std::remainder(now.angle - slot.relativeAngle, 2 * Mathf::PI)) > 1e-5f;
    }
    const bool relayer = layer != slot.layer;
    slot.layer = layer;
    if (rebuild) {
        Rebuild(slot, owner);
        slot.builtScale = scale;
    } else if (slot.ownBody && moved) {
        slot.ownBody->SetTransform(ToB2(Plane(t.Position())), PlaneAngle(t));
        WakeTouching(*slot.ownBody);
    }
    if (relayer && !rebuild) {
        for (b2Fixture* f : slot.fixtures)
            f->Refilter();
    }
    slot.stamp = t.ChangeStamp();
    slot.shapeVersion = c.ShapeVersion();
    slot.resolve = false;
}

// New fixtures on the owning body, or on a static body of the collider's own when it has no owner.
void PhysicsWorld2D::Impl::Rebuild(ColliderSlot& slot, BodySlot* owner) {
    const Transform& t = slot.component->GetTransform();
    DropCollider(slot);
    slot.owner = owner;
    b2Body* target = owner ? owner->body : nullptr;
    if (!target) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(Plane(t.Position()));
        def.angle = PlaneAngle(t);
        slot.ownBody = world.CreateBody(&def);
        target = slot.ownBody;
    }
    BuildFixtures(slot, *target);
    if (owner) {
        const Relative now = RelativeTo(owner->component->GetTransform(), t);
        slot.relativePosition = now.position;
        slot.relativeAngle = now.angle;
        owner->massDirty = true;
    }
}

void PhysicsWorld2D::Impl::BuildFixtures(ColliderSlot& slot, b2Body& body) {
    const Collider2D& c = *slot.component;
    const ShapeDesc d = c.Describe();
    const Placement place{c.GetTransform(), body.GetTransform()};
    b2FixtureDef def;
    def.density = 1;
    def.friction = FRICTION;
    def.isSensor = c.IsTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&slot);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        slot.fixtures.push_back(body.CreateFixture(&def));
    };
    if (d.kind == ShapeDesc::Kind::CIRCLE) {
        b2CircleShape circle;
        circle.m_p = place(d.offset);
        const Vector3 s = c.GetTransform().LossyScale();
        circle.m_radius = std::max(1e-3f, d.radius * std::max(std::fabs(s.x), std::fabs(s.y)));
        add(circle);
    } else if (d.kind == ShapeDesc::Kind::EDGE) {
        const auto line = Outline(place, d.points, d.offset);
        for (size_t i = 1; i < line.size(); ++i) {
            if (b2DistanceSquared(line[i - 1], line[i]) < 1e-8f) continue;
            b2EdgeShape edge;
            edge.SetTwoSided(line[i - 1], line[i]);
            add(edge);
        }
    } else {
        const auto pieces = physics2d::ConvexPieces(Outline(place, d.points, d.offset));
        if (pieces.empty())
            Log::Warning("Physics", c.GetGameObject().Path() + ": collider shape is degenerate");
        for (const auto& piece : pieces) {
            // Box2D's polygon set-up squares coordinates in float and asserts when the area it finds is not
            // positive: beyond ±1e7 (or not finite) that overflows, so such a piece is left out.
            const bool usable = std::all_of(piece.begin(), piece.end(), [](const b2Vec2& v) {
                return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= 1e7f &&
                       std::fabs(v.y) <= 1e7f;
            });
            if (!usable) {
                Log::Warning("Physics",
                             c.GetGameObject().Path() + ": collider point out of range; piece left out");
                continue;
            }
            b2PolygonShape polygon;
            polygon.Set(piece.data(), static_cast<int32>(piece.size()));
            add(polygon);
        }
    }
}

void PhysicsWorld2D::Impl::DropFixtures(ColliderSlot& slot) {
    for (b2Fixture* f : slot.fixtures)
        f->GetBody()->DestroyFixture(f);
    slot.fixtures.clear();
}

void PhysicsWorld2D::Impl::DropCollider(ColliderSlot& slot) {
    if (slot.ownBody) {
        world.DestroyBody(slot.ownBody);  // its fixtures go with it
        slot.ownBody = nullptr;
        slot.fixtures.clear();
    } else {
        DropFixtures(slot);
    }
    if (slot.owner) slot.owner->massDirty = true;
    slot.owner = nullptr;
    slot.resolve = true;
}

}  // namespace engine
