// TrickyTest::Monkeys::Level and LevelItem: monkeys jump down from their branch; the player slides the bed
// along its forward axis so that every monkey drops into its hole.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/levels/level_generic.h"
#include "game/ui/ui_view.h"

namespace TrickyTest::Monkeys {

class Level;
class Monkey;

/// Every item of the monkeys mode derives from it.
class LevelItem : public Base::LevelItemGeneric<Level, LevelItem> {};

/// The level object of a monkeys scene. A held pointer casts a ray from `mainCamera` against the
/// "TouchZone" layer and slides the bed by the hit point's change in z (kept within `bedRange`); the hint
/// buttons appear after HINT_TIMER seconds or at the second miss; `monkeyCount` monkeys in the hole win.
/// Nothing moves before the splash has gone. The mode has no loss of its own. Main thread only.
class Level : public Base::LevelGeneric<Level, LevelItem> {
public:
    static constexpr float HINT_TIMER = 3.0f;
    static constexpr float RAY_LENGTH = 20.0f;
    static constexpr const char* HINT_VIEW = "UI/Views/Hint";

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Base::Level>();
        b.Field("mainCamera", &Level::mainCamera)
            .Field("bedTransfrom", &Level::bedTransfrom)
            .Field("monkeysParent", &Level::monkeysParent)
            .Field("holeMat", &Level::holeMat)
            .Field("monkeyCount", &Level::monkeyCount)
            .Field("bedRange", &Level::bedRange);
        b.Method("TriggerHitHole", &Level::TriggerHitHole).Method("TriggerFail", &Level::TriggerFail);
    }

    bool HasTutorial() const override { return true; }
    void TriggerTutorial() override;
    void BeginLevel(bool isRefresh) override;
    void UpdateLevel(float dt) override;

    /// Draws every monkey just before the hole, so a monkey in it disappears behind its rim.
    void UpdateRenderOrder();
    /// A monkey landed in the hole; the last one wins and puts the hints away.
    void TriggerHitHole();
    /// A monkey missed (a scene event); the second miss shows the hint buttons.
    void TriggerFail();
    void UpdateTouch(float dt);

    /// Every monkey below `monkeysParent`, inactive ones too, found on first use.
    const std::vector<engine::Handle<Monkey>>& Monkeys();
    int HitHoleCount() const { return hitHoleCount; }
    int FailCount() const { return failCount; }
    bool HasWon() const { return hasWon; }

    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::GameObject> bedTransfrom;
    engine::Handle<engine::GameObject> monkeysParent;
    engine::Handle<engine::MeshRenderer> holeMat;
    int monkeyCount = 5;
    /// The bed's lowest and highest world z.
    engine::Vector2 bedRange{-100, 100};

private:
    void ShowHint();
    static bool IsCovered();
    void OnHintViewLoaded(OstrilonGame::UIView* view);

    std::vector<engine::Handle<Monkey>> monkeys;
    bool monkeysFound = false;
    bool monkeysFree = false;
    int hitHoleCount = 0;
    int touchZoneLayer = -1;
    int touchMask = -1;
    float hintTicker = 0;
    int failCount = 0;
    bool isTouchDown = false;
    bool hasWon = false;
    engine::Vector3 lastTouchPos;
};

}  // namespace TrickyTest::Monkeys
