// DrawPuzzle3DGame::Level: the draw puzzle. Strokes drawn on a surface become solid bars; the first one
// sets the puzzle going; the level stages and reports the result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/draw/camera_info.h"
#include "game/draw/level_item.h"
#include "game/draw/stroke_builder.h"
#include "game/draw/stroke_surface.h"
#include "game/levels/hand_tutorial_path.h"
#include "game/levels/level_generic.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

namespace DrawPuzzle3DGame {

class ActionItem;
class Character;
class MeshItem;

/// The level object of a draw-puzzle scene (curated levels, and "DrawCustom", which reads the active
/// level text at its start). Run by the play controller or by the editor's test mode, which calls only
/// BeginLevel and UpdateLevel and hosts it. Main thread only.
class Level : public Base::LevelGeneric<Level, LevelItem> {
public:
    template <typename B>
    static void Reflect(B& b);
    enum class State { NONE = 0, PREPARE = 1, DRAW = 2, ACTION = 3, ZOOM_IN = 4, FALL = 5, RESULT = 6 };

    static constexpr float RESULT_TIMER = 1.0f;
    static constexpr float minOthorSize = 3.0f;
    static constexpr float RESULT_SIZE = 2.0f;
    /// How far above the character (plus cameraOffset) the result camera looks: he stands under the stamp.
    static constexpr float RESULT_RISE = 0.5f;
    static constexpr float FALL_DISTANCE = 2.0f;
    static constexpr float ZOOM_TIMER = 0.25f;
    static constexpr float FALL_TIMER = 1.5f;
    static constexpr float MESH_HEIGHT = 0.15f;
    static constexpr float COLLIDER_RADIUS = 0.05f;
    /// Longest ray from the camera to the drawing surface.
    static constexpr float RAY_LENGTH = 20.0f;
    /// The ball thrown when the scene sets no `ballObj`.
    static constexpr const char* DEFAULT_BALL = "Templates/Draw/Football";

    void OnCreate() override;
    void Start() override;
    bool HasTutorial() const override;
    /// "Draw to keep him safe for N seconds" (his rest time), or on brain levels the brain's errand.
    std::string GoalText() const override;
    /// Spikes and pits lie at the bottom of draw levels.
    bool WantsButtonsAtTop() const override { return true; }
    void TriggerTutorial() override;
    void BeginLevel(bool isRefresh) override;
    void UpdateLevel(float dt) override;
    void OnDestruct() override;

    // Results, used by items and the editor.
    void TriggerWin();
    void TriggerLose();
    void TriggerFall();
    void TriggerExplosionAt(const engine::Vector3& position);
    /// A ball from the pool (made from `ballObj` on first use) at `spawnPosition`, pushed by `throwForce`
    /// (a force) and ticked by the level.
    void ThrowBallWithForce(const engine::Vector3& spawnPosition, const engine::Vector3& throwForce);
    /// Loses at once, without the result zoom (a ball on the character, a brain in a pit, an alien flying
    /// off with what it must not take). The level reports one result however many items ask.
    void SetLoseOnce();
    /// A result was reported to the controller (or the editor's test mode).
    bool IsFinished() const { return isFinished; }
    /// Starts the looping fan sound on the ambience channel unless it already plays; one per level.
    void TriggerFanSFX();
    bool IsFanSoundPlaying() const;
    /// The marker's loop, which plays while a stroke is drawn.
    bool IsDrawSoundPlaying() const {
        const engine::AudioSource* marker = drawSFX.Get();
        return marker && marker->IsPlaying();
    }
    void DismissTutorial();
    /// Reads a level text: camera preset, character position, item records (see formats/level_text.h).
    /// Bad records are skipped with a warning; the rest still load.
    void LoadLevelData(const std::string& content);

