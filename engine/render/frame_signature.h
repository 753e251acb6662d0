// A fingerprint of what a frame would draw, so a frame that would look like the last one is not drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct CameraPass;

/// What a frame would draw, to tell whether it would look like the one on screen. `state` is 64 bits over
/// everything the backends read except where shapes stand: the screen and play area sizes, the light,
/// each camera's placement, projection, clearing and target, and each item's object, sorting and
/// kind-specific state (mesh contents, material, sprite, text, line points, texture versions; text and
/// lines with their exact world matrix). `corners` are where each mesh's and sprite's bounds land on its
/// camera's target, in pixels. Main thread only.
struct FrameSignature {
    uint64_t state = 0;
    std::vector<float> corners;

    static FrameSignature Of(const std::vector<CameraPass>& passes);
    /// The same state, and no corner moved by `pixels` or more: a slow idle animation between two of its
    /// visible steps, or nothing at all.
    bool LooksLike(const FrameSignature& shown, float pixels = 1.0f) const;
};

}  // namespace engine
