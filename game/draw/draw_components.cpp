// The draw puzzles' data names and fields, the camera preset reader, the bodies' hash and the dump section.
#include "game/draw/draw_components.h"

#include <bit>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_manager.h"
#include "game/draw/alien_suck.h"
#include "game/draw/bomb_item.h"
#include "game/draw/bouncing_platform.h"
#include "game/draw/brain_item.h"
#include "game/draw/camera_info_traits.h"
#include "game/draw/character.h"
#include "game/draw/dead_zone.h"
#include "game/draw/deco_item.h"
#include "game/draw/draw_level.h"
#include "game/draw/football_player.h"
#include "game/draw/mesh_item.h"
#include "game/draw/model.h"
#include "game/draw/multiple_item.h"
#include "game/draw/platform_fan.h"
#include "game/draw/platform_item.h"
#include "game/draw/swing_item.h"

namespace DrawPuzzle3DGame {

// The Reflect templates are defined here rather than in the headers, so they have to be
// instantiated in this file, where RegisterDrawComponents names the types. The quoted names are
// the keys used in data: renaming a member is harmless while its string stays, but changing a
// string cuts off data that uses the old one.
template <typename B>
void PhysicItem::Reflect(B& b) {
    b.Field("body", &PhysicItem::body);
}

// The methods are bound through ActionItem but are virtual, so calling "TriggerFinish" by name on
// a Character runs the Character override and wins the level.
template <typename B>
void ActionItem::Reflect(B& b) {
    b.template Base<PhysicItem>().Field("animator", &ActionItem::animator);
    b.Method("TriggerAction", &ActionItem::TriggerAction).Method("TriggerFinish", &ActionItem::TriggerFinish);
}

// nextProgress is the fill shown when the level begins, until the rest count first calls
// SetProgress. The `shown` flag is not exposed, because it must change only together with the
// animator or display.
template <typename B>
void HealthBar::Reflect(B& b) {
    b.Field("mask", &HealthBar::mask)
        .Field("maxDistance", &HealthBar::maxDistance)
        .Field("animator", &HealthBar::animator)
        .Field("display", &HealthBar::display)
        .Field("fill", &HealthBar::fill)
        .Field("bar", &HealthBar::bar)
        .Field("fullColor", &HealthBar::fullColor)
        .Field("emptyColor", &HealthBar::emptyColor)
        .Field("nextProgress", &HealthBar::nextProgress)
        .Field("count", &HealthBar::count);
    b.Method("Show", &HealthBar::Show).Method("Hide", &HealthBar::Hide);
}

// Only setup is exposed. The rest time, contact count and worn outfit are run-time state that
// starts from the header's initial values. WaitTimer is the number of seconds to rest, and `faces`
// is a list of two-string lists, trigger first and sprite path second.
template <typename B>
void Character::Reflect(B& b) {
    b.template Base<ActionItem>()
        .Field("WaitTimer", &Character::WaitTimer)
        .Field("progressBar", &Character::progressBar)
        .Field("umbrella", &Character::umbrella)
        .Field("face", &Character::face)
        .Field("faces", &Character::faces)
        .Field("display", &Character::display)
        .Field("starFX", &Character::starFX)
        .Field("defaultOutfit", &Character::defaultOutfit);
    b.Method("DisableTimer", &Character::DisableTimer)
        .Method("TriggerFall", &Character::TriggerFall)
        .Method("TriggerHitBrainFX", &Character::TriggerHitBrainFX);
}

template <typename B>
void PlatformItem::Reflect(B& b) {
    b.Field("platform", &PlatformItem::platform);
}

// Adds no keys of its own: FAIL_TIMER and STILL_SPEED are compile-time constants, so data cannot
// tune them for one level.
template <typename B>
void BrainItem::Reflect(B& b) {
    b.template Base<ActionItem>();
}

// SUCK_TIMER is written like a constant but is exposed here as a field that data can set.
template <typename B>
void AlienSuck::Reflect(B& b) {
    b.template Base<ActionItem>()
        .Field("suckLight", &AlienSuck::suckLight)
        .Field("attachedSuckItem", &AlienSuck::attachedSuckItem)
        .Field("SUCK_TIMER", &AlienSuck::SUCK_TIMER)
        .Field("lightScale", &AlienSuck::lightScale)
        .Field("frameSkip", &AlienSuck::frameSkip);
}

template <typename B>
void FootballPlayer::Reflect(B& b) {
    b.template Base<ActionItem>()
        .Field("BallPoint", &FootballPlayer::BallPoint)
        .Field("throwForce", &FootballPlayer::throwForce);
    b.Method("ThrowBall", &FootballPlayer::ThrowBall);
}

// Exposes `body` directly and names no base, so a key added to PhysicItem does not reach this type
// by itself.
template <typename B>
void FootballItem::Reflect(B& b) {
    b.Field("body", &FootballItem::body);
}

// Building on PlatformItem brings in its "platform" key, so data for a swing can set both that and
// "joint".
template <typename B>
void SwingItem::Reflect(B& b) {
    b.template Base<PlatformItem>().Field("joint", &SwingItem::joint);
}

template <typename B>
void MultipleItem::Reflect(B& b) {
    b.Field("multipleItems", &MultipleItem::multipleItems);
}

template <typename B>
void BombItem::Reflect(B& b) {
    b.template Base<ActionItem>()
        .Field("radius", &BombItem::radius)
        .Field("explodePower", &BombItem::explodePower);
}

// The key is spelled "boucingForce", like the member; data must use that exact spelling. The
// multiplier, dip and timing are constants and are not exposed.
template <typename B>
void BouncingPlatform::Reflect(B& b) {
    b.template Base<PlatformItem>().Field("boucingForce", &BouncingPlatform::boucingForce);
}

template <typename B>
void PlatformFan::Reflect(B& b) {
    b.template Base<PlatformItem>().Field("windForce", &PlatformFan::windForce);
}

template <typename B>
void MeshItem::Reflect(B& b) {
    b.template Base<PhysicItem>().Field("meshRenderer", &MeshItem::meshRenderer);
}

// In Base<Base::Level> the first Base is the builder's member template and the second a namespace,
// so this level inherits the keys of the general level class. The camera presets are read by the
// FieldTraits specialisation in camera_info_traits.h, which must be visible before this template
// is instantiated.
template <typename B>
void Level::Reflect(B& b) {
    b.template Base<Base::Level>()
        .Field("IsCollectBrain", &Level::IsCollectBrain)
        .Field("cameraInfo", &Level::cameraInfo)
        .Field("mainCamera", &Level::mainCamera)
        .Field("tutorialCamera", &Level::tutorialCamera)
        .Field("drawParent", &Level::drawParent)
        .Field("lineRenderer", &Level::lineRenderer)
        .Field("meshObj", &Level::meshObj)
        .Field("colliderObj", &Level::colliderObj)
        .Field("capObj", &Level::capObj)
        .Field("explosionObj", &Level::explosionObj)
        .Field("ballObj", &Level::ballObj)
        .Field("mainCharacter", &Level::mainCharacter)
        .Field("tutorialHand", &Level::tutorialHand)
        .Field("tutorialLine", &Level::tutorialLine)
        .Field("cameraOffset", &Level::cameraOffset)
        .Field("autoAddLevelItems", &Level::autoAddLevelItems);
    // These can be called by name from data as well as from code, so renaming a string breaks such
    // calls without a compile error.
    b.Method("TriggerWin", &Level::TriggerWin)
        .Method("TriggerLose", &Level::TriggerLose)
        .Method("TriggerFall", &Level::TriggerFall)
        .Method("DismissTutorial", &Level::DismissTutorial);
}

namespace {

// Folds one float into a 64-bit FNV-1a hash, xor before multiply. It hashes the exact bits, so a
// difference in the last bit changes the result, and 0.0 and -0.0 differ.
void HashBits(uint64_t& hash, float value) {
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // Shifting takes the low byte first whatever the machine's byte order: 1.0f is 0x3F800000
        // and feeds 00, 00, 80, 3F.
        hash ^= (bits >> (8 * i)) & 0xFFu;
        hash *= 1099511628211ull;
    }
}

// Position and rotation enter in a fixed order; scale and velocity are left out. A quaternion and
// its negation describe the same rotation but hash differently.
void HashPlacement(uint64_t& hash, const engine::Transform& t) {
    const engine::Vector3 p = t.Position();
    const engine::Quaternion q = t.Rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
        HashBits(hash, v);
}

const char* StateName(Level::State s) {
    // Indexed by the enumerator's value, so the names must follow the order of Level::State. A
    // state added there needs its name at the same place here, or the lookup gives a wrong name or
    // reads past the end.
    static constexpr const char* NAMES[] = {"NONE", "PREPARE", "DRAW", "ACTION", "ZOOM_IN", "FALL", "RESULT"};
    return NAMES[static_cast<int>(s)];
}

/// Whether the character's middle and the points 0.6 above and below it (head and feet) are inside the level
/// camera's view: he is in the picture, head and feet.
bool IsInView(const Level& level, const engine::Vector3& at) {
    const engine::Camera* cam = level.mainCamera.Get();
    if (!cam) return false;
    // For a character at y 2 this tests heights 1.4, 2 and 2.6. One point outside is enough to
    // fail, while a point exactly on the edge of the 0 to 1 viewport still counts as inside.
    for (float dy : {-0.6f, 0.0f, 0.6f}) {
        const engine::Vector3 v = cam->WorldToViewportPoint(at + engine::Vector3(0, dy, 0));
        if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return false;
    }
    return true;
}

}  // namespace

