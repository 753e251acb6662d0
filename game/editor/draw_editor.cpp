// DrawEditor: creation, camera presets, selection by touch, the tool state machine, handles and drags.
#include "game/editor/draw_editor.h"

#include <cmath>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/camera.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/editor/editor_hud.h"
#include "game/editor/group_camera.h"
#include "game/editor/movable_item.h"
#include "game/model/editor_catalog.h"
#include "game/services/logger.h"
#include "game/sound/sound_ids.h"

namespace DrawPuzzle3DGame::Editor {

namespace {

// Handles float this far in front of the items, so a finger on a handle reaches the handle first.
constexpr float HANDLE_Z = -1.0f;

const char* StateName(DrawEditor::State s) {
    static constexpr const char* NAMES[] = {"IDLE", "MOVE_ITEM", "SCALE_ITEM", "ROTATE_ITEM", "TEST_MODE"};
    return NAMES[static_cast<int>(s)];
}

void PlaceHandle(engine::GameObject* handle, const engine::Vector3& at) {
    if (!handle) return;
    handle->GetTransform().SetPosition({at.x, at.y, at.z + HANDLE_Z});
    handle->SetActive(true);
}

}  // namespace

void DrawEditor::Awake() {
    const int zone = engine::Layers::NameToLayer("TouchZone");
    touchZoneMask = zone >= 0 ? 1u << zone : 0;
    HideRotateHandles();
}

void DrawEditor::Start() {
    for (MovableItem* item : engine::SceneManager::FindObjectsOfType<MovableItem>(false))
        AddItem(item);
}

void DrawEditor::AddItem(MovableItem* item) {
    if (!item) return;
    for (const auto& h : items)
        if (h.Get() == item) return;
    item->SetLevelEditor(this);
    items.emplace_back(item);
}

void DrawEditor::RemoveItem(MovableItem* item) {
    std::erase_if(items, [item](const engine::Handle<MovableItem>& h) { return h.Get() == item; });
}

int DrawEditor::LiveItemCount() const {
    int n = 0;
    for (const auto& h : items)
        if (const MovableItem* item = h.Get(); item && !item->MarkDelete()) ++n;
    return n;
}

bool DrawEditor::SetCameraID(int camID) {
    if (camID == cameraID || camID < 0 || camID >= static_cast<int>(predefinedSize.size())) return false;
    cameraID = camID;
    const CameraInfo& preset = predefinedSize[static_cast<size_t>(camID)];
    if (GroupCamera* group = mainCamera.Get()) {
        if (engine::Camera* cam = group->mainCamera.Get()) {
            engine::Transform& t = cam->GetTransform();
            t.SetLocalPosition({preset.position.x, preset.position.y, t.LocalPosition().z});
        }
        group->SetZoomSize(preset.zoomSize);
    }
    const float reference = predefinedSize[0].zoomSize;
    ScaleHandles(reference > 0 ? preset.zoomSize / reference : 1.0f);
    return true;
}

void DrawEditor::ScaleHandles(float factor) {
    const engine::Vector3 s{factor, factor, factor};
    for (auto* list : {&horizontalItems, &verticalItems, &moveItems})
        for (const auto& h : *list)
            if (engine::GameObject* o = h.Get()) o->GetTransform().SetLocalScale(s);
    for (const auto& h : rotateItems)
        if (RotateCircle* r = h.Get()) r->GetTransform().SetLocalScale(s);
}

void DrawEditor::Update() {
    if (state == State::ROTATE_ITEM && isRotationActive)
        RotationDrag();
    else if (state == State::SCALE_ITEM && (isHorizontalActive || isVerticalActive))
        ResizeDrag();
    else if (state == State::MOVE_ITEM && isMovingActive)
        MoveDrag();
    else if (state != State::TEST_MODE)
        IdleHandler();
}

bool DrawEditor::TouchRay(uint32_t mask, engine::Vector3& point, engine::GameObject** hitObject) const {
    GroupCamera* group = mainCamera.Get();
    engine::Camera* cam = group ? group->RenderCamera() : engine::Camera::Main();
    if (!cam) return false;
    const engine::Vector2 at = engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position
                                                               : engine::Input::MousePosition();
    engine::RaycastHit hit;
    if (!engine::Physics3D::Raycast(cam->ScreenPointToRay(at), hit, RAY_LENGTH, mask)) return false;
    point = hit.point;
    if (hitObject) *hitObject = hit.gameObject;
    return true;
}

void DrawEditor::IdleHandler() {
    if (engine::Input::IsPointerOverWidget(-1) || engine::Input::TouchCount() > 1) return;
    if (engine::Input::GetMouseButton(0) && engine::Input::TouchCount() > 0) {
        if (state != State::IDLE && !lastSelectedItem.Get() && selectedItem.Get())
            lastSelectedItem = selectedItem;
        engine::Vector3 point;
        engine::GameObject* hit = nullptr;
        MovableItem* item = nullptr;
        if (TouchRay(engine::Physics3D::ALL_LAYERS, point, &hit) && hit)
            item = hit->GetComponent<MovableItem>();
        if (!item)
            DeselectItem();
        else if (item != selectedItem.Get())
            SelectItem(item, true);
    }
    if (!engine::Input::GetMouseButtonUp(0)) return;
    MovableItem* selected = selectedItem.Get();
    if (!selected) {
        if (MovableItem* last = lastSelectedItem.Get()) RecordPending(last, state);
        lastSelectedItem = {};
        if (state != State::IDLE) {
            if (hud)
                hud->ConfirmChange();
            else
                ConfirmChanged();
        }
        if (GroupCamera* group = mainCamera.Get()) {
            group->DeactiveGridView();
            group->DeactiveHighlightCamera();
        }
        if (hud) hud->DeactiveItemFunctions();
        return;
    }
    if (state == State::IDLE) {
        SetState(State::MOVE_ITEM);
        return;
    }
    ReleaseInTool(selected);
}

// A release on an item while a tool is open: the previous item's change is recorded and the tool moves
// over, or falls back to moving when the new item cannot take it.
void DrawEditor::ReleaseInTool(MovableItem* item) {
    MovableItem* last = lastSelectedItem.Get();
    if (state == State::ROTATE_ITEM) {
        if (item->FunctionBit() & MovableItem::ROTATE_FUNCTION) {
            if (last) RecordPending(last, State::ROTATE_ITEM);
            RememberPlacement(item);
            ShowRotateTool(item);
        } else {
            FallBackToMove(last);
        }
    } else if (state == State::SCALE_ITEM) {
        if (item->FunctionBit() & MovableItem::SCALE_FUNCTION) {
            if (last) RecordPending(last, State::SCALE_ITEM);
            RememberPlacement(item);
            ShowScaleToolFor(dynamic_cast<PlatformItem*>(item));
        } else {
            FallBackToMove(last);
        }
    } else if (state == State::MOVE_ITEM) {
        if (last) RecordPending(last, State::MOVE_ITEM);
        RememberPlacement(item);
        ShowMoveTool(item);
    }
    lastSelectedItem = {};
}

// The new item cannot take the open tool: the previous item's pending change is recorded, and the tool
// closes without comparing the new item against the previous item's remembered values (that would record
// a change nobody made, and lose the previous one).
void DrawEditor::FallBackToMove(MovableItem* last) {
    if (last) RecordPending(last, state);
    skipLeaveRecord = true;
    SetState(State::MOVE_ITEM);
    skipLeaveRecord = false;
}

void DrawEditor::RecordPending(MovableItem* item, State by) {
    if (by == State::ROTATE_ITEM)
        AddRotateAction(item, lastRotation);
    else if (by == State::SCALE_ITEM)
        AddScaleAction(item, lastScaleVertical, lastScaleHorizontal);
    else if (by == State::MOVE_ITEM)
        AddMoveAction(item, lastPosition);
}

void DrawEditor::SelectItem(MovableItem* item, bool activeHUD) {
    if (!item) return;
    if (MovableItem* previous = selectedItem.Get(); previous && previous != item) previous->Deselect();
    selectedItem = engine::Handle<MovableItem>(item);
    item->Select();
    if (GroupCamera* group = mainCamera.Get()) {
        group->ActiveHighlightCamera();
        group->ActiveGridView();
        if (OutlineCamera* o = group->outlineCamera.Get()) o->Highlight(item);
    }
    if (hud && activeHUD) hud->ActiveItemFunctions(item->FunctionBit());
}

void DrawEditor::DeselectItem() {
    MovableItem* item = selectedItem.Get();
    if (!item) return;
    item->Deselect();
    selectedItem = {};
    if (GroupCamera* group = mainCamera.Get()) {
        group->DeactiveHighlightCamera();
        group->DeactiveGridView();
    }
}

void DrawEditor::SetState(State s) {
    if (s == state) return;
    MovableItem* item = selectedItem.Get();
    if (state == State::MOVE_ITEM || state == State::ROTATE_ITEM || state == State::SCALE_ITEM) {
        if (item) {
            if (!skipLeaveRecord) RecordPending(item, state);
        } else {
            Corvane::Logger::Warning(std::string("=====Item is not selected when switch from ") +
                                     StateName(state) + " to " + StateName(s));
        }
        if (state == State::MOVE_ITEM) HideHandles(moveItems);
        if (state == State::ROTATE_ITEM) HideRotateHandles();
        if (state == State::SCALE_ITEM) {
            HideHandles(horizontalItems);
            HideHandles(verticalItems);
            platformItem = {};
        }
    }
    isMovingActive = isRotationActive = isHorizontalActive = isVerticalActive = isTouchDown = false;
    state = s;
    switch (s) {
        case State::IDLE:
            DeselectItem();
            if (hud) hud->DeactiveItemFunctions();
            break;
        case State::MOVE_ITEM:
            if (item) {
                RememberPlacement(item);
                ShowMoveTool(item);
            }
            break;
        case State::SCALE_ITEM:
            if (item) {
                RememberPlacement(item);
                ShowScaleToolFor(dynamic_cast<PlatformItem*>(item));
            }
            break;
        case State::ROTATE_ITEM:
            if (item) {
                RememberPlacement(item);
                ShowRotateTool(item);
            }
            break;
        case State::TEST_MODE:
            if (auto* store = OstrilonGame::LevelLoader::Instance())
                store->SetActiveLevelContent(GetSaveContent());
            DeselectItem();
            break;
    }
}

void DrawEditor::RememberPlacement(MovableItem* item) {
    auto* multi = dynamic_cast<MultipleItem*>(item);
    if (multi && multi->IsMultipleItems()) {
        for (int i = 0; i < 2; ++i)
            if (const engine::Transform* part = multi->GetItemAt(i)) {
                lastPosition[static_cast<size_t>(i)] = part->Position();
                lastRotation[static_cast<size_t>(i)] = part->LocalEulerAngles();
            }
    } else {
        lastPosition[0] = item->GetTransform().Position();
        lastRotation[0] = item->GetTransform().LocalEulerAngles();
    }
    lastScaleHorizontal = item->HorizontalScale();
    lastScaleVertical = item->VerticalScale();
}

void DrawEditor::HideHandles(std::vector<engine::Handle<engine::GameObject>>& handles) {
    for (const auto& h : handles)
        if (engine::GameObject* o = h.Get()) o->SetActive(false);
}

void DrawEditor::HideRotateHandles() {
    for (const auto& h : rotateItems)
        if (RotateCircle* r = h.Get()) r->SetActive(false);
}

void DrawEditor::ShowMoveTool(MovableItem* item) {
    HideHandles(moveItems);
    auto* multi = dynamic_cast<MultipleItem*>(item);
    if (multi && multi->IsMultipleItems()) {
        for (int i = 0; i < multi->ItemCount() && i < static_cast<int>(moveItems.size()); ++i)
            if (const engine::Transform* part = multi->GetItemAt(i))
                PlaceHandle(moveItems[static_cast<size_t>(i)].Get(), part->Position());
        return;
    }
    if (!moveItems.empty())
        PlaceHandle(moveItems[0].Get(), item->GetTransform().Position() + engine::Vector3::Down() * 0.5f);
}

void DrawEditor::ShowRotateTool(MovableItem* item) {
    HideRotateHandles();
    auto show = [this](size_t i, const engine::Transform& t) {
        if (i >= rotateItems.size()) return;
        RotateCircle* r = rotateItems[i].Get();
        if (!r) return;
        PlaceHandle(&r->GetGameObject(), t.Position());
        r->LookAtDirection(t.Up());
        r->SetActive(true);
    };
    auto* multi = dynamic_cast<MultipleItem*>(item);
    if (multi && multi->IsMultipleItems()) {
        for (int i = 0; i < multi->ItemCount(); ++i)
            if (const engine::Transform* part = multi->GetItemAt(i)) show(static_cast<size_t>(i), *part);
        return;
    }
    show(0, item->GetTransform());
}

void DrawEditor::ShowScaleToolFor(PlatformItem* platform) {
    if (!platform) return;
    platformItem = engine::Handle<PlatformItem>(platform);
    HideHandles(horizontalItems);
    HideHandles(verticalItems);
    PlaceResizeHandles(true, true);
}

void DrawEditor::PlaceResizeHandles(bool horizontal, bool vertical) {
    PlatformItem* platform = platformItem.Get();
    if (!platform) return;
    auto place = [](std::vector<engine::Handle<engine::GameObject>>& handles,
                    const std::vector<engine::Handle<engine::GameObject>>& points) {
        for (size_t i = 0; i < points.size() && i < handles.size(); ++i)
            if (const engine::GameObject* p = points[i].Get())
                PlaceHandle(handles[i].Get(), p->GetTransform().Position());
    };
    if (horizontal) place(horizontalItems, platform->horizontalPoints);
    if (vertical) place(verticalItems, platform->verticlePoints);
}

void DrawEditor::TapOnMoveButton(int moveID) {
    moveItemID = moveID;
    isMovingActive = true;
    HideHUD();
}

void DrawEditor::TapOnRotationButton(int rotateID) {
    rotateItemID = rotateID;
    isRotationActive = true;
    HideHUD();
}

void DrawEditor::OnTapOnHorizontalButton() {
    isHorizontalActive = true;
    isVerticalActive = false;
    HideHandles(verticalItems);
    HideHUD();
}

void DrawEditor::OnTapOnVerticalButton() {
    isVerticalActive = true;
    isHorizontalActive = false;
    HideHandles(horizontalItems);
    HideHUD();
}

void DrawEditor::HideHUD() {
    OstrilonGame::GameSystem::Instance().TriggerButtonPressedSFX(
        static_cast<int>(OstrilonGame::SoundIDs::UI_ACCEPT));
    if (hud) hud->Hide();
}

void DrawEditor::ShowHUD() {
    if (hud) hud->Show();
}

engine::Transform* DrawEditor::DragTarget(MovableItem* item, int partID) const {
    auto* multi = dynamic_cast<MultipleItem*>(item);
    if (multi && multi->IsMultipleItems()) return multi->GetItemAt(partID < 0 ? 0 : partID);
    return &item->GetTransform();
}

void DrawEditor::MoveDrag() {
    MovableItem* item = selectedItem.Get();
    if (!item) return;
    if (engine::Input::TouchCount() > 0) {
        if (engine::Input::IsPointerOverWidget(-1) || engine::Input::TouchCount() > 1) return;
        try {
            engine::Vector3 hit;
            if (TouchRay(touchZoneMask, hit)) {
                if (engine::Transform* target = DragTarget(item, moveItemID)) {
                    // The item keeps its depth: the drawing surface is flat, and the ray's hit carries
                    // rounding noise in z that would otherwise creep into the level text.
                    engine::Vector3 p = hit + engine::Vector3::Up() * MOVE_UP_OFFSET;
                    p.z = target->Position().z;
                    target->SetPosition(p);
                    const size_t handle = static_cast<size_t>(moveItemID < 0 ? 0 : moveItemID);
                    if (handle < moveItems.size()) PlaceHandle(moveItems[handle].Get(), hit);
                    if (auto* multi = dynamic_cast<MultipleItem*>(item); multi && multi->IsMultipleItems())
                        multi->UpdateBoxColliders();
                }
            }
        } catch (const std::exception& e) {
            Corvane::Logger::Error(e.what());
        }
    }
    if (engine::Input::GetMouseButtonUp(0) && isMovingActive) {
        isMovingActive = false;
        ShowHUD();
    }
}

void DrawEditor::RotationDrag() {
    MovableItem* item = selectedItem.Get();
    if (!item) return;
    if (engine::Input::GetMouseButton(0) && !engine::Input::IsPointerOverWidget(-1)) {
        engine::Vector3 hit;
        engine::Transform* target = DragTarget(item, rotateItemID);
        if (target && TouchRay(touchZoneMask, hit)) {
            engine::Vector3 v = hit - target->Position();
            v.z = 0;
            const float a = engine::Vector3::Angle(v, engine::Vector3::Right());
            if (!isTouchDown) {
                lastAngle = a;
                isTouchDown = true;
            } else {
                const float turn =
                    engine::Vector3::Dot(v, engine::Vector3::Up()) > 0 ? a - lastAngle : lastAngle - a;
                target->Rotate({0, 0, turn});
                lastAngle = a;
                const size_t handle = static_cast<size_t>(rotateItemID < 0 ? 0 : rotateItemID);
                if (handle < rotateItems.size())
                    if (RotateCircle* r = rotateItems[handle].Get()) r->LookAtDirection(target->Up());
            }
        }
    }
    // A release ends the drag even when no sample was taken, so the tool never stays stuck in a drag.
    if (engine::Input::GetMouseButtonUp(0)) {
        isTouchDown = false;
        isRotationActive = false;
        ShowHUD();
    }
}

void DrawEditor::ResizeDrag() {
    MovableItem* item = selectedItem.Get();
    PlatformItem* platform = platformItem.Get();
    if (!item || !platform) return;
    if (engine::Input::GetMouseButton(0) && !engine::Input::IsPointerOverWidget(-1)) {
        engine::Vector3 hit;
        if (TouchRay(touchZoneMask, hit)) {
            const engine::Vector3 v = hit - item->GetTransform().Position();
            if (isVerticalActive) {
                item->SetVerticalScale(std::fabs(2 * engine::Vector3::Dot(v, item->GetTransform().Up())));
                PlaceResizeHandles(false, true);
            }
            if (isHorizontalActive) {
                item->SetHorizontalScale(
                    std::fabs(2 * engine::Vector3::Dot(v, item->GetTransform().Right())));
                PlaceResizeHandles(true, false);
            }
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (isHorizontalActive && platform->ResizeVerticle()) PlaceResizeHandles(false, true);
        if (isVerticalActive && platform->ResizeHorizontal()) PlaceResizeHandles(true, false);
        isHorizontalActive = isVerticalActive = false;
        ShowHUD();
    }
}

void DrawEditor::ScaleItem(float normalizeValue) {
    if (MovableItem* item = selectedItem.Get()) item->SetHorizontalScale(normalizeValue);
}

MovableItem* DrawEditor::SpawnItem(const std::string& templatePath, const std::string& category,
                                   const std::string& name, bool addAction) {
    std::shared_ptr<const engine::Template> source;
    if (auto it = cachedTemplates.find(templatePath); it != cachedTemplates.end()) {
        source = it->second;
    } else {
        source = engine::Resources::LoadTemplate(templatePath);
        if (source) cachedTemplates.emplace(templatePath, source);
    }
    if (!source) return nullptr;
    engine::GameObject* parent =
        category == EditorCatalog::PLATFORMS ? platformParent.Get() : obstacleParent.Get();
    engine::GameObject* made = engine::Instantiate(*source, parent ? &parent->GetTransform() : nullptr);
    if (!made) return nullptr;
    made->SetName(name);
    MovableItem* item = made->GetComponent<MovableItem>();
    if (!item) return nullptr;
    AddItem(item);
    if (addAction) {
        AddSpawnAction(item);
    }
    return item;
}

void DrawEditor::CloneSelectedItem() {
    MovableItem* source = selectedItem.Get();
    if (!source) return;
    source->Deselect();
    OutlineCamera* outline = mainCamera.Get() ? mainCamera.Get()->outlineCamera.Get() : nullptr;
    if (outline) outline->Highlight(nullptr);
    engine::Transform* parent = source->GetTransform().Parent();
    engine::GameObject* copy = engine::Instantiate(source->GetGameObject(), parent);
    if (copy) {
        copy->SetName(source->GetGameObject().Name());
        copy->GetTransform().SetPosition(source->GetTransform().Position());
        copy->GetTransform().SetLocalRotation(source->GetTransform().LocalRotation());
        if (MovableItem* item = copy->GetComponent<MovableItem>()) {
            AddItem(item);
            AddSpawnAction(item);
        }
    }
    source->Select();
    if (outline) outline->Highlight(source);
}

void DrawEditor::DeleteSelectedItem() {
    MovableItem* item = selectedItem.Get();
    if (!item) return;
    AddDeleteAction(item);
    item->SetMarkDelete(true);
    DeselectItem();
}

}  // namespace DrawPuzzle3DGame::Editor
