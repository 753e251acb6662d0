// The capsule-chain scenario shared by the 3D physics benchmark and the determinism test: drawn strokes
// (bodies made of chains of capsules) dropped in layers onto a row of static platforms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/physics3d/capsule_chains_layout.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/math/quaternion.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/shape_colliders.h"

namespace physicsbench {

struct CapsuleChains {
    std::vector<engine::Rigidbody*> chains;
    /// Top surface height of every platform.
    float platformTop = 0;
};

/// One stroke: `capsules` capsules along a wavy line 4 units long, as children of a body.
inline engine::Rigidbody* BuildChain(engine::Scene& scene, int index, int capsules,
                                     const engine::Vector3& at) {
    using engine::Vector3;
    engine::GameObject* root = engine::GameObject::CreateIn(scene, "Chain" + std::to_string(index));
    root->GetTransform().SetPosition(at);
    root->GetTransform().SetRotation(ChainTurn(index));
    for (int k = 0; k < capsules; ++k) {
        const Vector3 a = ChainPoint(index, k, capsules);
        const Vector3 b = ChainPoint(index, k + 1, capsules);
        engine::GameObject* piece =
            engine::GameObject::Create("Piece" + std::to_string(k), &root->GetTransform());
        piece->GetTransform().SetLocalPositionAndRotation(
            (a + b) * 0.5f, engine::Quaternion::FromToRotation(Vector3::Up(), b - a));
        auto* capsule = piece->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(CAPSULE_RADIUS);
        capsule->SetHeight(Vector3::Distance(a, b) + 2 * CAPSULE_RADIUS);
    }
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(1);
    return body;
}

/// Builds `platforms` static platforms in a row along x and `chains` strokes above them, stacked in
/// layers 1.5 units apart, in `scene`.
inline CapsuleChains BuildCapsuleChains(engine::Scene& scene, int chains, int capsules, int platforms) {
    CapsuleChains out;
    out.platformTop = PLATFORM_HALF_HEIGHT;
    for (int p = 0; p < platforms; ++p) {
        engine::GameObject* platform = engine::GameObject::CreateIn(scene, "Platform" + std::to_string(p));
        platform->GetTransform().SetPosition({static_cast<float>(p) * PLATFORM_SPACING, 0, 0});
        platform->AddComponent<engine::BoxCollider>()->SetSize(
            {PLATFORM_WIDTH, 2 * PLATFORM_HALF_HEIGHT, PLATFORM_WIDTH});
    }
    for (int c = 0; c < chains; ++c)
        out.chains.push_back(BuildChain(scene, c, capsules, ChainOrigin(c, platforms)));
    return out;
}

/// FNV-1a over the exact bits of every chain's position and rotation, in build order.
inline uint64_t HashChains(const CapsuleChains& scenario) {
    PoseHash hash;
    for (const engine::Rigidbody* body : scenario.chains) {
        const engine::Transform& t = body->GetTransform();
        hash.Mix(t.Position(), t.Rotation());
    }
    return hash.Value();
}

}  // namespace physicsbench
