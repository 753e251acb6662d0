// The level editor's data names and fields, and the editor's section of the automation dump.
#include "game/editor/editor_components.h"

#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "engine/physics3d/shape_colliders.h"
#include "engine/render/camera.h"
#include "engine/render/renderable.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/community/level_loader.h"
#include "game/core/item_loader.h"
#include "game/draw/camera_info_traits.h"
#include "game/draw/draw_level.h"
#include "game/editor/draw_editor.h"
#include "game/editor/editor_hud.h"
#include "game/editor/group_camera.h"
#include "game/editor/movable_item.h"
#include "game/levels/result_icon.h"

namespace DrawPuzzle3DGame::Editor {

template <typename B>
void Character::Reflect(B& b) {
    b.Field("loader", &Character::loader);
}

template <typename B>
void PlatformItem::Reflect(B& b) {
    b.Field("platform", &PlatformItem::platform)
        .Field("boxCollider", &PlatformItem::boxCollider)
        .Field("horizontalPoints", &PlatformItem::horizontalPoints)
        .Field("verticlePoints", &PlatformItem::verticlePoints);
}

template <typename B>
void Fan::Reflect(B& b) {
    b.template Base<PlatformItem>().Field("m_renderer", &Fan::m_renderer);
}

template <typename B>
void MultipleItem::Reflect(B& b) {
    b.Field("multipleItems", &MultipleItem::multipleItems).Field("boxColliders", &MultipleItem::boxColliders);
}

template <typename B>
void OutlineCamera::Reflect(B& b) {
    b.Field("glowColor", &OutlineCamera::glowColor).Field("glowWidth", &OutlineCamera::glowWidth);
}

template <typename B>
void GroupCamera::Reflect(B& b) {
    b.Field("mainCamera", &GroupCamera::mainCamera)
        .Field("outlineCamera", &GroupCamera::outlineCamera)
        .Field("gridCamera", &GroupCamera::gridCamera);
}

template <typename B>
void RotateCircle::Reflect(B& b) {
    b.Field("dot", &RotateCircle::dot).Field("line", &RotateCircle::line);
}

template <typename B>
void DrawEditor::Reflect(B& b) {
    b.Field("mainCamera", &DrawEditor::mainCamera)
        .Field("predefinedSize", &DrawEditor::predefinedSize)
        .Field("character", &DrawEditor::character)
        .Field("platformParent", &DrawEditor::platformParent)
        .Field("obstacleParent", &DrawEditor::obstacleParent)
        .Field("horizontalItems", &DrawEditor::horizontalItems)
        .Field("verticalItems", &DrawEditor::verticalItems)
        .Field("moveItems", &DrawEditor::moveItems)
        .Field("rotateItems", &DrawEditor::rotateItems);
    b.Method("TapOnMoveButton", &DrawEditor::TapOnMoveButton)
        .Method("TapOnRotationButton", &DrawEditor::TapOnRotationButton)
        .Method("OnTapOnHorizontalButton", &DrawEditor::OnTapOnHorizontalButton)
        .Method("OnTapOnVerticalButton", &DrawEditor::OnTapOnVerticalButton)
        .Method("ScaleItem", &DrawEditor::ScaleItem);
}

template <typename B>
void EditButton::Reflect(B& b) {
    b.Field("animator", &EditButton::animator)
        .Field("highlight", &EditButton::highlight)
        .Field("buttonEvent", &EditButton::buttonEvent);
    b.Method("OnButtonPressed", &EditButton::OnButtonPressed);
}

template <typename B>
void EditorItem::Reflect(B& b) {
    b.Field("icon", &EditorItem::icon);
    b.Method("OnButtonPressed", &EditorItem::OnButtonPressed);
}

template <typename B>
void HUD::Reflect(B& b) {
    b.template Base<OstrilonGame::UIView>()
        .Field("mainContent", &HUD::mainContent)
        .Field("cameraButton", &HUD::cameraButton)
        .Field("moveButton", &HUD::moveButton)
        .Field("scaleButton", &HUD::scaleButton)
        .Field("rotateButton", &HUD::rotateButton)
        .Field("undoButton", &HUD::undoButton)
        .Field("redoButton", &HUD::redoButton)
        .Field("saveButton", &HUD::saveButton)
        .Field("confirmButton", &HUD::confirmButton)
        .Field("cloneButton", &HUD::cloneButton)
        .Field("deleteButton", &HUD::deleteButton)
        .Field("playButton", &HUD::playButton)
        .Field("zoomGroup", &HUD::zoomGroup)
        .Field("noticeAnimator", &HUD::noticeAnimator)
        .Field("noticeObject", &HUD::noticeObject)
        .Field("cameraSlider", &HUD::cameraSlider)
        .Field("generalGroup", &HUD::generalGroup)
        .Field("testGroup", &HUD::testGroup)
        .Field("SavePopup", &HUD::SavePopup)
        .Field("resultIcon", &HUD::resultIcon)
        .Field("ItemsGroup", &HUD::ItemsGroup)
        .Field("addBtn", &HUD::addBtn)
        .Field("editorItemContent", &HUD::editorItemContent)
        .Field("editorItemPref", &HUD::editorItemPref)
        .Field("listBreakPref", &HUD::listBreakPref)
        .Field("SubmitPopup", &HUD::SubmitPopup)
        .Field("FacebookLoginPopup", &HUD::FacebookLoginPopup);
    b.Method("OnCameraButtonPressed", &HUD::OnCameraButtonPressed)
        .Method("OnCameraZoomChange", &HUD::OnCameraZoomChange)
        .Method("ZoomIn", &HUD::ZoomIn)
        .Method("ZoomOut", &HUD::ZoomOut)
        .Method("OnUndoButtonPressed", &HUD::OnUndoButtonPressed)
        .Method("OnRedoButtonPressed", &HUD::OnRedoButtonPressed)
        .Method("OnMoveButtonPressed", &HUD::OnMoveButtonPressed)
        .Method("OnScaleButtonPressed", &HUD::OnScaleButtonPressed)
        .Method("OnRotateButtonPressed", &HUD::OnRotateButtonPressed)
        .Method("OnCloneButtonPressed", &HUD::OnCloneButtonPressed)
        .Method("OnDeleteBtnPressed", &HUD::OnDeleteBtnPressed)
        .Method("OnConfirmButtonPressed", &HUD::OnConfirmButtonPressed)
        .Method("OnSaveButtonPressed", &HUD::OnSaveButtonPressed)
        .Method("OnPlayButtonPressed", &HUD::OnPlayButtonPressed)
        .Method("OnStopTestModePressed", &HUD::OnStopTestModePressed)
        .Method("OnHomeButtonPressed", &HUD::OnHomeButtonPressed)
        .Method("OnQuitSavePressed", &HUD::OnQuitSavePressed)
        .Method("OnSaveAndQuit", &HUD::OnSaveAndQuit)
        .Method("OnCancelSavePressed", &HUD::OnCancelSavePressed)
        .Method("OnAddButtonPressed", &HUD::OnAddButtonPressed)
        .Method("OnCloseEditorItemButtonPressed", &HUD::OnCloseEditorItemButtonPressed)
        .Method("ShowSubmitPopup", &HUD::ShowSubmitPopup)
        .Method("OnSubmitButtonPressed", &HUD::OnSubmitButtonPressed)
        .Method("OnCloseSubmitPressed", &HUD::OnCloseSubmitPressed)
        .Method("OnLoginButtonPressed", &HUD::OnLoginButtonPressed)
        .Method("OnCloseLoginPressed", &HUD::OnCloseLoginPressed);
}

namespace {

const char* ToolName(DrawEditor::State s) {
    static constexpr const char* NAMES[] = {"IDLE", "MOVE_ITEM", "SCALE_ITEM", "ROTATE_ITEM", "TEST_MODE"};
    return NAMES[static_cast<int>(s)];
}

nlohmann::json ItemJson(const MovableItem& item) {
    const engine::Vector3 p = item.GetTransform().Position();
    nlohmann::json j{{"name", item.GetGameObject().Name()},
                     {"position", {p.x, p.y, p.z}},
                     {"angle", item.GetTransform().LocalEulerAngles().z}};
    if (item.ResizeHorizontal()) j["width"] = item.HorizontalScale();
    if (item.ResizeVerticle()) j["height"] = item.VerticalScale();
    return j;
}

// The level text line by line, so expectations can name one record.
nlohmann::json Lines(const std::string& content) {
    nlohmann::json out = nlohmann::json::array();
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        out.push_back(content.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string EditorStateJson() {
    const HUD* hud = HUD::Instance();
    DrawEditor* editor = hud ? hud->Editor() : engine::SceneManager::FindObjectOfType<DrawEditor>(true);
    if (!editor) return {};
    nlohmann::json items = nlohmann::json::array();
    for (const auto& h : editor->Items())
        if (const MovableItem* item = h.Get(); item && !item->MarkDelete()) items.push_back(ItemJson(*item));
    const MovableItem* selected = editor->SelectedItem();
    const auto* store = OstrilonGame::LevelLoader::Instance();
    nlohmann::json out{
        {"tool", ToolName(editor->GetState())},
        {"selected", selected ? nlohmann::json(selected->GetGameObject().Name()) : nlohmann::json()},
        {"items", items},
        {"canUndo", editor->HasUndoAction()},
        {"canRedo", editor->HasRedoAction()},
        {"dirty", hud && hud->IsChange()},
        {"draft", store ? store->EditLevelName() : std::string()},
        {"passable", store && store->IsLevelPassable(store->EditLevelName())},
        {"camera", editor->CameraID()},
        {"testing", hud && hud->IsTesting()},
        {"askingToSave", hud && hud->IsAskingToSave()},
        {"lines", Lines(editor->GetSaveContent())}};
    return out.dump();
}

void RegisterEditorComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<MovableItem>("DrawPuzzle3DGame.Editor.MovableItem");
    ComponentRegistry::Register<Alien>("DrawPuzzle3DGame.Editor.Alien");
    ComponentRegistry::Register<Bomb>("DrawPuzzle3DGame.Editor.Bomb");
    ComponentRegistry::Register<Football>("DrawPuzzle3DGame.Editor.Football");
    ComponentRegistry::Register<Brain>("DrawPuzzle3DGame.Editor.Brain");
    ComponentRegistry::Register<Character>("DrawPuzzle3DGame.Editor.Character");
    ComponentRegistry::Register<PlatformItem>("DrawPuzzle3DGame.Editor.PlatformItem");
    ComponentRegistry::Register<PlatformRectangle>("DrawPuzzle3DGame.Editor.PlatformRectangle");
    ComponentRegistry::Register<PlatformSquare>("DrawPuzzle3DGame.Editor.PlatformSquare");
    ComponentRegistry::Register<Block>("DrawPuzzle3DGame.Editor.Block");
    ComponentRegistry::Register<Bouncing>("DrawPuzzle3DGame.Editor.Bouncing");
    ComponentRegistry::Register<PlatformSwing>("DrawPuzzle3DGame.Editor.PlatformSwing");
    ComponentRegistry::Register<Fan>("DrawPuzzle3DGame.Editor.Fan");
    ComponentRegistry::Register<MultipleItem>("DrawPuzzle3DGame.Editor.MultipleItem");
    ComponentRegistry::Register<Portal>("DrawPuzzle3DGame.Editor.Portal");
    ComponentRegistry::Register<OutlineCamera>("DrawPuzzle3DGame.Editor.OutlineCamera");
    ComponentRegistry::Register<GroupCamera>("DrawPuzzle3DGame.Editor.GroupCamera");
    ComponentRegistry::Register<RotateCircle>("DrawPuzzle3DGame.Editor.RotateCircle");
    ComponentRegistry::Register<DrawEditor>("DrawPuzzle3DGame.Editor.DrawEditor");
    ComponentRegistry::Register<EditButton>("DrawPuzzle3DGame.Editor.EditButton");
    ComponentRegistry::Register<EditorItem>("DrawPuzzle3DGame.Editor.EditorItem");
    ComponentRegistry::Register<HUD>("DrawPuzzle3DGame.Editor.HUD");
}

}  // namespace DrawPuzzle3DGame::Editor
