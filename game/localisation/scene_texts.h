// The texts that 3D labels of the loaded scenes show (level questions and words), for the state dump.
#pragma once

#include <string>

namespace OstrilonGame {

/// A JSON array of {"scene", "path", "text"} for every active text label with a text, in scene order;
/// the automation dump keeps it under "sceneTexts". Main thread only.
std::string SceneTextsJson();

}  // namespace OstrilonGame
