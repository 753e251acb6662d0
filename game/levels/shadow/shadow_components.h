// Registration of the shadow mode's components for data files.
#pragma once

#include <string>

namespace Shadow {

/// Registers "Shadow.Level", "Shadow.ImageItem" and "Shadow.ShadowItem". Call once after the level
/// framework's components.
void RegisterShadowComponents();

/// The running shadow level for the automation dump: {"shadows": N, "found": K}; "" without one.
std::string ShadowStateJson();

}  // namespace Shadow
