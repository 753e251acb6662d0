// The level editor's screen: HUD (the view "UI/Views/DrawEditor"), its toggle buttons (EditButton) and
// the item picker's entries (EditorItem).
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/core/template_ref.h"
#include "game/levels/level_host.h"
#include "game/model/editor_catalog.h"
#include "game/ui/ui_view.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class UiImage;
}  // namespace engine

namespace OstrilonGame {
class ResultIcon;
}

namespace DrawPuzzle3DGame {
class Level;
}

namespace DrawPuzzle3DGame::Editor {

class DrawEditor;

/// A toggle-looking button: `animator`'s bool "active" and the `highlight` object show its state.
class EditButton : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b);
    void SetActive(bool active);
    bool IsActive() const { return isActive; }
    /// Invokes `buttonEvent` (bound to the button's click).
    void OnButtonPressed() { buttonEvent.Invoke(); }

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> highlight;
    engine::SceneEvent buttonEvent;

private:
    bool isActive = false;
};

/// One entry of the item picker: its catalogue item and icon; a press hands the item on.
class EditorItem : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b);
    void SetData(const ItemData& value) { data = value; }
    const ItemData& Data() const { return data; }
    void SetIcon(const std::string& spritePath);
    void OnButtonPressed();

    engine::Handle<engine::UiImage> icon;
    std::function<void(const ItemData&)> pressedEvent;

private:
    ItemData data;
};

/// The editor's view on the foreground layer. It loads the scene "DrawEditor" behind itself, hands its
/// editor the draft of the level store, and runs test plays of "DrawCustom" on top of the hidden editor
/// scene, as the test level's host. Widgets are named after the fields in PascalCase ("UndoButton",
/// "ItemsGroup", ...). Main thread only.
class HUD : public OstrilonGame::UIView, public Base::LevelHost {
public:
    enum class MODE { EDIT = 0, PLAY = 1 };
    static constexpr int CAMERA_BUTTON = 1, UNDO_BUTTON = 2, REDO_BUTTON = 4, MOVE_BUTTON = 8,
                         SCALE_BUTTON = 16, ROTATE_BUTTON = 32, CLONE_BUTTON = 64, DELETE_BUTTON = 128,
                         PLAY_BUTTON = 256, SAVE_BUTTON = 512;
    static constexpr int ITEM_SELECT_MODE = 249;
    static constexpr int NORMAL_MODE = 775;
    static constexpr int MAX_CAMERA_MODE = 2;
    static constexpr const char* VIEW_PATH = "UI/Views/DrawEditor";
    static constexpr const char* EDITOR_SCENE = "DrawEditor";
    static constexpr const char* PLAY_SCENE = "DrawCustom";

    template <typename B>
    static void Reflect(B& b);

    static MODE Mode() { return mode; }
    static void SetMode(MODE value) { mode = value; }
    /// Opens the editor on the draft `levelName` of the level store, editing or playing it (the home
    /// screen's creative entry calls this). False without a view stack or with an empty name.
    static bool OpenEditor(const std::string& levelName, MODE openMode);
    /// The open editor view, if any.
    static HUD* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
    void Update() override;

    // Called by the editor.
    void ActiveItemFunctions(int bitCode);
    void DeactiveItemFunctions() { UpdateButtonsState(NORMAL_MODE); }
    void ConfirmChange();
    void RefreshUndoRedo();
    void HandleCameraZoom(int id);
    bool IsChange() const { return isChanged; }
    void SetIsChange(bool value);
    void Hide();
    void Show();

    // Buttons.
    void OnCameraButtonPressed();
    void OnCameraZoomChange(float value);
    void ZoomIn();
    void ZoomOut();
    void OnUndoButtonPressed();
    void OnRedoButtonPressed();
    void OnMoveButtonPressed();
    void OnScaleButtonPressed();
    void OnRotateButtonPressed();
    void OnCloneButtonPressed();
    void OnDeleteBtnPressed();
    void OnConfirmButtonPressed();
    void OnSaveButtonPressed();
    void OnPlayButtonPressed();
    void OnStopTestModePressed();
    void OnHomeButtonPressed();
    /// The back key: closes the save question or the item picker, stops a test play, else acts as the
    /// home button (which asks whether to save unsaved changes).
    bool OnBackKey() override;
    void OnQuitSavePressed();
    void OnSaveAndQuit();
    void OnCancelSavePressed();
    void OnAddButtonPressed();
    void OnCloseEditorItemButtonPressed();
    void ShowSubmitPopup();
    void OnSubmitButtonPressed();
    void OnCloseSubmitPressed();
    void OnLoginButtonPressed();
    void OnCloseLoginPressed();

