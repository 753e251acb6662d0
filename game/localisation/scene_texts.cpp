// SceneTextsJson: the active 3D text labels of every loaded scene.
#include "game/localisation/scene_texts.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/text_label.h"

namespace OstrilonGame {

// Walks the text labels of the loaded scenes and returns the visible, non-empty ones as compact
// JSON.
std::string SceneTextsJson() {
    nlohmann::json texts = nlohmann::json::array();
    for (engine::TextLabel* label : engine::SceneManager::FindObjectsOfType<engine::TextLabel>()) {
        if (label->text.empty() || !label->IsActiveAndEnabled()) continue;
        const engine::GameObject& object = label->GetGameObject();
        // An object may have no scene; its name is then written as "".
        engine::Scene* scene = object.GetScene();
        texts.push_back({{"scene", scene ? scene->Name() : std::string()},
                         {"path", object.Path()},
                         {"text", label->text}});
    }
    // The replace handler turns invalid UTF-8 into a replacement character, where the default
    // would throw.
    return texts.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace OstrilonGame
