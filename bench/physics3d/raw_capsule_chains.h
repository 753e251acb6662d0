// The capsule-chain scenario built directly on Bullet, without the engine's world: the baseline the 3D
// physics world is measured against. It builds the same shapes, masses, poses and settings as the world
// does for physicsbench::BuildCapsuleChains (so both reach bit-identical placements), steps Bullet the
// same way and, after each step, reads the poses of moving bodies and walks the touching contact points.
#pragma once

#include <cstdint>
#include <memory>

namespace physicsbench {

class RawCapsuleChains {
public:
    RawCapsuleChains(int chains, int capsules, int platforms);
    ~RawCapsuleChains();
    RawCapsuleChains(const RawCapsuleChains&) = delete;
    RawCapsuleChains& operator=(const RawCapsuleChains&) = delete;

    /// One Bullet step of `dt` seconds, then the pose read-back and the walk of the contacts.
    void Step(float dt);
    /// The same FNV-1a hash HashChains gives for the engine's scenario, over the poses last read back.
    uint64_t Hash() const;
    /// Contact points closer than the touching distance in the last step (keeps the walk observable).
    int TouchingPoints() const;

    struct World;

private:
    std::unique_ptr<World> world;
};

}  // namespace physicsbench
