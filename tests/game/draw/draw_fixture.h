// The draw level's test fixtures: a scene started as the editor's test mode starts it, frames ticked as
// it ticks them, scripted strokes, and the sounds items start.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/shape_colliders.h"
#include "engine/render/renderer.h"
#include "game/core/game_system.h"
#include "game/draw/draw_level.h"
#include "game/draw/mesh_item.h"
#include "game/draw/platform_item.h"
#include "game/sound/sound_system.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace drawtest {

using DrawPuzzle3DGame::Level;
using engine::InputPoint;
using engine::Vector3;

class DrawLevelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        engine::RegisterAnimComponents();
        engine::RegisterPhysics3DComponents();
        engine->AddOwnedModule(engine::Renderer::CreateNull());
    }

    /// Loads a scene, starts its draw level without a controller and counts the results it reports.
    Level* Start(const std::string& scene, bool begin = true) {
        engine::SceneManager::LoadSceneAsync(scene);
        EXPECT_TRUE(RunUntil([&] { return engine::SceneManager::GetSceneByName(scene) != nullptr; }, 10));
        level = engine::SceneManager::FindObjectOfType<Level>(false);
        if (!level) return nullptr;
        host.finished = [this](bool won) { ++(won ? wins : losses); };
        level->Init(&host);
        if (begin) level->BeginLevel(false);
        return level;
    }
    /// Runs frames, ticking the level after each as the editor's test mode does.
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            engine->RunFrame();
            if (level && (wins + losses) == 0) level->UpdateLevel(engine::Time::DeltaTime());
        }
    }
    void Drag(std::vector<engine::Vector2> points, float seconds = 0.6f) {
        std::vector<InputPoint> path;
        for (auto p : points)
            path.push_back(InputPoint::AtWorld({p.x, p.y, 0}));
        engine::Input::Script()->Drag(std::move(path), seconds);
    }
    /// The far corner (largest x and y) of the capsules' axes in the body's own frame, whose origin is
    /// the stroke's first point.
    engine::Vector2 Reach(const DrawPuzzle3DGame::MeshItem& body) {
        engine::Vector2 reach{-100, -100};
        for (auto* c : Capsules(body)) {
            const auto& t = c->GetTransform();
            const Vector3 half = t.LocalRotation() * Vector3::Right() * (c->Height() / 2 - c->Radius());
            for (const Vector3& end : {t.LocalPosition() + half, t.LocalPosition() - half}) {
                reach.x = std::max(reach.x, end.x);
                reach.y = std::max(reach.y, end.y);
            }
        }
        return reach;
    }
    std::vector<engine::CapsuleCollider*> Capsules(const DrawPuzzle3DGame::MeshItem& body) {
        std::vector<engine::CapsuleCollider*> out;
        body.GetGameObject().GetComponentsInChildren(out);
        return out;
    }

    Level* level = nullptr;
    int wins = 0;
    int losses = 0;
    gametest::RecordingHost host;
};

class DrawCustomTest : public DrawLevelTest {
protected:
    void SetUp() override {
        DrawLevelTest::SetUp();
        OstrilonGame::GameSystem::Instance().InitEditorItems();
    }
    /// The platforms the level text placed (the scene's own off-screen walls left out).
    std::vector<DrawPuzzle3DGame::PlatformItem*> Platforms() {
        std::vector<DrawPuzzle3DGame::PlatformItem*> all, out;
        level->GetGameObject().GetComponentsInChildren(all);
        for (auto* p : all)
            if (p->GetGameObject().Name().rfind("Wall", 0) != 0) out.push_back(p);
        return out;
    }
    /// The level's first component of type T, or null.
    template <typename T>
    T* First() {
        std::vector<T*> found;
        level->GetGameObject().GetComponentsInChildren(found);
        return found.empty() ? nullptr : found.front();
    }
};

/// A sound system on the dummy audio device, so the items' sounds are heard.
inline void MakeSound(engine::Engine& e) {
    e.AddOwnedModule(std::make_unique<engine::AudioSystem>(true));
    engine::GameObject::CreateIn(*engine::SceneManager::CreateScene("sound"), "SoundSystem")
        ->AddComponent<OstrilonGame::SoundSystem>();
}

/// How often `id` was started on `channel` since the recent list was last looked at.
inline int Started(OstrilonGame::SoundIDs id, OstrilonGame::SoundType channel) {
    auto* sound = OstrilonGame::SoundSystem::Instance();
    if (!sound) return -1;
    return static_cast<int>(std::count_if(sound->Recent().begin(), sound->Recent().end(),
                                          [&](const auto& s) { return s.id == id && s.channel == channel; }));
}

}  // namespace drawtest
