// Registration of the multiple-choice mode's components, and its part of the automation dump.
#pragma once

#include <string>

namespace MultipleChoice {

/// Registers "MultipleChoice.Level", "MultipleChoice.ZoomLevel", "MultipleChoice.OptionItem" and
/// "MultipleChoice.ZoomItem". Call once after the level framework's components.
void RegisterChoiceComponents();

/// The loaded multiple-choice level as JSON: its key, whether it was refused (and why), whether it has a
/// result, and each answer's id, place and text; "null" while none is loaded.
std::string ChoiceStateJson();

}  // namespace MultipleChoice
