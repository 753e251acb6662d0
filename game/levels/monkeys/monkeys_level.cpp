// TrickyTest::Monkeys::Level: sliding the bed, counting monkeys in the hole, and the hints.
#include "game/levels/monkeys/monkeys_level.h"

#include <algorithm>
#include <cctype>

#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "game/core/game_system.h"
#include "game/levels/hint_view.h"
#include "game/levels/monkeys/monkey.h"
#include "game/localisation/localization.h"
#include "game/ui/ui_manager.h"

namespace TrickyTest::Monkeys {

// Runs the monkeys level: a drag slides the bed, hits and misses are counted as they are reported,
// and the counts decide the win and the hint buttons. BeginLevel has to come first, because it
// clears the counters and works out the touch mask that UpdateTouch casts with. UpdateLevel then
// waits for the splash, runs the base update and goes on to the drag and the hint timer. Once
// hasWon is set, the drag, the timer and the second-miss hint all stop.
const std::vector<engine::Handle<Monkey>>& Level::Monkeys() {
    if (monkeysFound) return monkeys;
    // Set before the search, so a missing parent or an empty result is remembered too and the
    // search runs once.
    monkeysFound = true;
    std::vector<Monkey*> found;
    if (engine::GameObject* parent = monkeysParent.Get()) parent->GetComponentsInChildren(found, true);
    for (Monkey* m : found)
        monkeys.emplace_back(m);
    return monkeys;
}

void Level::BeginLevel(bool isRefresh) {
    LevelGeneric::BeginLevel(isRefresh);
    touchZoneLayer = engine::Layers::NameToLayer("TouchZone");
    // A negative layer gives mask 0, as shifting by a negative count is undefined; layer 8 would
    // give 256.
    touchMask = touchZoneLayer < 0 ? 0 : static_cast<int>(1u << touchZoneLayer);
    hitHoleCount = 0;
    failCount = 0;
    hintTicker = 0;
    hasWon = false;
    isTouchDown = false;
    monkeysFree = false;
    UpdateRenderOrder();
}

void Level::UpdateRenderOrder() {
    const int holeOrder = holeMat ? holeMat->sortingOrder : 0;
    for (const auto& handle : Monkeys()) {
        if (Monkey* m = handle.Get()) m->SetRenderOrder(holeOrder - 1);
    }
}

bool Level::IsCovered() {
    auto* ui = OstrilonGame::UIManager::Instance();
    // Without a UI manager nothing counts as covering the scene, and the level starts at once.
    return ui && (!ui->IsLayerEmpty(OstrilonGame::UILayer::LOGO_LAYER) || !ui->IsReady());
}

void Level::UpdateLevel(float dt) {
    // The monkeys keep still while the splash still covers the scene: the player must see them jump.
    if (!monkeysFree && IsCovered()) return;
    // From here on a new cover no longer holds the level back, until BeginLevel clears the flag.
    monkeysFree = true;
    LevelGeneric::UpdateLevel(dt);
    if (!ProcessesTouch()) return;
    UpdateTouch(dt);
    // Time counts only while touches are processed. ShowHint sets the ticker to its limit, so a
    // hint already shown by the second miss is not sent again from here.
    if (host && !hasWon && hintTicker < HINT_TIMER) {
        hintTicker += dt;
        if (hintTicker >= HINT_TIMER) ShowHint();
    }
}

void Level::UpdateTouch(float dt) {
    (void)dt;
    engine::Camera* cam = mainCamera.Get();
    engine::GameObject* bed = bedTransfrom.Get();
    if (!engine::Input::GetMouseButton(0) || !cam || !bed || hasWon) {
        isTouchDown = false;
        return;
    }
    // Only the start of a drag is tested against widgets; one under way goes on across them.
    if (!isTouchDown && engine::Input::IsPointerOverWidget(-1)) return;
    engine::RaycastHit hit;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Input::MousePosition());
    // A ray that hits nothing leaves the drag and its last point alone, so the next hit makes up
    // the whole distance.
    if (!engine::Physics3D::Raycast(ray, hit, RAY_LENGTH, static_cast<uint32_t>(touchMask), true)) return;
    if (isTouchDown) {
        engine::Transform& t = bed->GetTransform();
        const engine::Vector3 forward = t.Rotation() * engine::Vector3::Forward();
        engine::Vector3 moved = t.Position() + forward * (hit.point.z - lastTouchPos.z);
        // With forward (0, 0, 1), a hit moving from z 2.0 to 2.5 moves the bed by 0.5. std::clamp
        // needs bedRange.x to be no greater than bedRange.y.
        moved.z = std::clamp(moved.z, bedRange.x, bedRange.y);
        t.SetPosition(moved);
    }
    // The first hit of a drag only records its point, so the bed does not jump towards the
    // pointer.
    isTouchDown = true;
    lastTouchPos = hit.point;
}

void Level::ShowHint() {
    hintTicker = HINT_TIMER;
    if (host) host->SetHint(Base::LevelHost::Hint::ON);
}

void Level::TriggerHitHole() {
    ++hitHoleCount;
    // With monkeyCount 5 the fourth hit returns here and the fifth wins; later hits are still
    // counted but change nothing else.
    if (hitHoleCount < monkeyCount || hasWon) return;
    hasWon = true;
    hintTicker = HINT_TIMER;
    if (host) host->SetHint(Base::LevelHost::Hint::OFF);
    SetWin();
}

void Level::TriggerFail() {
    ++failCount;
    if (failCount == 2 && !hasWon) ShowHint();
}

void Level::TriggerTutorial() {
    auto* ui = OstrilonGame::UIManager::Instance();
    if (!ui) return;
    ui->PushView(HINT_VIEW, OstrilonGame::UILayer::OVERLAY,
                 [handle = engine::Handle<Level>(this)](OstrilonGame::UIView* view) {
                     if (Level* self = handle.Get()) self->OnHintViewLoaded(view);
                 });
}

void Level::OnHintViewLoaded(OstrilonGame::UIView* view) {
    auto* hint = dynamic_cast<OstrilonGame::HintView*>(view);
    if (!hint) return;
    std::string key = OstrilonGame::GameSystem::Instance().GetLevelName();
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    hint->SetContent(OstrilonGame::Localization::GetTextWithID(key + "_HINT"));
}

}  // namespace TrickyTest::Monkeys
