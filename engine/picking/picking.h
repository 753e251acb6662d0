// The process's pointer hit testers: what a pointer ray meets, asked of every shape kind that registered.
#pragma once

#include <cstdint>

#include "engine/math/ray.h"
#include "engine/picking/pointer_hit_tester.h"

namespace engine {

class GameObject;

/// A registry of PointerHitTesters kept for the process, not per engine, so a physics world may register
/// before the input module exists or outlive it. Physics worlds register here; input asks it which object
/// is under a pointer. Main thread only.
class Picking {
public:
    /// Testers are not owned; remove one before destroying it. Adding one twice has no effect.
    static void AddHitTester(PointerHitTester* tester);
    static void RemoveHitTester(PointerHitTester* tester);

    /// The nearest hit on `ray` among the registered testers (layers in `layerMask`); the tester registered
    /// first wins a tie. False, leaving `hit` unchanged, when none is hit. A tester may add or remove
    /// testers while it is asked: the ones registered when the call began are asked.
    static bool Raycast(const Ray& ray, uint32_t layerMask, PointerHit& hit);
    /// The nearest point where `ray` meets a shape on `object` itself, asked of every tester, whatever lies
    /// in front; false when none does (or the object's layer is not in `layerMask`).
    static bool RaycastObject(const Ray& ray, uint32_t layerMask, GameObject& object, PointerHit& hit);
};

}  // namespace engine
