// The capsule-chain scenario shared by the 3D physics benchmark and the determinism test: drawn strokes
// (bodies made of chains of capsules) dropped in layers onto a row of static platforms.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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

inline constexpr float PLATFORM_SPACING = 8;
inline constexpr float PLATFORM_HALF_HEIGHT = 0.25f;
inline constexpr float CAPSULE_RADIUS = 0.1f;

/// One stroke: `capsules` capsules along a wavy line 4 units long, as children of a body.
inline engine::Rigidbody* BuildChain(engine::Scene& scene, int index, int capsules,
                                     const engine::Vector3& at) {
    using engine::Vector3;
    engine::GameObject* root = engine::GameObject::CreateIn(scene, "Chain" + std::to_string(index));
    root->GetTransform().SetPosition(at);
    root->GetTransform().SetRotation(engine::Quaternion::Euler(0, static_cast<float>(index * 37 % 180), 0));
    auto point = [&](int k) {
        const float t = static_cast<float>(k) / static_cast<float>(capsules);
        return Vector3(-2 + 4 * t, 0.3f * std::sin(static_cast<float>(k) * 0.7f + static_cast<float>(index)),
                       0);
    };
    for (int k = 0; k < capsules; ++k) {
        const Vector3 a = point(k);
        const Vector3 b = point(k + 1);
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
        platform->AddComponent<engine::BoxCollider>()->SetSize({6, 2 * PLATFORM_HALF_HEIGHT, 6});
    }
    for (int c = 0; c < chains; ++c) {
        const int p = c % platforms;
        const int level = c / platforms;
        const engine::Vector3 at(
            static_cast<float>(p) * PLATFORM_SPACING + 0.2f * static_cast<float>(level % 3),
            1.5f + 1.5f * static_cast<float>(level), 0.3f * static_cast<float>(level % 2));
        out.chains.push_back(BuildChain(scene, c, capsules, at));
    }
    return out;
}

/// FNV-1a over the exact bits of every chain's position and rotation, in build order.
inline uint64_t HashChains(const CapsuleChains& scenario) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](float value) {
        const uint32_t bits = std::bit_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    for (const engine::Rigidbody* body : scenario.chains) {
        const engine::Transform& t = body->GetTransform();
        const engine::Vector3 p = t.Position();
        const engine::Quaternion q = t.Rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            mix(v);
    }
    return hash;
}

}  // namespace physicsbench
