// A fingerprint of what a frame would draw, so a frame that would look like the last one is not drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

/// 64 bits over everything the backends read to draw `passes`: the screen and play area sizes, the light,
/// each camera's placement, projection, clearing and target, and each item's object, world matrix,
/// sorting and kind-specific state (mesh contents, material, sprite, text, line points, texture
/// versions). Two frames with the same signature draw the same pixels. Main thread only.
uint64_t FrameSignature(const std::vector<CameraPass>& passes);

}  // namespace engine
