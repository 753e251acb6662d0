// The editor HUD: opening and closing the editor scene, button states, camera zoom, tools, the item
// picker, saving and leaving.
#include "game/editor/editor_hud.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_overlay.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/draw/draw_level.h"
#include "game/editor/draw_editor.h"
#include "game/editor/movable_item.h"
#include "game/levels/result_icon.h"
#include "game/model/home_location.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"
#include "game/sound/sound_ids.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace DrawPuzzle3DGame::Editor {

using OstrilonGame::SoundIDs;

namespace {

void ButtonSound(SoundIDs id) {
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(id));
}

void SoundWithHaptic(SoundIDs id, Corvane::UIFeedbackType haptic) {
    OstrilonGame::GameSystem::Instance().TriggerHaptic(haptic);
    if (auto* sound = OstrilonGame::SoundSystem::Instance()) sound->PlaySFX(id);
}

bool ViewStackReady() {
    const auto* ui = OstrilonGame::UIManager::Instance();
    return ui && ui->IsReady();
}

void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void EditButton::SetActive(bool active) {
    if (active == isActive) return;
    isActive = active;
    if (engine::Animator* a = animator.Get()) a->SetBool("active", active);
    SetShown(highlight.Get(), active);
}

void EditorItem::SetIcon(const std::string& spritePath) {
    if (engine::UiImage* image = icon.Get()) image->sprite = spritePath;
}

void EditorItem::OnButtonPressed() {
    if (pressedEvent) pressedEvent(data);
}

bool HUD::OpenEditor(const std::string& levelName, MODE openMode) {
    auto* ui = OstrilonGame::UIManager::Instance();
    if (!ui || levelName.empty()) return false;
    if (auto* store = OstrilonGame::LevelLoader::Instance()) store->SetEditLevelName(levelName);
    SetMode(openMode);
    if (ui->GetTopMenuName(OstrilonGame::UILayer::FOREGROUND) == "UI/Views/Home")
        ui->PopView(OstrilonGame::UILayer::FOREGROUND);
    ui->PushView(VIEW_PATH, OstrilonGame::UILayer::FOREGROUND);
    return true;
}

void HUD::Awake() {
    UIView::Awake();
    instance = this;
}

void HUD::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HUD::OnLoaded() {
    UIView::OnLoaded();
    SetShown(SavePopup.Get(), false);
    SetShown(SubmitPopup.Get(), false);
    SetShown(FacebookLoginPopup.Get(), false);
    SetShown(testGroup.Get(), false);
    SetShown(ItemsGroup.Get(), false);
    SetShown(addBtn.Get(), true);
    InitTabItems();
    if (engine::Slider* slider = cameraSlider.Get(); slider && !sliderHooked) {
        sliderHooked = true;
        slider->valueChanged.Add([this](float v) { OnCameraZoomChange(v); });
    }
    SetIsChange(false);
    const auto* store = OstrilonGame::LevelLoader::Instance();
    isOnlineLevel = store && store->IsOnlineLevel();
    UpdateButtonsState(NORMAL_MODE);
    if (OstrilonGame::ResultIcon* stamp = resultIcon.Get()) {
        stamp->SetActive(false);
        stamp->OnFinishPlaying = [this] { OnLevelRefresh(); };
    }
    startEditTimer = std::chrono::steady_clock::now();
    Corvane::TrackingManager::SendEvent("start_edit_level");
}

void HUD::OnUnloaded() {
    UIView::OnUnloaded();
}

void HUD::PlayShowAnimation() {
    isActive = true;
    processingTestMode = StartTask(ShowTask());
}

engine::Task HUD::ShowTask() {
    isInMenuTransision = true;
    Corvane::Logger::Important("Load Draw Editor Scene");
    if (!engine::SceneManager::GetSceneByName(EDITOR_SCENE))
        co_await engine::SceneManager::LoadSceneAsync(EDITOR_SCENE);
    HideOtherScenes(true);
    if (auto* editor = engine::SceneManager::FindObjectOfType<DrawEditor>(false)) {
        levelEditor = engine::Handle<DrawEditor>(editor);
        editor->SetHUD(this);
        editor->LoadData();
        if (editor->CameraID() == -1) HandleCameraZoom(2);
        UpdateSlider();
        RefreshUndoRedo();
    }
    if (mode == MODE::PLAY) co_await LoadPlayScene(false);
    auto* ui = OstrilonGame::UIManager::Instance();
    if (ui && ui->NeedFadeIn()) co_await ui->FadeIn();
    isInMenuTransision = false;
}

