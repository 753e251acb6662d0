// DrawEditor: the level editor's controller in the scene "DrawEditor": items, selection, tools, handles,
// camera presets, the undo history and the level text.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector3.h"
#include "game/draw/camera_info.h"
#include "game/editor/movable_item.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace DrawPuzzle3DGame::Editor {

class GroupCamera;
class HUD;
class PlatformItem;
class RotateCircle;

/// One per editor scene. Items register through AddItem; the HUD drives the tools and reads the history.
/// Touch handling runs in Update from the engine's input. Main thread only.
class DrawEditor : public engine::Component {
public:
    enum class State { IDLE = 0, MOVE_ITEM = 1, SCALE_ITEM = 2, ROTATE_ITEM = 3, TEST_MODE = 4 };
    static constexpr float MOVE_UP_OFFSET = 0.5f;
    /// Longest touch ray, world units.
    static constexpr float RAY_LENGTH = 20.0f;

    /// One record of the history: values are texts in the level text's number form.
    class ActionData {
    public:
        static constexpr char SPLIT_CHAR = ' ';
        virtual ~ActionData() = default;
        virtual void RedoAction() {}
        virtual void UndoAction() {}

        engine::Handle<MovableItem> linkItem;
        std::string actionValue;
        std::string undoActionValue;
    };
    class MoveAction;
    class RotateAction;
    class ScaleAction;
    class SpawnAction;
    class DeleteAction;

    template <typename B>
    static void Reflect(B& b);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Camera presets.
    bool SetCameraID(int camID);
    int CameraID() const { return cameraID; }

    // Tools, driven by the HUD.
    void ActiveMoveMode() { SetState(State::MOVE_ITEM); }
    void ActiveScaleMode() { SetState(State::SCALE_ITEM); }
    void ActiveRotateMode() { SetState(State::ROTATE_ITEM); }
    void ConfirmChanged() { SetState(State::IDLE); }
    void ActiveTestMode() { SetState(State::TEST_MODE); }
    void DeactiveTestMode() { state = State::IDLE; }
    void CloneSelectedItem();
    void DeleteSelectedItem();
    /// Sets the selected item's horizontal size (a slider's value).
    void ScaleItem(float normalizeValue);
    /// Makes an item from the editor template at `templatePath` under the parent of its category, named
    /// `name`; nullptr when the template does not load or carries no MovableItem.
    MovableItem* SpawnItem(const std::string& templatePath, const std::string& category,
                           const std::string& name, bool addAction);
    void SelectItem(MovableItem* item, bool activeHUD);
    void DeselectItem();
    void SetHUD(HUD* value) { hud = value; }
    HUD* GetHUD() const { return hud; }

    // Handles (bound in the scene).
    void TapOnMoveButton(int moveID);
    void TapOnRotationButton(int rotateID);
    void OnTapOnHorizontalButton();
    void OnTapOnVerticalButton();

    // Items.
    void AddItem(MovableItem* item);
    void RemoveItem(MovableItem* item);
    const std::vector<engine::Handle<MovableItem>>& Items() const { return items; }
    /// Items not marked deleted.
    int LiveItemCount() const;
    MovableItem* SelectedItem() const { return selectedItem.Get(); }
    State GetState() const { return state; }

    // Level text.
    std::string GetSaveContent() const;
    /// Reads the draft being edited from the level store.
    void LoadData();
    /// Reads a level text into the editor (LoadData's body).
    void LoadContent(const std::string& content);
    /// Writes the level text to the level store's draft; false when it was not written.
    bool SaveData();

    // History.
    bool HasUndoAction() const { return lastActionID >= 0; }
    bool HasRedoAction() const { return lastActionID < static_cast<int>(actionList.size()) - 1; }
    void AddAction(std::unique_ptr<ActionData> record);
    void UndoAction();
    void RedoAction();
    void ClearRedoAction();
    void ClearDeleteItems();
    void AddMoveAction(MovableItem* item, const std::array<engine::Vector3, 2>& last);
    void AddSingleMoveAction(MovableItem* item, const engine::Vector3& last);
    void AddMultipleMoveAction(MovableItem* item, const std::array<engine::Vector3, 2>& last);
    void AddRotateAction(MovableItem* item, const std::array<engine::Vector3, 2>& last);
    void AddSingleRotateItem(MovableItem* item, const engine::Vector3& last);
    void AddMultipleRotateAction(MovableItem* item, const std::array<engine::Vector3, 2>& lastEulerAngles);
    void AddScaleAction(MovableItem* item, float lastVertical, float lastHorizontal);
    void AddSpawnAction(MovableItem* item);
    void AddDeleteAction(MovableItem* item);
    size_t ActionCount() const { return actionList.size(); }
    int LastActionID() const { return lastActionID; }

    // Scene fields.
    engine::Handle<GroupCamera> mainCamera;
    std::vector<CameraInfo> predefinedSize;
    engine::Handle<engine::GameObject> character;
    engine::Handle<engine::GameObject> platformParent;
    engine::Handle<engine::GameObject> obstacleParent;
    std::vector<engine::Handle<engine::GameObject>> horizontalItems;
    std::vector<engine::Handle<engine::GameObject>> verticalItems;
    std::vector<engine::Handle<engine::GameObject>> moveItems;
    std::vector<engine::Handle<RotateCircle>> rotateItems;

private:
    void SetState(State s);
    void IdleHandler();
    void ReleaseInTool(MovableItem* item);
    void RecordPending(MovableItem* item, State by);
    void FallBackToMove(MovableItem* last);
    void MoveDrag();
    void RotationDrag();
    void ResizeDrag();
    bool TouchRay(uint32_t mask, engine::Vector3& point, engine::GameObject** hitObject = nullptr) const;
    void RememberPlacement(MovableItem* item);
    void ShowMoveTool(MovableItem* item);
    void ShowRotateTool(MovableItem* item);
    void ShowScaleToolFor(PlatformItem* platform);
    void HideHandles(std::vector<engine::Handle<engine::GameObject>>& handles);
    void HideRotateHandles();
    void PlaceResizeHandles(bool horizontal, bool vertical);
    engine::Transform* DragTarget(MovableItem* item, int partID) const;
    void ScaleHandles(float factor);
    void ShowHUD();
    void HideHUD();

    int cameraID = -1;
    uint32_t touchZoneMask = 0;
    HUD* hud = nullptr;
    State state = State::IDLE;
    std::vector<engine::Handle<MovableItem>> items;
    engine::Handle<MovableItem> selectedItem;
    engine::Handle<MovableItem> lastSelectedItem;
    bool isMovingActive = false, isRotationActive = false, isHorizontalActive = false,
         isVerticalActive = false;
    bool isTouchDown = false;
    float lastAngle = 0;
    int moveItemID = 0, rotateItemID = 0;
    std::array<engine::Vector3, 2> lastPosition{}, lastRotation{};
    float lastScaleVertical = 0, lastScaleHorizontal = 0;
    engine::Handle<PlatformItem> platformItem;
    std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> cachedTemplates;
    std::vector<std::unique_ptr<ActionData>> actionList;
    int lastActionID = -1;
    bool skipLeaveRecord = false;
};

/// "x y z" of a vector in the level text's number form.
std::string VectorText(const engine::Vector3& v);

}  // namespace DrawPuzzle3DGame::Editor
