// The editor HUD's test play: "DrawCustom" runs on top of the hidden editor scene, driven frame by frame
// by the HUD, and reports through its win and lose actions; the submit and log-in popups after a win.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/ui_overlay.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/draw/draw_level.h"
#include "game/editor/draw_editor.h"
#include "game/editor/editor_hud.h"
#include "game/editor/movable_item.h"
#include "game/levels/result_icon.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"
#include "game/social/fb_manager.h"
#include "game/sound/sound_ids.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace DrawPuzzle3DGame::Editor {

using OstrilonGame::SoundIDs;

namespace {

bool ViewStackReady() {
    const auto* ui = OstrilonGame::UIManager::Instance();
    return ui && ui->IsReady();
}

void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

bool IsShown(const engine::Handle<engine::GameObject>& h) {
    const engine::GameObject* o = h.Get();
    return o && o->ActiveSelf();
}

void PlayResult(SoundIDs id, Corvane::UIFeedbackType haptic) {
    OstrilonGame::GameSystem::Instance().TriggerHaptic(haptic);
    if (auto* sound = OstrilonGame::SoundSystem::Instance()) sound->PlaySFX(id);
}

}  // namespace

DrawPuzzle3DGame::Level* HUD::TestLevel() const {
    return testLevel.Get();
}

DrawEditor* HUD::Editor() const {
    return levelEditor.Get();
}

void HUD::Update() {
    if (noticeTimer > 0) {
        noticeTimer -= engine::Time::UnscaledDeltaTime();
        if (noticeTimer <= 0) SetShown(noticeObject.Get(), false);
    }
    if (DrawPuzzle3DGame::Level* level = testLevel.Get(); level && !IsProcessRunning())
        level->UpdateLevel(engine::Time::DeltaTime());
}

void HUD::OnPlayButtonPressed() {
    if (!ViewStackReady() || !processingTestMode.IsDone()) return;
    if (isChanged) {
        if (DrawEditor* editor = levelEditor.Get(); editor && editor->SaveData()) {
            SetIsChange(false);
            ShowSavedNotice();
        }
    }
    processingTestMode = StartTask(LoadPlayScene(false));
}

void HUD::ShowEditorScene(bool shown) {
    if (shown) {
        for (const auto& h : visibleObjectCache)
            if (engine::GameObject* o = h.Get()) o->SetActive(true);
        visibleObjectCache.clear();
    } else if (engine::Scene* scene = engine::SceneManager::GetSceneByName(EDITOR_SCENE)) {
        visibleObjectCache.clear();
        for (engine::GameObject* root : scene->RootObjects())
            if (root->ActiveSelf() && root->Layer() != engine::UiOverlay::UI_LAYER) {
                visibleObjectCache.emplace_back(root);
                root->SetActive(false);
            }
    }
    SetShown(generalGroup.Get(), shown);
}

engine::Task HUD::LoadPlayScene(bool isRefresh) {
    if (DrawEditor* editor = levelEditor.Get()) editor->ActiveTestMode();
    if (!isRefresh) ShowEditorScene(false);
    auto load = engine::SceneManager::LoadSceneAsync(PLAY_SCENE);
    co_await load;
    auto* level = engine::SceneManager::FindObjectOfType<DrawPuzzle3DGame::Level>(false);
    hasResult = false;
    const auto* store = OstrilonGame::LevelLoader::Instance();
    isLevelPassable = store && store->IsLevelPassable(store->EditLevelName());
    testLevel = engine::Handle<DrawPuzzle3DGame::Level>(level);
    if (level) {
        level->Init(this);
        level->BeginLevel(isRefresh);
    }
    SetShown(testGroup.Get(), true);
}

void HUD::FinishLevel(bool won) {
    if (won)
        TriggerWin();
    else
        TriggerLose();
}

void HUD::TriggerWin() {
    if (hasResult) return;
    auto* store = OstrilonGame::LevelLoader::Instance();
    if (store && !store->IsOnlineLevel() && !store->IsLevelPassable(store->EditLevelName())) {
        store->SetLevelPassable(store->EditLevelName(), true);
        isLevelPassable = true;
    }
    hasResult = true;
    isWin = true;
    PlayResult(SoundIDs::WIN, Corvane::UIFeedbackType::Success);
    if (OstrilonGame::ResultIcon* stamp = resultIcon.Get()) {
        stamp->SetActive(true);
        stamp->PlayAnimation(true);
    } else {
        OnLevelRefresh();
    }
}