void HUD::PlayHideAnimation() {
    isActive = false;
    processingTestMode = StartTask(HideTask());
}

engine::Task HUD::HideTask() {
    isInMenuTransision = true;
    if (auto* ui = OstrilonGame::UIManager::Instance()) co_await ui->FadeOut();
    if (testLevel.Get()) co_await UnloadPlayScene(true);
    if (DrawEditor* editor = levelEditor.Get()) editor->SetHUD(nullptr);
    levelEditor = {};
    HideOtherScenes(false);
    if (engine::SceneManager::GetSceneByName(EDITOR_SCENE)) {
        auto op = engine::SceneManager::UnloadSceneAsync(EDITOR_SCENE);
        co_await op;
        if (!op->Error().empty()) Corvane::Logger::Error("UnloadScene home: " + op->Error());
    }
    isInMenuTransision = false;
}

// The scenes still loaded behind the editor (the home room, the level played last) would draw over the
// editor and lend their camera to touches; they sleep while the editor is open and wake when it closes.
void HUD::HideOtherScenes(bool hidden) {
    if (!hidden) {
        for (const auto& h : otherSceneCache)
            if (engine::GameObject* o = h.Get()) o->SetActive(true);
        otherSceneCache.clear();
        return;
    }
    const engine::Scene* own = GetGameObject().GetScene();
    for (size_t i = 0; i < engine::SceneManager::SceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene || scene == own || scene->Name() == EDITOR_SCENE || scene->Name() == PLAY_SCENE) continue;
        for (engine::GameObject* root : scene->RootObjects())
            // The widget overlay's objects live in whichever scene was active when it started.
            if (root->ActiveSelf() && root->Layer() != engine::UiOverlay::UI_LAYER) {
                otherSceneCache.emplace_back(root);
                root->SetActive(false);
            }
    }
}

void HUD::SetButtonShown(int bits, int bit, engine::GameObject* button) {
    SetShown(button, (bits & bit) != 0);
}

void HUD::UpdateButtonsState(int bits) {
    if (bits == lastActiveMode) return;
    SwitchCameraOff();
    lastActiveMode = bits;
    auto object = [](auto& handle) -> engine::GameObject* {
        auto* c = handle.Get();
        return c ? &c->GetGameObject() : nullptr;
    };
    SetButtonShown(bits, CAMERA_BUTTON, object(cameraButton));
    SetButtonShown(bits, UNDO_BUTTON, object(undoButton));
    SetButtonShown(bits, REDO_BUTTON, object(redoButton));
    SetButtonShown(bits, MOVE_BUTTON, object(moveButton));
    SetButtonShown(bits, SCALE_BUTTON, object(scaleButton));
    SetButtonShown(bits, ROTATE_BUTTON, object(rotateButton));
    SetButtonShown(bits, CLONE_BUTTON, cloneButton.Get());
    SetButtonShown(bits, DELETE_BUTTON, deleteButton.Get());
    SetButtonShown(bits, PLAY_BUTTON, playButton.Get());
    SetButtonShown(isOnlineLevel ? 0 : bits, SAVE_BUTTON, object(saveButton));
    // The confirm button closes a tool: it belongs to the item functions.
    SetShown(object(confirmButton), (bits & MOVE_BUTTON) != 0);
}

