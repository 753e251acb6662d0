// Character and HealthBar: the figure the player must protect, and its rest progress bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/core/task.h"
#include "game/model/shop_item_data.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/physics3d/collision.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/draw/model.h"
#include "game/draw/physic_item.h"

namespace DrawPuzzle3DGame {

/// Slides `mask` to show the fill (local x = progress × maxDistance), stretches `fill` (local x scale =
/// progress) when set, tints `bar` from `emptyColor` to `fullColor` and counts the seconds down on `count`.
/// Shown and hidden through the animator's bool "show", or by switching `display` on and off when there is no
/// animator. Main thread only.
class HealthBar : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b);
    void BeginLevel() override;
    void SetProgress(float progress, bool checkShow);
    void UpdateProgress(float progress);
    /// Shows the whole seconds still to rest (rounded up) on `count`.
    void SetCountdown(float seconds);
    void Show();
    void Hide();
    bool IsShown() const { return shown; }
    float Progress() const { return nextProgress; }

    engine::Handle<engine::GameObject> mask;
    float maxDistance = 2.9f;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> display;
    engine::Handle<engine::GameObject> fill;
    engine::Handle<engine::MeshRenderer> bar;
    /// The countdown over the bar, shown with it.
    engine::Handle<engine::TextLabel> count;
    engine::Color fullColor = engine::Color::White();
    engine::Color emptyColor = engine::Color::White();
    float nextProgress = 1;

private:
    void SetShown(bool value);
    bool shown = false;
};

/// Frozen (kinematic) until the level's TriggerAction; then it wins by resting on something for
/// WaitTimer seconds without losing every contact (the count restarts when it does). Its collider
/// "head" loses when a drawn body strikes it; "stand" (the feet) may touch decorations. It wears the
/// outfit equipped in the shop's category "main" under `display`, or `defaultOutfit` while the shop has
/// none. Main thread only.
class Character : public ActionItem {
public:
    template <typename B>
    static void Reflect(B& b);
    static constexpr const char* MAIN_CATALOG = "main";
    /// Seconds after a landing sound in which another landing stays quiet.
    static constexpr float LANDING_QUIET = 0.3f;

    void Start() override;
    /// Wears `data`'s model; nothing for none or the outfit already worn.
    void InitModel(const OstrilonGame::ShopItemData* data);
    /// The sparkle of a delivered brain, restarted.
    void TriggerHitBrainFX();
    const std::optional<OstrilonGame::ShopItemData>& CachedData() const { return cachedData; }
    Model* GetModel() const { return model.Get(); }
    ItemType GetItemType() const override { return ItemType::CHARACTER; }
    void TriggerAction() override;
    void TriggerFinish() override;
    void TriggerFloating() override;
    void UpdateLevel(float dt) override;
    /// The level's zoom into a pit: the "fall" animation, the body frozen, the umbrella out.
    void TriggerFall();
    void DisableTimer() { isDisableTimer = true; }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    float Ticker() const { return ticker; }
    int ContactCount() const { return contactCount; }

    float WaitTimer = 5;
    engine::Handle<HealthBar> progressBar;
    engine::Handle<engine::GameObject> umbrella;
    /// The face picture, and the picture it changes to on each animation trigger: pairs of trigger
    /// name and sprite path ("win", "Art/emoji/party_face").
    engine::Handle<engine::SpriteRenderer> face;
    std::vector<std::vector<std::string>> faces;
    engine::Handle<engine::GameObject> display;
    engine::Handle<engine::ParticleSystem> starFX;
    /// The outfit worn while the shop has none equipped.
    std::string defaultOutfit;

protected:
    void OnTrigger(const std::string& trigger) override;

private:
    void SetKinematic(bool value);
    engine::Task WaitAndDress();
    engine::Handle<Model> model;
    std::optional<OstrilonGame::ShopItemData> cachedData;
    engine::Handle<engine::GameObject> cachedItem;
    float ticker = 0;
    bool isDisableTimer = false;
    int contactCount = 0;
    float lastLandingSound = -1e9f;
};

}  // namespace DrawPuzzle3DGame
