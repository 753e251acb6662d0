// The level editor's data names and its section of the automation dump.
#pragma once

#include <string>

namespace DrawPuzzle3DGame::Editor {

/// Registers the editor's components under their data names.
void RegisterEditorComponents();
/// The open editor as JSON ({"tool", "selected", "items", "canUndo", "canRedo", "dirty", "draft", ...}), or
/// an empty text when no editor is open.
std::string EditorStateJson();

}  // namespace DrawPuzzle3DGame::Editor