void HUD::ActiveItemFunctions(int bitCode) {
    UpdateButtonsState(ITEM_SELECT_MODE);
    if (EditButton* b = scaleButton.Get()) b->SetActive(false);
    if (EditButton* b = rotateButton.Get()) b->SetActive(false);
    SetShown(cloneButton.Get(), false);
    SetShown(deleteButton.Get(), false);
    if (EditButton* b = scaleButton.Get())
        SetShown(&b->GetGameObject(), bitCode & MovableItem::SCALE_FUNCTION);
    if (EditButton* b = moveButton.Get()) SetShown(&b->GetGameObject(), bitCode & MovableItem::MOVE_FUNCTION);
    if (EditButton* b = rotateButton.Get())
        SetShown(&b->GetGameObject(), bitCode & MovableItem::ROTATE_FUNCTION);
    SetShown(cloneButton.Get(), bitCode & MovableItem::CLONE_FUNCTION);
    SetShown(deleteButton.Get(), bitCode & MovableItem::DELETE_FUNCTION);
    if (!lastEditButton.Get()) lastEditButton = moveButton;
    if (EditButton* b = lastEditButton.Get()) b->SetActive(true);
}

void HUD::ConfirmChange() {
    if (DrawEditor* editor = levelEditor.Get()) editor->ConfirmChanged();
    if (EditButton* b = lastEditButton.Get()) b->SetActive(false);
    lastEditButton = {};
    SetIsChange(true);
}

void HUD::RefreshUndoRedo() {
    const DrawEditor* editor = levelEditor.Get();
    if (engine::Button* b = undoButton.Get()) b->interactable = editor && editor->HasUndoAction();
    if (engine::Button* b = redoButton.Get()) b->interactable = editor && editor->HasRedoAction();
}

void HUD::SetIsChange(bool value) {
    isChanged = value;
    if (engine::Button* b = saveButton.Get()) b->interactable = value && !isOnlineLevel;
}

void HUD::Hide() {
    SetShown(mainContent.Get(), false);
}

void HUD::Show() {
    SetShown(mainContent.Get(), true);
    if (EditButton* b = lastEditButton.Get()) b->SetActive(true);
}

void HUD::SwitchCameraOff() {
    if (EditButton* b = cameraButton.Get(); b && b->IsActive()) b->SetActive(false);
    SetShown(zoomGroup.Get(), false);
}

void HUD::OnCameraButtonPressed() {
    if (!ViewStackReady()) return;
    ButtonSound(SoundIDs::UI_ACCEPT);
    if (EditButton* b = cameraButton.Get()) {
        b->SetActive(!b->IsActive());
        SetShown(zoomGroup.Get(), b->IsActive());
    }
}

void HUD::HandleCameraZoom(int id) {
    DrawEditor* editor = levelEditor.Get();
    if (!editor || id == zoomActiveID) return;
    if (zoomActiveID >= 0) SetIsChange(true);
    zoomActiveID = id;
    editor->SetCameraID(id);
}

void HUD::UpdateSlider() {
    if (engine::Slider* s = cameraSlider.Get()) s->SetValue(static_cast<float>(zoomActiveID) * 0.5f, false);
}

void HUD::OnCameraZoomChange(float value) {
    const int id = static_cast<int>(std::nearbyint(value * 2));
    if (id != zoomActiveID) HandleCameraZoom(id);
    UpdateSlider();
}

void HUD::ZoomOut() {
    ButtonSound(SoundIDs::UI_ACCEPT);
    const int current = zoomActiveID <= 0 ? 1 : zoomActiveID;
    const int target = current - 1;
    // The same preset again still counts as a change: the builder pressed zoom.
    if (target == zoomActiveID) SetIsChange(true);
    HandleCameraZoom(target);
    UpdateSlider();
}

void HUD::ZoomIn() {
    ButtonSound(SoundIDs::UI_ACCEPT);
    const int current = zoomActiveID > 1 ? 1 : zoomActiveID;
    const int target = current + 1;
    if (target == zoomActiveID) SetIsChange(true);
    HandleCameraZoom(target);
    UpdateSlider();
}

void HUD::OnUndoButtonPressed() {
    SwitchCameraOff();
    ButtonSound(SoundIDs::UI_ACCEPT);
    if (DrawEditor* editor = levelEditor.Get()) editor->UndoAction();
    SetIsChange(true);
}

void HUD::OnRedoButtonPressed() {
    SwitchCameraOff();
    ButtonSound(SoundIDs::UI_ACCEPT);
    if (DrawEditor* editor = levelEditor.Get()) editor->RedoAction();
    SetIsChange(true);
}