    State GetState() const { return state; }
    bool HasResult() const {
        return isFinished || state == State::ZOOM_IN || state == State::FALL || state == State::RESULT;
    }
    bool HasWon() const { return hasWon; }
    bool IsActionStarted() const { return isTriggerAction; }
    /// True while the player's finger (or mouse button) is drawing a stroke. Strokes come from the touches
    /// that cross a drawing area, read in UpdateLevel.
    bool IsDrawingStroke() const { return isTouchDown; }
    int DefaultLayer() const { return defaultLayer; }
    int ObstacleLayer() const { return obstacleLayer; }
    int PlayerLayer() const { return playerLayer; }
    int DeadZoneLayer() const { return deadZoneLayer; }
    /// Strokes turned into bodies so far, and the points they had.
    int StrokeCount() const { return strokeCount; }
    int StrokePointTotal() const { return strokePointTotal; }
    /// The drawn bodies still in the level, oldest first.
    std::vector<MeshItem*> DrawnBodies() const;
    /// The stroke being drawn, in its frame (empty between strokes).
    const std::vector<engine::Vector3>& Points() const { return stroke.Points(); }
    bool IsTouchObstacle() const { return stroke.IsBlocked(); }

    // Stroke capture and bodies (public for tests and tools).
    void UpdateTouch(float dt);
    void GenerateMesh();
    void GenerateCollider3D(engine::Transform* parent, float radius);
    /// Makes `localPoints` the stroke in progress, drawn from the world point `origin` (for tools and
    /// benchmarks that build bodies without a finger).
    void SetStrokeForTools(const std::vector<engine::Vector3>& localPoints, const engine::Vector3& origin);

    bool IsCollectBrain = false;
    std::vector<Editor::CameraInfo> cameraInfo;
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Camera> tutorialCamera;
    engine::Handle<engine::GameObject> drawParent;
    engine::Handle<engine::LineRenderer> lineRenderer;
    engine::TemplateRef meshObj;
    engine::TemplateRef colliderObj;
    engine::TemplateRef capObj;
    engine::TemplateRef explosionObj;
    engine::TemplateRef ballObj;
    engine::Handle<Character> mainCharacter;
    engine::Handle<Base::HandTutorialPath> tutorialHand;
    engine::Handle<engine::GameObject> tutorialLine;
    engine::Vector3 cameraOffset{0, 1, -10};

private:
    void SetState(State s);
    void UpdateLine();
    void ClearLine();
    void TriggerAction();
    void MoveCamera(float e, float size);
    /// Where the camera (in its parent's frame) looks at the character now, `rise` above him plus
    /// cameraOffset.
    engine::Vector3 CameraTarget(float rise) const;
    void ReadRecord(const std::vector<std::string_view>& fields);
    void ReturnExplosion(engine::GameObject* fx);
    /// Makes every drawing area (a collider on the TouchZone layer) a touch surface the level hears.
    void ListenToDrawingAreas();
    /// Redraws the line (and buzzes) for what a finger move did to the stroke.
    void OnStrokeStep(StrokeBuilder::Step step);

    State state = State::NONE;
    int touchZoneLayer = -1, obstacleLayer = -1, playerLayer = -1, defaultLayer = -1, deadZoneLayer = -1;
    uint32_t actionMask = 0;
    StrokeBuilder stroke;
    std::vector<engine::Handle<StrokeSurface>> surfaces;
    engine::Handle<engine::GameObject> dummyTransform;
    float ticker = 0;
    bool isTriggerAction = false;
    engine::Vector3 defaultCameraPos;
    engine::Vector3 destCameraPos;
    float currentOtho = 3;
    bool isTouchDown = false;
    std::vector<engine::Handle<ActionItem>> actionItems;
    bool hasWon = false;
    int strokeCount = 0;
    int strokePointTotal = 0;
    std::vector<engine::Handle<engine::GameObject>> explosionPool;
    std::vector<engine::Handle<engine::GameObject>> ballPool;
    bool ballPoolMade = false;
    bool isFinished = false;
    engine::Handle<engine::AudioSource> fanSFX;
    /// The marker's loop while a stroke is drawn.
    engine::Handle<engine::AudioSource> drawSFX;
    void StopDrawSound();
};

}  // namespace DrawPuzzle3DGame
