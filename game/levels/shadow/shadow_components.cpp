// Registration of the shadow mode's level and items.
#include "game/levels/shadow/shadow_components.h"

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "game/levels/shadow/shadow_items.h"
#include "game/levels/shadow/shadow_level.h"

namespace Shadow {

void RegisterShadowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Level>("Shadow.Level");
    ComponentRegistry::Register<ImageItem>("Shadow.ImageItem");
    ComponentRegistry::Register<ShadowItem>("Shadow.ShadowItem");
}

std::string ShadowStateJson() {
    Level* level = engine::SceneManager::FindObjectOfType<Level>(false);
    if (!level) return {};
    return "{\"shadows\": " + std::to_string(level->ResultCount()) +
           ", \"found\": " + std::to_string(level->CorrectCount()) + "}";
}

}  // namespace Shadow
