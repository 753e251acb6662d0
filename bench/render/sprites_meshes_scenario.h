// A busy 2D-over-3D scene for the renderer benchmark and its test: thousands of sprites and small meshes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace benchscene {

/// `sprites` sprites over `textures` textures (sorting order follows the texture, so each texture is one
/// run) and `meshes` lit cubes, all in view of a "Main Camera" of orthographic size 5.
inline void BuildSpritesAndMeshes(engine::Scene& scene, int sprites, int meshes, int textures = 4) {
    using namespace engine;
    GameObject* cameraObject = GameObject::CreateIn(scene, "Main Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();
    GameObject::CreateIn(scene, "Sun")->AddComponent<Light>();
    std::vector<std::shared_ptr<Texture2D>> atlas;
    for (int t = 0; t < textures; ++t)
        atlas.push_back(Texture2D::Create(64, 64, {static_cast<uint8_t>(60 * t), 200, 120, 255}));
    for (int i = 0; i < sprites; ++i) {
        GameObject* object = GameObject::CreateIn(scene, "Sprite");
        // Spread over the view in a fixed pattern, so every run draws the same.
        object->GetTransform().SetPosition({-2.6f + 0.013f * static_cast<float>((i * 37) % 400),
                                            -4.6f + 0.0115f * static_cast<float>((i * 53) % 800), 0});
        object->GetTransform().SetEulerAngles({0, 0, static_cast<float>(i % 90)});
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::FromTexture(atlas[static_cast<size_t>(i % textures)], 400);
        sprite->sortingOrder = i % textures;
    }
    const auto& cube = Mesh::Primitive(PrimitiveType::CUBE);
    for (int i = 0; i < meshes; ++i) {
        GameObject* object = GameObject::CreateIn(scene, "Cube");
        object->GetTransform().SetPosition(
            {-2.5f + 0.25f * static_cast<float>(i % 20), -4.5f + 0.36f * static_cast<float>(i / 20), 2});
        object->GetTransform().SetEulerAngles({static_cast<float>(i % 45), static_cast<float>(i % 30), 0});
        object->GetTransform().SetLocalScale({0.18f, 0.18f, 0.18f});
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->mesh = cube;
        renderer->material.color = {0.9f, 0.5f, 0.2f, 1};
    }
}

}  // namespace benchscene