// The result depends on order: the drawn bodies as listed, then the character. Two runs match only
// if every placement is bit for bit the same. With no bodies and no character, it is the starting
// constant.
uint64_t BodiesHash(const Level& level) {
    uint64_t hash = 14695981039346656037ull;
    for (const MeshItem* body : level.DrawnBodies())
        HashPlacement(hash, body->GetTransform());
    if (const Character* c = level.mainCharacter.Get()) HashPlacement(hash, c->GetTransform());
    return hash;
}

std::string DrawStateJson() {
    Level* level = engine::SceneManager::FindObjectOfType<Level>(false);
    // Without a level the result is an empty string, not an empty JSON object, so a caller must
    // test for it before parsing.
    if (!level) return {};
    nlohmann::json bodies = nlohmann::json::array();
    for (const MeshItem* body : level->DrawnBodies()) {
        const engine::Vector3 p = body->GetTransform().Position();
        bodies.push_back({{"name", body->GetGameObject().Name()},
                          {"position", {p.x, p.y, p.z}},
                          {"angle", body->GetTransform().EulerAngles().z}});
    }
    const Level::State state = level->GetState();
    // A fall already counts as ended and reports "lose" before the level reaches RESULT. "win"
    // needs both RESULT and HasWon.
    const bool ended = state == Level::State::RESULT || state == Level::State::FALL;
    // Sixteen hex digits and the terminator. The hash travels as text because many JSON readers
    // hold numbers as doubles, which cannot represent every 64-bit value exactly.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(BodiesHash(*level)));
    // The JSON library turns a braced list of pairs that each start with a string into an object;
    // a list of plain numbers, such as a position, becomes an array.
    nlohmann::json draw{
        {"strokes", level->StrokeCount()},
        {"points", level->StrokePointTotal()},
        {"bodies", bodies},
        {"actionStarted", level->IsActionStarted()},
        {"result", !ended ? "none" : (state == Level::State::RESULT && level->HasWon() ? "win" : "lose")},
        {"state", StateName(state)},
        {"hash", hash}};
    // The "character" key is absent when the level has no main character, so readers must not
    // assume it. "rested" is in seconds and returns to 0 when the last contact is lost.
    if (const Character* c = level->mainCharacter.Get()) {
        const engine::Vector3 p = c->GetTransform().Position();
        draw["character"] = {{"position", {p.x, p.y, p.z}},
                             {"rested", c->Ticker()},
                             {"contacts", c->ContactCount()},
                             {"inView", IsInView(*level, p)}};
    }
    return draw.dump();
}

