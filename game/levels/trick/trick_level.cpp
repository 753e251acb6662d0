// TrickyTest::Level: hint and win timers, wrong taps, marks and the explosion effects.
#include "game/levels/trick/trick_level.h"

#include <cctype>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "game/core/game_system.h"
#include "game/levels/hint_view.h"
#include "game/levels/scene_utilities.h"
#include "game/levels/trick/hint_listener.h"
#include "game/localisation/localization.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace TrickyTest {

namespace {
void PlayMark(engine::Animator* mark, const engine::Vector3& position) {
    if (!mark) return;
    mark->GetTransform().SetPosition(position);
    mark->GetGameObject().SetActive(true);
    mark->ResetTrigger("action");
    mark->SetTrigger("action");
}
}  // namespace

void Level::BeginLevel(bool isRefresh) {
    LevelGeneric::BeginLevel(isRefresh);
    hintTicker = listener ? 1.0f : 0.0f;
    canTouch = true;
}

void Level::UpdateLevel(float dt) {
    LevelGeneric::UpdateLevel(dt);
    if (!isHintDisplayed) {
        if (hasWon) {
            if (ticker < WIN_TIMER) {
                ticker += dt;
                if (ticker >= WIN_TIMER) SetWin();
            }
        } else if (host && hintTicker < HINT_TIMER) {
            hintTicker += dt;
            if (hintTicker >= HINT_TIMER) ActiveHint();
        }
        return;
    }
    auto* ui = OstrilonGame::UIManager::Instance();
    if (!ui || ui->IsLayerEmpty(OstrilonGame::UILayer::OVERLAY)) {
        isHintDisplayed = false;
        if (HintListener* l = listener.Get()) l->TriggerHintClose();
    }
}

void Level::ActiveHint() {
    if (!host) return;
    if (listener)
        host->SetHint(Base::LevelHost::Hint::FREE);
    else
        host->SetHint(Base::LevelHost::Hint::ON);
}

void Level::TriggerFail() {
    if (!canTouch) return;
    ++failCount;
    if (failCount == 2 && host) ActiveHint();
}

void Level::TriggerErrorAt(const engine::Vector3& position) {
    PlayMark(xAnimator.Get(), position);
    TriggerFail();
}

void Level::TriggerCorrectAt(const engine::Vector3& position) {
    PlayMark(vAnimator.Get(), position);
}

bool Level::MakeExplosionPool() {
    if (explosionFXPool) return true;
    auto source = engine::Resources::LoadTemplate(EXPLOSION_2D);
    if (!source) return false;
    explosionFXPool = std::make_unique<OstrilonGame::ObjectPool>(source, 1, &GetTransform());
    return true;
}

void Level::SpawnExplosionAt(const engine::Vector3& position) {
    if (!MakeExplosionPool()) return;
    engine::GameObject* fx = explosionFXPool->Get();
    if (!fx) return;
    fx->GetTransform().SetPosition(position);
    fx->SetActive(true);
    auto* check = fx->GetComponent<Base::ParticleSystemLifeCheck>();
    if (!check) return;
    check->ItemStoppedCallback = [this](engine::GameObject* done) { ReturnExplosionFX(done); };
    check->Play();
}

void Level::ReturnExplosionFX(engine::GameObject* fx) {
    if (fx && explosionFXPool) explosionFXPool->Deactive(fx);
}

void Level::TriggerWin() {
    if (hasWon) return;
    hintTicker = HINT_TIMER;
    if (host) host->SetHint(Base::LevelHost::Hint::OFF);
    hasWon = true;
    canTouch = false;
    // Solved: a chime and a short burst of the result screen's confetti, before the stamp comes.
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_SUCCESS);
    if (auto* ui = OstrilonGame::UIManager::Instance()) ui->TriggerConfettiBurst();
    if (engine::Animator* a = winAnimator.Get()) {
        a->SetTrigger("win");
        ticker = WIN_TIMER;
    } else {
        ticker = 0;
    }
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
    if (auto* hint = dynamic_cast<OstrilonGame::HintView*>(view)) {
        if (visualHint.IsSet()) {
            hint->SetVisualHint(visualHint);
        } else {
            std::string key = OstrilonGame::GameSystem::Instance().GetLevelName();
            for (char& c : key)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            hint->SetContent(OstrilonGame::Localization::GetTextWithID(key + "_HINT"));
        }
    }
    isHintDisplayed = true;
}

}  // namespace TrickyTest
