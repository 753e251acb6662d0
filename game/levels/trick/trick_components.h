// Registration of the trick puzzles' components for data files.
#pragma once

namespace TrickyTest {

/// Registers the trick-puzzle level and items under their data names ("TrickyTest.WinItem", ...). Call
/// once after the level framework's components.
void RegisterTrickComponents();

}  // namespace TrickyTest
