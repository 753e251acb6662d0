// Registration of the level framework's, the HUD's and the puzzle modes' components for data files.
#pragma once

namespace Base {

/// Registers the level scene behaviours, the trick-puzzle level and items, the hint view and the result
/// stamp under their data names ("TrickyTest.WinItem", ...). Call once after the engine's components.
void RegisterLevelComponents();

}  // namespace Base
