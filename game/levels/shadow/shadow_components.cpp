// Registration of the shadow mode's level and items.
#include "game/levels/shadow/shadow_components.h"

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "game/core/game_system.h"
#include "game/levels/shadow/shadow_data.h"
#include "game/levels/shadow/shadow_items.h"
#include "game/levels/shadow/shadow_level.h"

namespace Shadow {

void RegisterShadowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Level>("Shadow.Level");
    ComponentRegistry::Register<ImageItem>("Shadow.ImageItem");
    ComponentRegistry::Register<ShadowItem>("Shadow.ShadowItem");
    // Every shadow level plays in this scene; one whose data text does not read is left out of its list.
    OstrilonGame::GameSystem::SetLevelDataCheck(SCENE, [](const std::string& text) {
        std::vector<std::string> tokens;
        Base::TokenizeDataText(text, tokens);
        std::string error;
        return ReadShadowData(tokens, Level::PictureExists, &error) ? std::string() : error;
    });
}

std::string ShadowStateJson() {
    Level* level = engine::SceneManager::FindObjectOfType<Level>(false);
    if (!level) return {};
    return "{\"shadows\": " + std::to_string(level->ResultCount()) +
           ", \"found\": " + std::to_string(level->CorrectCount()) + "}";
}

}  // namespace Shadow
