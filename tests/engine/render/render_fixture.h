// A headless engine with an empty scene for the renderer tests, and helpers that place cameras.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace enginetest {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        engine = std::make_unique<engine::Engine>();
        scene = engine::SceneManager::CreateScene("render-test");
    }
    void TearDown() override { engine.reset(); }

    engine::GameObject* Make(const std::string& name, engine::Vector3 position = {}) {
        engine::GameObject* object = engine::GameObject::CreateIn(*scene, name);
        object->GetTransform().SetPosition(position);
        return object;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->RunFrame();
    }
    /// An orthographic camera of the given half height at `position`, looking along +z.
    engine::Camera* MakeCamera(const std::string& name, engine::Vector3 position, float size) {
        auto* camera = Make(name, position)->AddComponent<engine::Camera>();
        camera->orthographicSize = size;
        return camera;
    }

    std::unique_ptr<engine::Engine> engine;
    engine::Scene* scene = nullptr;
};

}  // namespace enginetest
