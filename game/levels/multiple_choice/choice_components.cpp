// Registration of the multiple-choice level, its answers and the zoom picture; the dump of a running one.
#include "game/levels/multiple_choice/choice_components.h"

#include <nlohmann/json.hpp>

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/core/game_system.h"
#include "game/levels/multiple_choice/choice_data.h"
#include "game/levels/multiple_choice/option_item.h"
#include "game/levels/multiple_choice/zoom_level.h"

namespace MultipleChoice {

// Registers the mode's component types, installs a content check for the zoom scene and turns a
// loaded level into JSON. The check splits the data text into tokens, lets ReadZoomData judge them
// and then tries to load the picture; it answers with an empty string for a pass and a reason
// otherwise. The dump reads the level through its accessors and follows handles to the answers.
void RegisterChoiceComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Level>("MultipleChoice.Level");
    ComponentRegistry::Register<ZoomLevel>("MultipleChoice.ZoomLevel");
    ComponentRegistry::Register<OptionItem>("MultipleChoice.OptionItem");
    ComponentRegistry::Register<ZoomItem>("MultipleChoice.ZoomItem");
    // Every zoom level plays in one scene; one whose picture or close-up is wrong is left out of its list.
    OstrilonGame::GameSystem::SetLevelDataCheck(ZoomLevel::SCENE, [](const std::string& text) {
        std::vector<std::string> tokens;
        Base::TokenizeDataText(text, tokens);
        std::string error;
        auto zoom = ReadZoomData(tokens, static_cast<int>(tokens.size()), &error);
        // ReadZoomData sets the error whenever it returns nullopt, so a rejection cannot come back
        // as the empty string of a pass.
        if (!zoom) return error;
        const std::string path = std::string(ZoomLevel::TEXTURE_PATH) + zoom->picture;
        return engine::Sprite::Load(path).Valid() ? std::string() : "no picture \"" + path + "\"";
    });
}

std::string ChoiceStateJson() {
    Level* level = engine::SceneManager::FindObjectOfType<Level>();
    if (!level) return "null";
    nlohmann::json answers = nlohmann::json::array();
    for (const auto& handle : level->Options()) {
        OptionItem* option = handle.Get();
        // An answer whose object is gone is skipped, so the array can be shorter than Options().
        if (!option) continue;
        const engine::TextLabel* label = option->content.Get();
        // The place is an index into the level's positions, not the order in this array, which
        // follows the ids.
        answers.push_back({{"id", option->ID()},
                           {"place", level->PlaceOf(option->ID())},
                           {"object", option->GetGameObject().Name()},
                           {"text", label ? label->text : std::string()}});
    }
    nlohmann::json state{{"key", level->Key()},
                         {"refused", !level->Refusal().empty()},
                         {"refusal", level->Refusal()},
                         {"hasResult", level->HasResult()},
                         {"answers", answers}};
    // The "zoom" key exists only for a zoom level with an item, so a reader has to test for it.
    if (auto* zoom = dynamic_cast<ZoomLevel*>(level); zoom && zoom->item) {
        const ZoomItem* item = zoom->item.Get();
        state["zoom"] = {{"scale", item->CurrentScale().x}, {"zoomed", item->HasZoomed()}};
    }
    return state.dump();
}

}  // namespace MultipleChoice
