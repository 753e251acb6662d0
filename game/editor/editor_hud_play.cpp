// The editor HUD's test play: "DrawCustom" runs on top of the hidden editor scene, driven frame by frame
// by the HUD, and reports through its win and lose actions; the submit and log-in popups after a win.
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_overlay.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/draw/draw_level.h"
#include "game/editor/draft_publisher.h"
#include "game/editor/draw_editor.h"
#include "game/editor/editor_hud.h"
#include "game/editor/movable_item.h"
#include "game/levels/result_icon.h"
#include "game/localisation/localization.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"
#include "game/social/fb_manager.h"
#include "game/sound/sound_ids.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace DrawPuzzle3DGame::Editor {

using OstrilonGame::SoundIDs;

namespace {

// Runs a test play inside the level editor. Pressing play saves pending edits, hides the editor
// scene and loads the play scene, whose level is then ticked from Update with this HUD as its
// host. The level's result comes back through FinishLevel, and OnLevelRefresh then picks the next
// step: home, a reload after a loss, or the submit popup after a win. Loading and unloading are
// coroutines held in two task handles, and the level stands still while either one runs. The
// submit popup's visibility and isUploadedSuccess link the publishing code to the coroutine
// waiting on it.
bool ViewStackReady() {
    const auto* ui = OstrilonGame::UIManager::Instance();
    return ui && ui->IsReady();
}

// Tolerates a null object, so callers can pass an unset or expired handle's Get() directly, and
// skips SetActive when the state already matches.
void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

// A handle that resolves to nothing counts as not shown, which lets code that waits for a popup to
// close go on when there is no popup.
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
    // The countdown uses unscaled time, so the notice still disappears when the game's time scale
    // is zero. Once the timer reaches zero or less, this block is skipped until a new notice sets
    // it again.
    if (noticeTimer > 0) {
        noticeTimer -= engine::Time::UnscaledDeltaTime();
        if (noticeTimer <= 0) SetShown(noticeObject.Get(), false);
    }
    // The level is not ticked while a load, unload or after-result task runs. SubmitAfterWin stays
    // unfinished as long as its popup is open, so a won level is frozen behind the popup.
    if (DrawPuzzle3DGame::Level* level = testLevel.Get(); level && !IsProcessRunning())
        level->UpdateLevel(engine::Time::DeltaTime());
    UpdatePublishing();
}

void HUD::OnPlayButtonPressed() {
    if (!ViewStackReady() || !processingTestMode.IsDone()) return;
    if (isChanged) {
        // The changed flag is cleared and the notice shown only when SaveData succeeds; otherwise
        // the edits still count as unsaved.
        if (DrawEditor* editor = levelEditor.Get(); editor && editor->SaveData()) {
            SetIsChange(false);
            ShowSavedNotice();
        }
    }
    processingTestMode = StartTask(LoadPlayScene(false));
}

// Hiding records exactly the roots it switches off, and showing switches those same roots back on.
// Roots that were already inactive are never recorded, so they stay inactive afterwards. For
// example, with five roots of which one is inactive and one is on the UI layer, three are cached
// and later restored.
void HUD::ShowEditorScene(bool shown) {
    if (shown) {
        for (const auto& h : visibleObjectCache)
            if (engine::GameObject* o = h.Get()) o->SetActive(true);
        visibleObjectCache.clear();
    } else if (engine::Scene* scene = engine::SceneManager::GetSceneByName(EDITOR_SCENE)) {
        visibleObjectCache.clear();
        // Roots on the UI layer are left active; the HUD's own editing controls are hidden
        // separately through generalGroup.
        for (engine::GameObject* root : scene->RootObjects())
            if (root->ActiveSelf() && root->Layer() != engine::UiOverlay::UI_LAYER) {
                visibleObjectCache.emplace_back(root);
                root->SetActive(false);
            }
    }
    SetShown(generalGroup.Get(), shown);
}

