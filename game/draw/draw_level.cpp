// DrawPuzzle3DGame::Level: start, per-frame states, stroke capture, results, tutorial and explosions.
#include "game/draw/draw_level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/touch_surface.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/draw/character.h"
#include "game/draw/football_player.h"
#include "game/draw/mesh_item.h"
#include "game/draw/physic_item.h"
#include "game/levels/scene_utilities.h"
#include "game/localisation/localization.h"
#include "game/sound/sound_system.h"

namespace DrawPuzzle3DGame {

using engine::Vector3;

void Level::OnCreate() {
    LevelGeneric::OnCreate();
    if (engine::LineRenderer* line = lineRenderer.Get()) {
        dummyTransform = engine::Handle<engine::GameObject>(&line->GetGameObject());
        // The stroke is drawn in the line's own frame, which moves to each stroke's first point, and with
        // round ends and corners, like a marker.
        line->useWorldSpace = false;
        line->roundJoins = true;
    }
}

void Level::Start() {
    if (engine::GameObject* line = tutorialLine.Get(); line && line->ActiveSelf()) line->SetActive(false);
}

bool Level::HasTutorial() const {
    return tutorialLine.Get() && tutorialHand.Get();
}

std::string Level::GoalText() const {
    if (IsCollectBrain) return OstrilonGame::Localization::GetTextWithID("DRAW_GOAL_BRAIN");
    const Character* c = mainCharacter.Get();
    const float seconds = c ? c->WaitTimer : 5;
    char number[16];
    std::snprintf(number, sizeof number, "%g", std::round(seconds * 10) / 10);
    std::string text = OstrilonGame::Localization::GetTextWithID("DRAW_GOAL_SAFE");
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, number);
    return text;
}

void Level::TriggerTutorial() {
    if (Base::HandTutorialPath* hand = tutorialHand.Get()) hand->TriggerTutorial();
    if (engine::GameObject* line = tutorialLine.Get(); line && !line->ActiveSelf()) line->SetActive(true);
}

void Level::DismissTutorial() {
    if (Base::HandTutorialPath* hand = tutorialHand.Get()) hand->Dismiss();
    if (engine::GameObject* line = tutorialLine.Get(); line && line->ActiveSelf()) line->SetActive(false);
}

void Level::BeginLevel(bool isRefresh) {
    LevelGeneric::BeginLevel(isRefresh);
    if (!tutorialCamera && mainCamera)
        tutorialCamera = engine::Handle<engine::Camera>(mainCamera->GetComponentInChildren<engine::Camera>());
    if (const OstrilonGame::LevelLoader* store = OstrilonGame::LevelLoader::Instance();
        store && !store->GetActiveLevelContent().empty())
        LoadLevelData(store->GetActiveLevelContent());
    if (Character* c = mainCharacter.Get(); c && !c->GetGameObject().ActiveSelf()) {
        c->GetGameObject().SetActive(true);
        AddItem(c);
    }
    if (engine::Camera* cam = mainCamera.Get()) defaultCameraPos = cam->GetTransform().LocalPosition();
    if (host) host->SetHint(Base::LevelHost::Hint::ON);
    std::vector<ActionItem*> found;
    GetGameObject().GetComponentsInChildren(found, false);
    actionItems.clear();
    for (ActionItem* item : found)
        actionItems.emplace_back(item);
    isTriggerAction = false;
    isFinished = false;
    touchZoneLayer = engine::Layers::NameToLayer("TouchZone");
    obstacleLayer = engine::Layers::NameToLayer("Obstacle");
    playerLayer = engine::Layers::NameToLayer("Character");
    defaultLayer = engine::Layers::NameToLayer("Default");
    deadZoneLayer = engine::Layers::NameToLayer("Result");
    actionMask = engine::Layers::GetMask({"TouchZone", "Obstacle", "Character", "Default", "block"});
    // The drawing surface only answers rays: it never touches bodies or triggers.
    if (touchZoneLayer >= 0) {
        for (int layer = 0; layer < engine::Layers::COUNT; ++layer)
            engine::Physics3D::IgnoreLayerCollision(touchZoneLayer, layer, true);
    }
    ListenToDrawingAreas();
    ClearLine();
    if (IsCollectBrain) {
        if (Character* c = mainCharacter.Get()) c->DisableTimer();
    }
    state = State::ACTION;
}

