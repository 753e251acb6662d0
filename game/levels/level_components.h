// Registration of the level framework's components for data files.
#pragma once

namespace Base {

/// Registers the level scene behaviours, the hint view and the result stamp under their data names
/// ("Base.TapMe", ...), with the localisation's label components. Call once after the engine's components.
void RegisterLevelComponents();

}  // namespace Base
