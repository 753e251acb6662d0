// Ray casts and overlap queries against the 2D world, filtered by the colliders' layers.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/internal/world_impl2d.h"

namespace engine {

using physics2d::ColliderSlot;
using physics2d::FromB2;
using physics2d::ToB2;

namespace {

constexpr float LONGEST_RAY = 1e5f;

bool Accepts(const Collider2D& c, uint32_t mask, bool triggers) {
    return (mask & (1u << c.GetGameObject().Layer())) && (triggers || !c.IsTrigger());
}

class NearestHit : public b2RayCastCallback {
public:
    NearestHit(uint32_t mask, bool triggers) : mask(mask), triggers(triggers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        ColliderSlot* slot = physics2d::SlotOf(fixture);
        if (!slot || !Accepts(*slot->component, mask, triggers)) return -1;  // pass through it
        hit = slot;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        return fraction;  // look only for nearer ones from now on
    }
    uint32_t mask;
    bool triggers;
    ColliderSlot* hit = nullptr;
    b2Vec2 hitPoint, hitNormal;
    float hitFraction = 1;
};

// Gathers each collider at most once, then puts them in instance id order.
std::vector<Collider2D*> Ordered(std::vector<Collider2D*> found) {
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->InstanceId() < b->InstanceId(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

template <typename Test>
class Gather : public b2QueryCallback {
public:
    Gather(uint32_t mask, bool triggers, Test test) : mask(mask), triggers(triggers), test(test) {}
    bool ReportFixture(b2Fixture* fixture) override {
        ColliderSlot* slot = physics2d::SlotOf(fixture);
        if (slot && Accepts(*slot->component, mask, triggers) && test(*fixture))
            found.push_back(slot->component);
        return true;
    }
    uint32_t mask;
    bool triggers;
    Test test;
    std::vector<Collider2D*> found;
};

}  // namespace

bool PhysicsWorld2D::Raycast(const Vector2& origin, const Vector2& direction, RaycastHit2D& hit,
                             float distance, uint32_t layerMask, bool hitTriggers) {
    const Vector2 dir = direction.Normalized();
    if (!(distance > 0) || dir == Vector2::Zero()) return false;
    impl->Sync(0);
    const float length = std::min(distance, LONGEST_RAY);
    NearestHit nearest(layerMask, hitTriggers);
    impl->world.RayCast(&nearest, ToB2(origin), ToB2(origin + dir * length));
    if (!nearest.hit) return false;
    Collider2D* c = nearest.hit->component;
    hit.point = FromB2(nearest.hitPoint);
    hit.normal = FromB2(nearest.hitNormal);
    hit.distance = nearest.hitFraction * length;
    hit.collider = c;
    hit.rigidbody = c->AttachedRigidbody();
    hit.gameObject = &c->GetGameObject();
    return true;
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapCircle(const Vector2& center, float radius,
                                                       uint32_t layerMask, bool hitTriggers) {
    if (!(radius >= 0)) return {};
    impl->Sync(0);
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 1e-4f);
    const b2Transform at(ToB2(center), b2Rot(0));
    auto test = [&](b2Fixture& f) {
        for (int32 i = 0; i < f.GetShape()->GetChildCount(); ++i) {
            if (b2TestOverlap(&circle, 0, f.GetShape(), i, at, f.GetBody()->GetTransform())) return true;
        }
        return false;
    };
    Gather<decltype(test)> gather(layerMask, hitTriggers, test);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = ToB2(center) + b2Vec2(circle.m_radius, circle.m_radius);
    impl->world.QueryAABB(&gather, box);
    return Ordered(std::move(gather.found));
}

std::vector<Collider2D*> PhysicsWorld2D::OverlapPoint(const Vector2& point, uint32_t layerMask,
                                                      bool hitTriggers) {
    impl->Sync(0);
    const b2Vec2 p = ToB2(point);
    auto test = [p](b2Fixture& f) { return f.TestPoint(p); };
    Gather<decltype(test)> gather(layerMask, hitTriggers, test);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    impl->world.QueryAABB(&gather, box);
    return Ordered(std::move(gather.found));
}

}  // namespace engine