void Level::OnDestruct() {
    // The pooled explosions are children of the level and go with it; only the handles are dropped.
    explosionPool.clear();
    if (engine::AudioSource* fan = fanSFX.Get(); fan && fan->IsPlaying()) fan->Stop();
    StopDrawSound();
}

void Level::TriggerFanSFX() {
    if (IsFanSoundPlaying()) return;
    if (OstrilonGame::SoundSystem* sound = OstrilonGame::SoundSystem::Instance())
        fanSFX =
            engine::Handle<engine::AudioSource>(sound->PlayAmbience(OstrilonGame::SoundIDs::SFX_FAN, true));
}

bool Level::IsFanSoundPlaying() const {
    const engine::AudioSource* fan = fanSFX.Get();
    return fan && fan->IsPlaying();
}

void Level::StopDrawSound() {
    if (engine::AudioSource* marker = drawSFX.Get(); marker && marker->IsPlaying()) marker->Stop();
    drawSFX = {};
}

void Level::UpdateLevel(float dt) {
    LevelGeneric::UpdateLevel(dt);
    // A result may come while a stroke is still being drawn: the marker falls silent with it.
    if (state != State::ACTION && drawSFX) StopDrawSound();
    switch (state) {
        case State::ACTION:
            UpdateTouch(dt);
            break;
        case State::ZOOM_IN:
            if (ticker < ZOOM_TIMER) {
                ticker += dt;
                const float e = std::pow(std::min(4 * ticker, 1.0f), 2.0f);
                MoveCamera(e, minOthorSize);
                if (ticker >= ZOOM_TIMER) SetState(State::FALL);
            }
            break;
        case State::FALL:
            if (ticker < FALL_TIMER) {
                ticker += dt;
                const float e = std::pow(std::min(ticker / FALL_TIMER, 1.0f), 2.0f);
                if (Character* c = mainCharacter.Get())
                    c->GetTransform().SetPosition(Vector3::LerpUnclamped(defaultCameraPos, destCameraPos, e));
                if (ticker >= FALL_TIMER) SetLoseOnce();
            }
            break;
        case State::RESULT:
            if (ticker < RESULT_TIMER) {
                // The zoom's last step lands on its target (the step that crosses ZOOM_TIMER included).
                const bool zooming = ticker < ZOOM_TIMER;
                ticker += dt;
                // The camera keeps following him after the zoom: a loss on spikes may still tumble him.
                destCameraPos = CameraTarget(RESULT_RISE);
                if (zooming) {
                    MoveCamera(std::pow(std::min(4 * ticker, 1.0f), 2.0f), RESULT_SIZE);
                } else if (engine::Camera* cam = mainCamera.Get()) {
                    cam->GetTransform().SetLocalPosition(destCameraPos);
                }
                if (ticker >= RESULT_TIMER && !isFinished) {
                    isFinished = true;
                    if (hasWon) {
                        SetWin();
                    } else {
                        SetLose();
                    }
                }
            }
            break;
        default:
            break;
    }
}

// Moves the camera toward destCameraPos by e and, when it is wider than `size`, zooms it toward `size`.
void Level::MoveCamera(float e, float size) {
    engine::Camera* cam = mainCamera.Get();
    if (!cam) return;
    cam->GetTransform().SetLocalPosition(Vector3::LerpUnclamped(defaultCameraPos, destCameraPos, e));
    if (currentOtho > size) {
        cam->orthographicSize = currentOtho + (size - currentOtho) * e;
        if (engine::Camera* tutorial = tutorialCamera.Get())
            tutorial->orthographicSize = cam->orthographicSize;
    }
}

