// The hit tester registry and the nearest hit among its testers.
#include "engine/picking/picking.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

namespace {
std::vector<PointerHitTester*>& Testers() {
    static std::vector<PointerHitTester*> testers;
    return testers;
}
}  // namespace

void Picking::AddHitTester(PointerHitTester* tester) {
    auto& testers = Testers();
    if (tester && std::find(testers.begin(), testers.end(), tester) == testers.end())
        testers.push_back(tester);
}

void Picking::RemoveHitTester(PointerHitTester* tester) {
    auto& testers = Testers();
    testers.erase(std::remove(testers.begin(), testers.end(), tester), testers.end());
}

bool Picking::Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit) {
    PointerHit best;
    best.distance = std::numeric_limits<float>::infinity();
    const auto snapshot = Testers();
    for (PointerHitTester* tester : snapshot) {
        PointerHit candidate;
        if (tester->Raycast(ray, layerMask, candidate) && candidate.object &&
            candidate.distance < best.distance)
            best = candidate;
    }
    if (!best.object) return false;
    hit = best;
    return true;
}

bool Picking::RaycastObject(const Ray& ray, uint32_t layerMask, GameObject& object, PointerHit& hit) {
    if (!(layerMask & (1u << object.Layer()))) return false;
    PointerHit best;
    best.distance = std::numeric_limits<float>::infinity();
    const auto snapshot = Testers();
    for (PointerHitTester* tester : snapshot) {
        PointerHit candidate;
        if (tester->RaycastObject(ray, object, candidate) && candidate.distance < best.distance)
            best = candidate;
    }
    if (!best.object) return false;
    hit = best;
    return true;
}

}  // namespace engine