// With isRefresh true the editor scene is already hidden, so it is not hidden again: a second pass
// would clear the cache and find those roots inactive, leaving nothing to restore.
engine::Task HUD::LoadPlayScene(bool isRefresh) {
    if (DrawEditor* editor = levelEditor.Get()) editor->ActiveTestMode();
    if (!isRefresh) ShowEditorScene(false);
    auto load = engine::SceneManager::LoadSceneAsync(PLAY_SCENE);
    co_await load;
    auto* level = engine::SceneManager::FindObjectOfType<DrawPuzzle3DGame::Level>(false);
    // Cleared before Init and BeginLevel, so a result reported from inside either call would be
    // kept rather than wiped.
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
    // The first result of a run counts and later ones are ignored until LoadPlayScene clears
    // hasResult. A lose arriving after a win therefore cannot overwrite isWin.
    if (hasResult) return;
    auto* store = OstrilonGame::LevelLoader::Instance();
    // Passing is recorded for a draft that was not passable yet; an online level's entry is left
    // alone.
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
        // Without a stamp there is no animation to play, so the flow moves straight on to the next
        // step.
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

// A win in PLAY mode goes home without offering to submit. A loss in either mode reloads the
// level, and a win in EDIT mode leads to the submit popup. A call made while the previous
// follow-up task is still running starts no second one.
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
    // The unload must finish before the load starts, since both address the scene by the same
    // name. Passing true to both keeps the editor scene hidden in between, so it does not flash
    // up.
    co_await UnloadPlayScene(true);
    co_await LoadPlayScene(true);
}

engine::Task HUD::SubmitAfterWin() {
    ShowSubmitPopup();
    co_await engine::WaitUntil([this] { return !IsShown(SubmitPopup); });
    // Passing true leaves the editor hidden, because whether to show it depends on the upload.
    // After a successful upload the view goes home; otherwise the two calls below restore the
    // editor just as UnloadPlayScene(false) would.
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
    // Passing false makes the unload also restore the editor scene and end the editor's test mode.
    processingTestMode = StartTask(UnloadPlayScene(false));
}

engine::Task HUD::UnloadPlayScene(bool isRefresh) {
    SetShown(testGroup.Get(), false);
    if (engine::Scene* scene = engine::SceneManager::GetSceneByName(PLAY_SCENE)) {
        // Unloading is asynchronous, so the roots are switched off first to take the level off the
        // screen at once.
        for (engine::GameObject* root : scene->RootObjects())
            root->SetActive(false);
        auto op = engine::SceneManager::UnloadSceneAsync(PLAY_SCENE);
        co_await op;
        if (!op->Error().empty()) Corvane::Logger::Error("UnloadScene: " + op->Error());
    }
    // Dropped even when the unload reported an error, so Update stops ticking the level and
    // IsTesting turns false.
    testLevel = {};
    if (!isRefresh) {
        ShowEditorScene(true);
        if (DrawEditor* editor = levelEditor.Get()) editor->DeactiveTestMode();
    }
}

void HUD::ShowSubmitPopup() {
    if (IsShown(SubmitPopup)) return;
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::SFX_POP_BUBBLE));
    // Reset for each new win, so closing the popup without publishing leads back to the editor
    // rather than home.
    isUploadedSuccess = false;
    SetShown(SubmitPopup.Get(), true);
    // A new win starts with the popup's own words, not the last publish's message.
    if (engine::GameObject* popup = SubmitPopup.Get()) {
        const std::pair<const char*, const char*> texts[] = {{"Panel/Body", "UI_EDITOR_SUBMIT_BODY"},
                                                             {"Panel/SubmitButton/Label", "UI_PUBLISH"}};
        for (const auto& [path, key] : texts)
            if (engine::GameObject* label = popup->Find(path))
                if (auto* text = label->GetComponent<engine::Text>())
                    text->text = OstrilonGame::Localization::GetTextWithID(key);
    }
}

