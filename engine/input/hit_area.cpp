// HitArea: flat box and circle pointer shapes, and the tester that ray-casts against all of them.
#include "engine/input/hit_area.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflect.h"
#include "engine/input/touch_surface.h"

namespace engine {

namespace {
std::vector<HitArea*>& EnabledList() {
    static std::vector<HitArea*> list;
    return list;
}
}  // namespace

const std::vector<HitArea*>& HitArea::Enabled() {
    return EnabledList();
}

void HitArea::OnEnable() {
    auto& list = EnabledList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void HitArea::OnDisable() {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool HitArea::Intersect(const Ray& ray, float& distance, Vector3& point) const {
    const Transform& t = GetTransform();
    // Work in local space, where the area lies in the plane z = 0; scale and rotation come for free.
    Vector3 origin = t.InverseTransformPoint(ray.origin);
    Vector3 far = t.InverseTransformPoint(ray.GetPoint(1));
    Vector3 dir = far - origin;
    if (std::fabs(dir.z) < 1e-8f) return false;  // the ray runs along the plane
    float s = -origin.z / dir.z;
    if (s < 0) return false;
    Vector3 local = origin + dir * s;
    float x = local.x - offset.x, y = local.y - offset.y;
    bool inside = shape == Shape::CIRCLE ? x * x + y * y <= radius * radius
                                         : std::fabs(x) <= size.x * 0.5f && std::fabs(y) <= size.y * 0.5f;
    if (!inside) return false;
    point = t.TransformPoint(local);
    distance = (point - ray.origin).Magnitude();
    return true;
}

void HitArea::Reflect(TypeBuilder<HitArea>& type) {
    type.Enum("shape", &HitArea::shape, {{"Box", Shape::BOX}, {"Circle", Shape::CIRCLE}})
        .Field("size", &HitArea::size)
        .Field("radius", &HitArea::radius)
        .Field("offset", &HitArea::offset);
}

bool HitAreaTester::Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) {
    bool found = false;
    for (HitArea* area : HitArea::Enabled()) {
        GameObject& object = area->GetGameObject();
        if (!(layerMask & (1u << object.Layer()))) continue;
        float distance = 0;
        Vector3 point;
        if (!area->Intersect(ray, distance, point)) continue;
        if (found && distance >= hit.distance) continue;
        hit = PointerHit{&object, point, distance};
        found = true;
    }
    return found;
}

bool HitAreaTester::RaycastObject(const Ray& ray, GameObject& object, PointerHit& hit) {
    bool found = false;
    for (const auto& component : object.Components()) {
        const auto* area = dynamic_cast<const HitArea*>(component.get());
        if (!area || !area->IsActiveAndEnabled()) continue;
        float distance = 0;
        Vector3 point;
        if (!area->Intersect(ray, distance, point)) continue;
        if (found && distance >= hit.distance) continue;
        hit = PointerHit{&object, point, distance};
        found = true;
    }
    return found;
}

void RegisterInputComponents() {
    ComponentRegistry::Register<HitArea>("HitArea");
    ComponentRegistry::Register<TouchSurface>("TouchSurface");
}

}  // namespace engine
