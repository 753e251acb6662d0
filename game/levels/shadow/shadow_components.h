// Registration of the shadow mode's components for data files.
#pragma once

namespace Shadow {

/// Registers "Shadow.Level", "Shadow.ImageItem" and "Shadow.ShadowItem". Call once after the level
/// framework's components.
void RegisterShadowComponents();

}  // namespace Shadow