void HUD::PressTool(EditButton* button, void (DrawEditor::*enter)()) {
    SwitchCameraOff();
    if (!button || button == lastEditButton.Get()) return;
    ButtonSound(SoundIDs::UI_ACCEPT);
    if (EditButton* previous = lastEditButton.Get()) previous->SetActive(false);
    lastEditButton = engine::Handle<EditButton>(button);
    button->SetActive(true);
    if (DrawEditor* editor = levelEditor.Get()) (editor->*enter)();
}

void HUD::OnMoveButtonPressed() {
    PressTool(moveButton.Get(), &DrawEditor::ActiveMoveMode);
}

void HUD::OnScaleButtonPressed() {
    PressTool(scaleButton.Get(), &DrawEditor::ActiveScaleMode);
}

void HUD::OnRotateButtonPressed() {
    PressTool(rotateButton.Get(), &DrawEditor::ActiveRotateMode);
}

void HUD::OnCloneButtonPressed() {
    SwitchCameraOff();
    if (DrawEditor* editor = levelEditor.Get()) editor->CloneSelectedItem();
}

void HUD::OnDeleteBtnPressed() {
    SwitchCameraOff();
    SoundWithHaptic(SoundIDs::UI_RESET, Corvane::UIFeedbackType::Warning);
    if (DrawEditor* editor = levelEditor.Get()) editor->DeleteSelectedItem();
    ConfirmChange();
    UpdateButtonsState(NORMAL_MODE);
}

void HUD::OnConfirmButtonPressed() {
    ButtonSound(SoundIDs::UI_ACCEPT);
    ConfirmChange();
}

void HUD::InitTabItems() {
    if (isTabItemsInit) return;
    isTabItemsInit = true;
    engine::GameObject* content = editorItemContent.Get();
    auto item = editorItemPref.Get();
    if (!content || !item) return;
    const auto& game = OstrilonGame::GameSystem::Instance();
    std::vector<const std::vector<ItemData>*> tabs;
    for (int i = 0; i < game.EditorCatalogsCount(); ++i)
        if (const CatalogData* tab = game.GetEditorCatalogData(i))
            if (const auto* list = game.GetEditorItemList(tab->name); list && !list->empty())
                tabs.push_back(list);
    auto divider = listBreakPref.Get();
    for (size_t t = 0; t < tabs.size(); ++t) {
        for (const ItemData& data : *tabs[t]) {
            // An item is offered once this build has both of its templates: one to place it here, one to
            // play it in the test play and in published levels.
            if (!engine::Resources::Locate(data.editTemplatePath, {".json"}) ||
                !engine::Resources::Locate(data.playTemplatePath, {".json"}))
                continue;
            engine::GameObject* entry = engine::Instantiate(*item, &content->GetTransform());
            if (!entry) continue;
            entry->SetName("EditorItem_" + data.name);
            if (auto* e = entry->GetComponent<EditorItem>()) {
                e->SetData(data);
                e->SetIcon(data.iconPath);
                e->pressedEvent = [this](const ItemData& d) { OnEditorItemPressed(d); };
            }
            entry->SetActive(true);
        }
        if (divider && t + 1 < tabs.size())
            if (engine::GameObject* line = engine::Instantiate(*divider, &content->GetTransform()))
                line->SetName("ListBreak");
    }
}

void HUD::OnAddButtonPressed() {
    SwitchCameraOff();
    ButtonSound(SoundIDs::UI_ACCEPT);
    SetShown(addBtn.Get(), false);
    SetShown(ItemsGroup.Get(), true);
}

void HUD::OnCloseEditorItemButtonPressed() {
    ButtonSound(SoundIDs::UI_BACK);
    SetShown(addBtn.Get(), true);
    SetShown(ItemsGroup.Get(), false);
}

void HUD::OnEditorItemPressed(const ItemData& data) {
    SwitchCameraOff();
    ButtonSound(SoundIDs::SFX_POP_BUBBLE);
    if (DrawEditor* editor = levelEditor.Get()) {
        if (EditButton* b = lastEditButton.Get()) b->SetActive(false);
        lastEditButton = {};
        editor->ConfirmChanged();
        if (MovableItem* item = editor->SpawnItem(data.editTemplatePath, data.category, data.name, true)) {
            editor->SelectItem(item, true);
            editor->ActiveMoveMode();
        }
    }
    SetIsChange(true);
}