void Level::SetState(State s) {
    if (s == state) return;
    state = s;
    engine::Camera* cam = mainCamera.Get();
    Character* character = mainCharacter.Get();
    const Vector3 at = character ? character->GetTransform().Position() : Vector3::Zero();
    switch (s) {
        case State::RESULT:
            if (host) host->SetHint(Base::LevelHost::Hint::OFF);
            DismissTutorial();
            ticker = 0;
            if (character) character->SetTrigger(hasWon ? "win" : "lose");
            if (cam) {
                currentOtho = cam->orthographicSize;
                // From wherever the camera is: a win during a fall starts from the fall's zoom.
                defaultCameraPos = cam->GetTransform().LocalPosition();
            }
            destCameraPos = CameraTarget(RESULT_RISE);
            break;
        case State::FALL:
            ticker = 0;
            defaultCameraPos = at;
            destCameraPos = at + FALL_DISTANCE * Vector3::Down();
            break;
        case State::ZOOM_IN:
            if (host) host->SetHint(Base::LevelHost::Hint::OFF);
            DismissTutorial();
            ticker = 0;
            if (character) character->TriggerFall();
            if (cam) currentOtho = cam->orthographicSize;
            // Framed on the middle of the drop, so he stays in view down to where the fall ends.
            destCameraPos = CameraTarget(-0.5f * FALL_DISTANCE);
            break;
        default:
            break;
    }
}

Vector3 Level::CameraTarget(float rise) const {
    const engine::Camera* cam = mainCamera.Get();
    const Character* character = mainCharacter.Get();
    const Vector3 at = character ? character->GetTransform().Position() : Vector3::Zero();
    const Vector3 world = at + rise * Vector3::Up() + cameraOffset;
    const engine::Transform* parent = cam ? cam->GetTransform().Parent() : nullptr;
    return parent ? parent->InverseTransformPoint(world) : world;
}

void Level::SetLoseOnce() {
    if (isFinished) return;
    isFinished = true;
    StopDrawSound();
    hasWon = false;
    if (host) host->SetHint(Base::LevelHost::Hint::OFF);
    DismissTutorial();
    SetLose();
}

void Level::TriggerWin() {
    if (state == State::RESULT || isFinished) return;
    hasWon = true;
    SetState(State::RESULT);
}

void Level::TriggerLose() {
    if (state == State::RESULT || isFinished) return;
    hasWon = false;
    SetState(State::RESULT);
}

void Level::TriggerFall() {
    if (HasResult()) return;  // a finished level counts as one with a result
    SetState(State::ZOOM_IN);
}

void Level::ListenToDrawingAreas() {
    surfaces.clear();
    if (touchZoneLayer < 0) return;
    std::vector<engine::Collider*> colliders;
    GetGameObject().GetComponentsInChildren(colliders, false);
    for (engine::Collider* collider : colliders) {
        engine::GameObject& area = collider->GetGameObject();
        if (area.Layer() != touchZoneLayer) continue;
        if (!area.GetComponent<engine::TouchSurface>()) area.AddComponent<engine::TouchSurface>();
        StrokeSurface* surface = area.GetComponent<StrokeSurface>();
        if (!surface) surface = area.AddComponent<StrokeSurface>();
        if (std::find(surfaces.begin(), surfaces.end(), surface) == surfaces.end())
            surfaces.emplace_back(surface);
    }
}

void Level::UpdateTouch(float) {
    StrokeSurface::Contact contact;
    bool heard = false;
    for (const auto& handle : surfaces) {
        StrokeSurface::Contact taken;
        StrokeSurface* surface = handle.Get();
        // Every area is read, so none keeps a stale touch; the first that heard one wins.
        if (surface && surface->Take(taken) && !heard) {
            contact = taken;
            heard = true;
        }
    }
    if (!heard) return;
    engine::Camera* cam = mainCamera.Get();
    engine::Transform* frame = dummyTransform ? &dummyTransform->GetTransform() : nullptr;
    if (contact.held && cam && frame) {
        // A stroke never starts over a widget; once started it carries on under them.
        if (!isTouchDown && engine::Input::IsPointerOverWidget(contact.touch.fingerId)) return;
        // The level casts its own ray, after this frame's physics, against the obstacles in front.
        engine::RaycastHit hit;
        const engine::Ray ray = cam->ScreenPointToRay(contact.touch.position);
        if (engine::Physics3D::Raycast(ray, hit, RAY_LENGTH, actionMask, true) && hit.gameObject) {
            if (hit.gameObject->Layer() != touchZoneLayer) {
                stroke.Block();
            } else if (!isTouchDown) {
                isTouchDown = true;
                // A new stroke draws at once, even when the last one ended across an obstacle.
                frame->SetPosition(hit.point);
                stroke.Begin();
                UpdateLine();
                DismissTutorial();
                if (auto* sound = OstrilonGame::SoundSystem::Instance())
                    drawSFX = engine::Handle<engine::AudioSource>(
                        sound->Play(OstrilonGame::SoundType::SFX, OstrilonGame::SoundIDs::SFX_DRAW, true));
            } else {
                OnStrokeStep(stroke.MoveTo(frame->InverseTransformPoint(hit.point)));
            }
        }
    }
    if (isTouchDown && !contact.held) {
        isTouchDown = false;
        StopDrawSound();
        if (stroke.Points().size() >= 2) {
            GenerateMesh();
            TriggerAction();
        }
        ClearLine();
    }
}

