// TrickyTest::Level and TrickyTest::LevelItem: the one-screen riddles: hint timing, wrong-tap counting,
// tick and cross marks, explosions and the delayed win.
#pragma once

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "engine/math/vector3.h"
#include "game/levels/level_generic.h"
#include "game/ui/object_pool.h"
#include "game/ui/ui_view.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace TrickyTest {

class Level;
class HintListener;

/// Every item of the trick-puzzle mode derives from it, so the level adopts it at BeginLevel.
class LevelItem : public Base::LevelItemGeneric<Level, LevelItem> {};

/// The level object of a riddle scene. The hint buttons appear HINT_TIMER seconds after the start (0.5 s
/// with a listener, which also makes the hint free) or at the second wrong tap; the win follows
/// TriggerWin after WIN_TIMER seconds, or from the win animation's last event. Main thread only.
class Level : public Base::LevelGeneric<Level, LevelItem> {
public:
    static constexpr float HINT_TIMER = 1.5f;
    static constexpr float WIN_TIMER = 1.0f;
    static constexpr const char* EXPLOSION_2D = "FX/Explosion2D";
    static constexpr const char* HINT_VIEW = "UI/Views/Hint";

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Base::Level>();
        b.Field("visualHint", &Level::visualHint)
            .Field("xAnimator", &Level::xAnimator)
            .Field("vAnimator", &Level::vAnimator)
            .Field("winAnimator", &Level::winAnimator)
            .Field("listener", &Level::listener)
            .Field("autoAddLevelItems", &Level::autoAddLevelItems);
        b.Method("TriggerWin", &Level::TriggerWin)
            .Method("TriggerFail", &Level::TriggerFail)
            .Method("ActiveHint", &Level::ActiveHint)
            .Method("DisableTouches", &Level::DisableTouches)
            .Method("EnableTouches", &Level::EnableTouches)
            .Method("AddActiveItems", &Level::AddActiveItems);
    }

    bool HasTutorial() const override { return true; }
    void TriggerTutorial() override;
    void BeginLevel(bool isRefresh) override;
    void UpdateLevel(float dt) override;

    /// A wrong answer: counted while touches are on; the second one shows the hint buttons at once.
    void TriggerFail();
    void ActiveHint();
    void DisableTouches() { canTouch = false; }
    void EnableTouches() { canTouch = true; }
    bool EnableTouch() const { return canTouch; }
    void SetEnableTouch(bool value) { canTouch = value; }
    /// The cross mark at a world position, then TriggerFail.
    void TriggerErrorAt(const engine::Vector3& position);
    /// The tick mark at a world position; no count, no result.
    void TriggerCorrectAt(const engine::Vector3& position);
    void SpawnExplosionAt(const engine::Vector3& position);
    void ReturnExplosionFX(engine::GameObject* fx);
    /// Solved: touches and the hint timer stop, the hint buttons hide, and the level wins after the delay.
    void TriggerWin();

    int FailCount() const { return failCount; }
    bool HasWon() const { return hasWon; }
    bool IsHintDisplayed() const { return isHintDisplayed; }
    float HintTicker() const { return hintTicker; }
    /// The explosion pool, made on first use; null while none was needed or the resource is missing.
    OstrilonGame::ObjectPool* ExplosionPool() const { return explosionFXPool.get(); }

    engine::TemplateRef visualHint;
    engine::Handle<engine::Animator> xAnimator;
    engine::Handle<engine::Animator> vAnimator;
    engine::Handle<engine::Animator> winAnimator;
    engine::Handle<HintListener> listener;

private:
    void OnHintViewLoaded(OstrilonGame::UIView* view);
    bool MakeExplosionPool();

    float ticker = 0;
    bool hasWon = false;
    float hintTicker = 0;
    bool canTouch = false;
    int failCount = 0;
    bool isHintDisplayed = false;
    std::unique_ptr<OstrilonGame::ObjectPool> explosionFXPool;
};

}  // namespace TrickyTest
