// Feeds arbitrary bytes to the controller parser and runs an animator on what it accepts for a few frames.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Log::SetStderrEnabled(false);
        engine::RegisterAnimComponents();
        return true;
    }();
    (void)once;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LoadError error;
    auto controller = engine::AnimatorController::Parse(text, "fuzz.json", &error);
    if (!controller) return 0;
    engine::Engine engine;
    engine::Scene* scene = engine::SceneManager::CreateScene("fuzz");
    engine::GameObject* object = engine::GameObject::CreateIn(*scene, "Animated");
    engine::GameObject::Create("Child", &object->GetTransform());
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    for (const auto& p : controller->parameters) {
        animator->SetTrigger(p.name);
        animator->SetBool(p.name, true);
        animator->SetFloat(p.name, 1);
        animator->SetInteger(p.name, 1);
    }
    for (int i = 0; i < 8; ++i)
        engine.RunFrame();
    if (!controller->layers.empty() && !controller->layers[0].states.empty())
        animator->Play(controller->layers[0].states.back().name, 0, 0.5f);
    engine.RunFrame();
    return 0;
}
