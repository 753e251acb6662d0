// Registration of the monkeys mode's components for data files.
#pragma once

#include <string>

namespace TrickyTest::Monkeys {

/// Registers "TrickyTest.Monkeys.Level" and "TrickyTest.Monkeys.Monkey". Call once after the level
/// framework's components.
void RegisterMonkeysComponents();

/// The running monkeys level for the automation dump: {"monkeys", "inHole", "misses", "bedZ"}; "" without
/// one.
std::string MonkeysStateJson();

}  // namespace TrickyTest::Monkeys