void Level::OnStrokeStep(StrokeBuilder::Step step) {
    switch (step) {
        case StrokeBuilder::Step::NONE:
            break;
        case StrokeBuilder::Step::FIRST_SEGMENT:
            UpdateLine();
            break;
        case StrokeBuilder::Step::ADDED:
            UpdateLine();
            OstrilonGame::GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::ImpactLight);
            break;
        case StrokeBuilder::Step::SLID:
            // Along a straight run the last point slides with the finger.
            if (engine::LineRenderer* line = lineRenderer.Get(); line && !line->positions.empty())
                line->positions.back() = stroke.Points().back();
            OstrilonGame::GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::ImpactLight);
            break;
    }
}

void Level::UpdateLine() {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    line->positions.assign(stroke.Points().begin(), stroke.Points().end());
}

void Level::ClearLine() {
    if (engine::LineRenderer* line = lineRenderer.Get()) line->positions.clear();
    stroke.Clear();
}

void Level::TriggerAction() {
    if (isTriggerAction) return;
    isTriggerAction = true;
    for (auto& handle : actionItems) {
        if (ActionItem* item = handle.Get()) item->TriggerAction();
    }
}

std::vector<MeshItem*> Level::DrawnBodies() const {
    std::vector<MeshItem*> bodies;
    for (const auto& handle : levelItems) {
        if (auto* body = dynamic_cast<MeshItem*>(handle.Get())) bodies.push_back(body);
    }
    return bodies;
}

void Level::TriggerExplosionAt(const Vector3& position) {
    auto source = explosionObj.IsSet() ? explosionObj.Get() : nullptr;
    if (!source) return;
    engine::GameObject* fx = nullptr;
    while (!fx && !explosionPool.empty()) {
        fx = explosionPool.back().Get();
        explosionPool.pop_back();
    }
    if (!fx) fx = engine::Instantiate(*source, &GetTransform());
    if (!fx) return;
    fx->GetTransform().SetPosition(position);
    if (!fx->ActiveSelf()) fx->SetActive(true);
    if (auto* check = fx->GetComponent<Base::ParticleSystemLifeCheck>()) {
        check->ItemStoppedCallback = [this](engine::GameObject* done) { ReturnExplosion(done); };
        check->Play();
    }
}

void Level::ThrowBallWithForce(const Vector3& spawnPosition, const Vector3& throwForce) {
    // A scene that names no ball throws the standard one.
    if (!ballObj.IsSet()) ballObj.path = DEFAULT_BALL;
    auto source = ballObj.Get();
    if (!source) return;
    if (!ballPoolMade) {
        // One ball made in advance, waiting switched off.
        ballPoolMade = true;
        if (engine::GameObject* ball = engine::Instantiate(*source, &GetTransform())) {
            ball->SetActive(false);
            ballPool.emplace_back(ball);
        }
    }
    engine::GameObject* ball = nullptr;
    while (!ball && !ballPool.empty()) {
        ball = ballPool.back().Get();
        ballPool.pop_back();
    }
    if (!ball) ball = engine::Instantiate(*source, &GetTransform());
    FootballItem* item = ball ? ball->GetComponent<FootballItem>() : nullptr;
    if (!item) return;
    ball->GetTransform().SetPosition(spawnPosition);
    if (!ball->ActiveSelf()) ball->SetActive(true);
    item->ApplyForce(throwForce);
    AddItem(item);
}

void Level::ReturnExplosion(engine::GameObject* fx) {
    if (!fx) return;
    fx->SetActive(false);
    explosionPool.emplace_back(fx);
}

}  // namespace DrawPuzzle3DGame