// Must run before any data naming these components is loaded. Each concrete type needs its own
// line, since registering a base class does not make its subclasses creatable by name.
void RegisterDrawComponents() {
    using engine::ComponentRegistry;
    // The prefix is part of the name that data must give, and it keeps this Level apart from the
    // general one it derives from.
    ComponentRegistry::Register<Level>("DrawPuzzle3DGame.Level");
    ComponentRegistry::Register<LevelItem>("DrawPuzzle3DGame.LevelItem");
    ComponentRegistry::Register<PhysicItem>("DrawPuzzle3DGame.PhysicItem");
    ComponentRegistry::Register<ActionItem>("DrawPuzzle3DGame.ActionItem");
    ComponentRegistry::Register<Character>("DrawPuzzle3DGame.Character");
    ComponentRegistry::Register<HealthBar>("DrawPuzzle3DGame.HealthBar");
    ComponentRegistry::Register<MeshItem>("DrawPuzzle3DGame.MeshItem");
    ComponentRegistry::Register<PlatformItem>("DrawPuzzle3DGame.PlatformItem");
    ComponentRegistry::Register<RectanglePlatform>("DrawPuzzle3DGame.RectanglePlatform");
    ComponentRegistry::Register<SquarePlatform>("DrawPuzzle3DGame.SquarePlatform");
    ComponentRegistry::Register<BlockArea>("DrawPuzzle3DGame.BlockArea");
    ComponentRegistry::Register<BombItem>("DrawPuzzle3DGame.BombItem");
    ComponentRegistry::Register<BouncingPlatform>("DrawPuzzle3DGame.BouncingPlatform");
    ComponentRegistry::Register<PlatformFan>("DrawPuzzle3DGame.PlatformFan");
    ComponentRegistry::Register<DeadZone>("DrawPuzzle3DGame.DeadZone");
    ComponentRegistry::Register<SwingItem>("DrawPuzzle3DGame.SwingItem");
    ComponentRegistry::Register<MultipleItem>("DrawPuzzle3DGame.MultipleItem");
    ComponentRegistry::Register<Portal>("DrawPuzzle3DGame.Portal");
    ComponentRegistry::Register<BrainItem>("DrawPuzzle3DGame.BrainItem");
    ComponentRegistry::Register<AlienSuck>("DrawPuzzle3DGame.AlienSuck");
    ComponentRegistry::Register<FootballPlayer>("DrawPuzzle3DGame.FootballPlayer");
    ComponentRegistry::Register<FootballItem>("DrawPuzzle3DGame.FootballItem");
    ComponentRegistry::Register<DecoItem>("DrawPuzzle3DGame.DecoItem");
    ComponentRegistry::Register<Model>("DrawPuzzle3DGame.Model");
}

}  // namespace DrawPuzzle3DGame
