// Where the capsule-chain scenario puts things, and the pose hash, in plain maths: shared by the engine
// scenario and the raw Bullet baseline so both start from the same numbers and hash the same way.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace physicsbench {

inline constexpr float PLATFORM_SPACING = 8;
inline constexpr float PLATFORM_HALF_HEIGHT = 0.25f;
inline constexpr float PLATFORM_WIDTH = 6;
inline constexpr float CAPSULE_RADIUS = 0.1f;

/// The k-th point (0..capsules) of stroke `index`: a wavy line 4 units long in the stroke's own space.
inline engine::Vector3 ChainPoint(int index, int k, int capsules) {
    const float t = static_cast<float>(k) / static_cast<float>(capsules);
    return {-2 + 4 * t, 0.3f * std::sin(static_cast<float>(k) * 0.7f + static_cast<float>(index)), 0};
}

/// Where stroke `index` starts: above platform index % platforms, in layers 1.5 units apart.
inline engine::Vector3 ChainOrigin(int index, int platforms) {
    const int p = index % platforms;
    const int level = index / platforms;
    return {static_cast<float>(p) * PLATFORM_SPACING + 0.2f * static_cast<float>(level % 3),
            1.5f + 1.5f * static_cast<float>(level), 0.3f * static_cast<float>(level % 2)};
}

/// How stroke `index` is turned about the vertical.
inline engine::Quaternion ChainTurn(int index) {
    return engine::Quaternion::Euler(0, static_cast<float>(index * 37 % 180), 0);
}

/// FNV-1a over the exact bits of poses, fed one pose at a time.
class PoseHash {
public:
    void Mix(const engine::Vector3& p, const engine::Quaternion& q) {
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
            const uint32_t bits = std::bit_cast<uint32_t>(v);
            for (int i = 0; i < 4; ++i) {
                value ^= (bits >> (8 * i)) & 0xFFu;
                value *= 1099511628211ull;
            }
        }
    }
    uint64_t Value() const { return value; }

private:
    uint64_t value = 1469598103934665603ull;
};

}  // namespace physicsbench
