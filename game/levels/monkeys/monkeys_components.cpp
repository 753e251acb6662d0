// Registration of the monkeys mode's level and monkeys.
#include "game/levels/monkeys/monkeys_components.h"

#include <cstdio>

#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "game/levels/monkeys/monkey.h"
#include "game/levels/monkeys/monkeys_level.h"

namespace TrickyTest::Monkeys {

// Makes the mode's two component types available under fixed string names, and reports a running
// level's counters as JSON text. The report looks the level up in the scene on each call and only
// reads from it.
void RegisterMonkeysComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Level>("TrickyTest.Monkeys.Level");
    ComponentRegistry::Register<Monkey>("TrickyTest.Monkeys.Monkey");
}

std::string MonkeysStateJson() {
    Level* level = engine::SceneManager::FindObjectOfType<Level>(false);
    if (!level) return {};
    engine::GameObject* bed = level->bedTransfrom.Get();
    char z[32];
    // A missing bed also prints 0.000, so that value alone does not prove that a bed stands at z
    // 0.
    std::snprintf(z, sizeof z, "%.3f", bed ? bed->GetTransform().Position().z : 0.0f);
    return "{\"monkeys\": " + std::to_string(level->monkeyCount) +
           ", \"inHole\": " + std::to_string(level->HitHoleCount()) +
           ", \"misses\": " + std::to_string(level->FailCount()) + ", \"bedZ\": " + z + "}";
}

}  // namespace TrickyTest::Monkeys
