// Registration of the numbered-bomb level and its bombs; the dump of a running one.
#include "game/levels/bomb_number/bomb_components.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/core/game_system.h"
#include "game/levels/bomb_number/bomb_data.h"
#include "game/levels/bomb_number/bomb_item.h"
#include "game/levels/bomb_number/explosion_flash.h"

namespace BombNumber {

// Connects the numbered-bomb mode to the engine's component registry and the game's level list,
// and reports a running level as JSON. The check registered for the scene splits a level's text
// into tokens and hands them to CheckBombOrder, the same rule Level::LoadData applies when it
// spawns the bombs. The dump reads the live Level and its bombs and changes nothing.
void RegisterBombComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Level>("BombNumber.Level");
    ComponentRegistry::Register<BombItem>("BombNumber.BombItem");
    ComponentRegistry::Register<ExplosionFlash>("BombNumber.ExplosionFlash");
    // Every bomb level plays in one scene; one whose labels make no fair order is left out of its list.
    OstrilonGame::GameSystem::SetLevelDataCheck(Level::SCENE, [](const std::string& text) {
        std::vector<std::string> tokens;
        Base::TokenizeDataText(text, tokens);
        return CheckBombOrder(tokens, static_cast<int>(tokens.size()));
    });
}

std::string BombStateJson() {
    Level* level = engine::SceneManager::FindObjectOfType<Level>();
    // This is the JSON literal, so a reader can parse the answer in either case.
    if (!level) return "null";
    nlohmann::json bombs = nlohmann::json::array();
    for (int id = 0; id < level->MaxBomb(); ++id) {
        const BombItem* bomb = level->Bomb(id);
        // An id without a live bomb is left out, so the array can be shorter than "count"; match
        // entries by "id", not by position.
        if (!bomb) continue;
        const engine::TextLabel* label = bomb->content.Get();
        bombs.push_back(
            {{"id", id}, {"label", label ? label->text : std::string()}, {"popped", bomb->IsPopped()}});
    }
    // "next" counts correct taps from 0: after the first of three bombs it is 1, and it equals
    // "count" once the level is won.
    return nlohmann::json{{"next", level->CurrentID()},           {"count", level->MaxBomb()},
                          {"refused", !level->Refusal().empty()}, {"refusal", level->Refusal()},
                          {"hasResult", level->HasResult()},      {"bombs", bombs}}
        .dump();
}

}  // namespace BombNumber