    /// The test level's host: a result goes to TriggerWin / TriggerLose; hints and pauses do nothing.
    void FinishLevel(bool won) override;
    void SetHint(Hint) override {}
    void SetPaused(bool) override {}

    // Callbacks.
    void TriggerWin();
    void TriggerLose();
    void OnLevelRefresh();
    void OnEditorItemPressed(const ItemData& data);
    void LoginCallback(bool ok);
    void OnUploadedFinish(bool ok);
    /// The submit popup's body shows the publish's progress, or why it stopped.
    void ShowPublishStatus();

    bool IsProcessRunning() const { return !processingTestMode.IsDone() || !processRefreshLevel.IsDone(); }
    DrawEditor* Editor() const;
    DrawPuzzle3DGame::Level* TestLevel() const;
    bool IsTesting() const { return TestLevel() != nullptr; }
    /// The question whether to save before leaving is showing.
    bool IsAskingToSave() const;
    bool HasResult() const { return hasResult; }
    bool IsWin() const { return isWin; }
    int ZoomActiveID() const { return zoomActiveID; }
    /// The tool button shown as active, or nullptr.
    EditButton* LastEditButton() const { return lastEditButton.Get(); }
    bool IsLevelPassable() const { return isLevelPassable; }

    engine::Handle<engine::GameObject> mainContent;
    engine::Handle<EditButton> cameraButton, moveButton, scaleButton, rotateButton;
    engine::Handle<engine::Button> undoButton, redoButton, saveButton, confirmButton;
    engine::Handle<engine::GameObject> cloneButton, deleteButton, playButton;
    engine::Handle<engine::GameObject> zoomGroup;
    engine::Handle<engine::Animator> noticeAnimator;
    /// The "saved" notice, shown for NOTICE_SECONDS when there is no notice animator.
    engine::Handle<engine::GameObject> noticeObject;
    static constexpr float NOTICE_SECONDS = 1.5f;
    engine::Handle<engine::Slider> cameraSlider;
    engine::Handle<engine::GameObject> generalGroup, testGroup, SavePopup;
    engine::Handle<OstrilonGame::ResultIcon> resultIcon;
    engine::Handle<engine::GameObject> ItemsGroup, addBtn, editorItemContent;
    engine::TemplateRef editorItemPref, listBreakPref;
    engine::Handle<engine::GameObject> SubmitPopup, FacebookLoginPopup;

private:
    void UpdateButtonsState(int bits);
    void ShowSavedNotice();
    void SetButtonShown(int bits, int bit, engine::GameObject* button);
    void SwitchCameraOff();
    void PressTool(EditButton* button, void (DrawEditor::*enter)());
    void InitTabItems();
    void UpdateSlider();
    void BackToHomeScene();
    void ShowEditorScene(bool shown);
    void HideOtherScenes(bool hidden);
    engine::Task ShowTask();
    engine::Task HideTask();
    engine::Task LoadPlayScene(bool isRefresh);
    engine::Task UnloadPlayScene(bool isRefresh);
    engine::Task RefreshAfterLoss();
    engine::Task SubmitAfterWin();
    void UpdatePublishing();

    static inline MODE mode = MODE::EDIT;
    static inline HUD* instance = nullptr;

    int lastActiveMode = -1;
    int zoomActiveID = -1;
    engine::Handle<EditButton> lastEditButton;
    engine::Handle<DrawEditor> levelEditor;
    bool isChanged = false;
    bool isOnlineLevel = false;
    engine::TaskHandle processingTestMode;
    engine::TaskHandle processRefreshLevel;
    bool hasResult = false, isWin = true;
    engine::Handle<DrawPuzzle3DGame::Level> testLevel;
    bool isLevelPassable = false;
    std::chrono::steady_clock::time_point startEditTimer;
    std::vector<engine::Handle<engine::GameObject>> visibleObjectCache;
    /// Roots of the scenes left behind (the home room, the last level), hidden while the editor is open.
    std::vector<engine::Handle<engine::GameObject>> otherSceneCache;
    bool isTabItemsInit = false;
    bool isUploadedSuccess = false;
    bool publishing = false;
    float noticeTimer = 0;
    bool sliderHooked = false;
};

}  // namespace DrawPuzzle3DGame::Editor