// A failed write keeps the level marked changed, so the builder can try again and is asked on leaving.
void HUD::OnSaveButtonPressed() {
    SwitchCameraOff();
    if (!ViewStackReady() || !isChanged) return;
    ButtonSound(SoundIDs::UI_ACCEPT);
    DrawEditor* editor = levelEditor.Get();
    if (!editor || !editor->SaveData()) {
        Corvane::Logger::Warning("the draft was not saved; changes kept");
        return;
    }
    SetIsChange(false);
    ShowSavedNotice();
}

void HUD::ShowSavedNotice() {
    if (engine::Animator* a = noticeAnimator.Get()) a->SetTrigger("active");
    if (engine::GameObject* notice = noticeObject.Get()) {
        notice->SetActive(true);
        noticeTimer = NOTICE_SECONDS;
    }
}

void HUD::OnHomeButtonPressed() {
    if (!ViewStackReady()) return;
    if (const engine::GameObject* popup = SavePopup.Get(); popup && popup->ActiveSelf()) return;
    if (isChanged) {
        ButtonSound(SoundIDs::UI_ACCEPT);
        SetShown(SavePopup.Get(), true);
        return;
    }
    ButtonSound(SoundIDs::UI_BACK);
    BackToHomeScene();
}

bool HUD::IsAskingToSave() const {
    const engine::GameObject* popup = SavePopup.Get();
    return popup && popup->ActiveSelf();
}

bool HUD::OnBackKey() {
    if (!ViewStackReady() || IsProcessRunning()) return true;
    if (IsAskingToSave()) {
        OnCancelSavePressed();
    } else if (const engine::GameObject* picker = ItemsGroup.Get(); picker && picker->ActiveSelf()) {
        OnCloseEditorItemButtonPressed();
    } else if (IsTesting()) {
        OnStopTestModePressed();
    } else {
        OnHomeButtonPressed();
    }
    return true;
}

void HUD::OnSaveAndQuit() {
    ButtonSound(SoundIDs::UI_ACCEPT);
    DrawEditor* editor = levelEditor.Get();
    if (!editor || !editor->SaveData()) {
        // Leaving now would lose the level: the popup stays for another try or an explicit quit.
        Corvane::Logger::Warning("the draft was not saved; staying in the editor");
        return;
    }
    SetIsChange(false);
    SetShown(SavePopup.Get(), false);
    OstrilonGame::GameSystem::Instance().ShowInterstitial([handle = engine::Handle<HUD>(this)] {
        if (HUD* self = handle.Get()) self->BackToHomeScene();
    });
}

void HUD::OnQuitSavePressed() {
    ButtonSound(SoundIDs::UI_ACCEPT);
    SetShown(SavePopup.Get(), false);
    OstrilonGame::GameSystem::Instance().ShowInterstitial([handle = engine::Handle<HUD>(this)] {
        if (HUD* self = handle.Get()) self->BackToHomeScene();
    });
}

void HUD::OnCancelSavePressed() {
    ButtonSound(SoundIDs::UI_BACK);
    SetShown(SavePopup.Get(), false);
}

void HUD::BackToHomeScene() {
    auto* ui = OstrilonGame::UIManager::Instance();
    if (ui) ui->PopView(this);
    OstrilonGame::GameSystem::Instance().SetTriedCreativeMode();
    OstrilonGame::HomeEntry::location = OstrilonGame::HomeLocation::CREATIVE;
    if (ui) ui->PushView("UI/Views/Home", OstrilonGame::UILayer::FOREGROUND);
    if (auto* store = OstrilonGame::LevelLoader::Instance()) {
        store->ClearActiveContent();
        store->SaveData();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startEditTimer).count();
    Corvane::TrackingManager::SendEvent("end_edit_level", std::to_string(seconds));
}

}  // namespace DrawPuzzle3DGame::Editor