void HUD::TriggerLose() {
    if (hasResult) return;
    hasResult = true;
    isWin = false;
    PlayResult(SoundIDs::LOSE, Corvane::UIFeedbackType::Error);
    if (OstrilonGame::ResultIcon* stamp = resultIcon.Get()) {
        stamp->SetActive(true);
        stamp->PlayAnimation(false);
    } else {
        OnLevelRefresh();
    }
}

void HUD::OnLevelRefresh() {
    if (mode == MODE::PLAY && isWin) {
        BackToHomeScene();
        return;
    }
    if (OstrilonGame::ResultIcon* stamp = resultIcon.Get()) stamp->SetActive(false);
    if (!processRefreshLevel.IsDone()) return;
    processRefreshLevel = StartTask(isWin ? SubmitAfterWin() : RefreshAfterLoss());
}

engine::Task HUD::RefreshAfterLoss() {
    co_await UnloadPlayScene(true);
    co_await LoadPlayScene(true);
}

engine::Task HUD::SubmitAfterWin() {
    ShowSubmitPopup();
    co_await engine::WaitUntil([this] { return !IsShown(SubmitPopup); });
    co_await UnloadPlayScene(true);
    if (isUploadedSuccess) {
        BackToHomeScene();
        co_return;
    }
    ShowEditorScene(true);
    if (DrawEditor* editor = levelEditor.Get()) editor->DeactiveTestMode();
}

void HUD::OnStopTestModePressed() {
    if (!ViewStackReady() || !processingTestMode.IsDone()) return;
    if (OstrilonGame::ResultIcon* stamp = resultIcon.Get()) stamp->SetActive(false);
    processingTestMode = StartTask(UnloadPlayScene(false));
}

engine::Task HUD::UnloadPlayScene(bool isRefresh) {
    SetShown(testGroup.Get(), false);
    if (engine::Scene* scene = engine::SceneManager::GetSceneByName(PLAY_SCENE)) {
        for (engine::GameObject* root : scene->RootObjects())
            root->SetActive(false);
        auto op = engine::SceneManager::UnloadSceneAsync(PLAY_SCENE);
        co_await op;
        if (!op->Error().empty()) Corvane::Logger::Error("UnloadScene: " + op->Error());
    }
    testLevel = {};
    if (!isRefresh) {
        ShowEditorScene(true);
        if (DrawEditor* editor = levelEditor.Get()) editor->DeactiveTestMode();
    }
}

void HUD::ShowSubmitPopup() {
    if (IsShown(SubmitPopup)) return;
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::SFX_POP_BUBBLE));
    isUploadedSuccess = false;
    SetShown(SubmitPopup.Get(), true);
}

void HUD::OnCloseSubmitPressed() {
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_BACK));
    SetShown(SubmitPopup.Get(), false);
}

void HUD::OnSubmitButtonPressed() {
    const auto* fb = OstrilonGame::FBManager::Instance();
    if (!fb || !fb->IsLoggedIn()) {
        if (!IsShown(FacebookLoginPopup)) {
            OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(
                static_cast<int>(SoundIDs::SFX_POP_BUBBLE));
            SetShown(FacebookLoginPopup.Get(), true);
        }
        return;
    }
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    Corvane::TrackingManager::SendEvent("submit_custom_level");
    // Publishing needs the community protocol's upload, which this build does not have yet: the draft
    // stays and the builder returns to editing.
    Corvane::Logger::Warning("publishing is not available in this build; the draft is kept");
    OnUploadedFinish(false);
}

void HUD::OnLoginButtonPressed() {
    // The desktop social service offers no log-in from here yet; the popup reports the failure.
    LoginCallback(false);
}

void HUD::OnCloseLoginPressed() {
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_BACK));
    SetShown(FacebookLoginPopup.Get(), false);
}

void HUD::LoginCallback(bool ok) {
    if (ok) SetShown(FacebookLoginPopup.Get(), false);
}

void HUD::OnUploadedFinish(bool ok) {
    isUploadedSuccess = ok;
    if (ok)
        if (auto* store = OstrilonGame::LevelLoader::Instance(); store && !store->IsOnlineLevel())
            store->DeleteLevel(store->EditLevelName());
    SetShown(SubmitPopup.Get(), false);
}

}  // namespace DrawPuzzle3DGame::Editor