void HUD::OnCloseSubmitPressed() {
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_BACK));
    SetShown(SubmitPopup.Get(), false);
}

void HUD::OnSubmitButtonPressed() {
    auto* store = OstrilonGame::LevelLoader::Instance();
    DraftPublisher& publisher = DraftPublisher::Instance();
    if (!store || publisher.IsRunning()) return;
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    Corvane::TrackingManager::SendEvent("submit_custom_level");
    // Updating a published level is the online level's own flow; a draft goes through the publisher,
    // which logs in when needed, takes the picture and keeps the draft until everything is on the server.
    if (store->IsOnlineLevel()) {
        // The callback captures nothing and looks the HUD up when the reply arrives, so a reply
        // that comes after the view is gone is dropped.
        store->SubmitActiveOnlineLevel(
            [](const Corvane::ServerResult& result, const OstrilonGame::OnlineLevel*) {
                if (HUD* hud = HUD::Instance()) hud->OnUploadedFinish(result.Success());
            });
        return;
    }
    // Stays false when the publish is refused at once and nothing is running; UpdatePublishing
    // then does nothing, and the call below shows the refusal's message if there is one.
    publishing = publisher.Publish(store->EditLevelName(), engine::Camera::Main()) || publisher.IsRunning();
    ShowPublishStatus();
}

void HUD::ShowPublishStatus() {
    const DraftPublisher::Status& status = DraftPublisher::Instance().CurrentStatus();
    engine::GameObject* popup = SubmitPopup.Get();
    engine::GameObject* body = popup ? popup->Find("Panel/Body") : nullptr;
    auto* text = body ? body->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    if (DraftPublisher::Instance().IsRunning()) {
        std::string line = OstrilonGame::Localization::GetTextWithID("UI_UPLOADING");
        // Swaps the three characters "{0}" for a whole percentage, cut off rather than rounded: a
        // progress of 0.5 gives "50". A text without the slot is shown unchanged.
        if (size_t slot = line.find("{0}"); slot != std::string::npos)
            line.replace(slot, 3, std::to_string(static_cast<int>(status.progress * 100)));
        text->text = line;
    } else if (!status.messageKey.empty()) {
        text->text = OstrilonGame::Localization::GetTextWithID(status.messageKey);
        // The same button tries again.
        if (engine::GameObject* label = popup->Find("Panel/SubmitButton/Label"))
            if (auto* caption = label->GetComponent<engine::Text>())
                caption->text = OstrilonGame::Localization::GetTextWithID(
                    status.state == DraftPublisher::State::DONE ? "UI_PUBLISH" : "UI_RETRY");
    }
}

// Drives the publisher one step per frame while a publish is under way. The status is shown before
// the running check, so the final message is written in the frame the publish ends.
void HUD::UpdatePublishing() {
    if (!publishing) return;
    DraftPublisher& publisher = DraftPublisher::Instance();
    publisher.Tick();
    ShowPublishStatus();
    if (publisher.IsRunning()) return;
    // Cleared before the outcome is handled, so success or failure is acted on once per publish.
    publishing = false;
    const bool ok = publisher.CurrentStatus().state == DraftPublisher::State::DONE;
    if (ok) {
        OnUploadedFinish(true);
        return;
    }
    // A refusal or failure keeps the popup open with the reason, and its button tries again.
    OstrilonGame::SoundSystem::Play(SoundIDs::SFX_FAILED);
    OstrilonGame::GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::Error);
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
    // Must be set before the popup is hidden below: hiding it releases SubmitAfterWin, which then
    // reads this flag to choose between home and the editor. The local draft is deleted only after
    // a successful upload.
    isUploadedSuccess = ok;
    if (ok)
        if (auto* store = OstrilonGame::LevelLoader::Instance(); store && !store->IsOnlineLevel())
            store->DeleteLevel(store->EditLevelName());
    SetShown(SubmitPopup.Get(), false);
}

}  // namespace DrawPuzzle3DGame::Editor
