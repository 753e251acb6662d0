// Registration of the shadow mode's components for data files.
#pragma once

#include <string>

namespace Shadow {

/// The scene every shadow level plays in.
inline constexpr const char* SCENE = "shadow";

/// Registers "Shadow.Level", "Shadow.ImageItem" and "Shadow.ShadowItem", and the data check of the levels of
/// SCENE. Call once after the level framework's components.
void RegisterShadowComponents();

/// The running shadow level for the automation dump: {"shadows": N, "found": K}; "" without one.
std::string ShadowStateJson();

}  // namespace Shadow
