// BombNumber::Level: zero gravity while it runs, spawning the bombs, the tap order and the explosions.
#include "game/levels/bomb_number/bomb_level.h"

#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/text_label.h"
#include "game/core/game_system.h"
#include "game/levels/bomb_number/bomb_data.h"
#include "game/levels/bomb_number/bomb_item.h"
#include "game/levels/scene_utilities.h"
#include "game/levels/shuffle.h"
#include "game/localisation/localization.h"
#include "game/services/game_application.h"
#include "game/sound/sound_system.h"

namespace BombNumber {

// Runs a round of numbered bombs, from switching gravity off to the win or loss. LoadData checks
// the labels, spawns the bombs in shuffled order and files each under its tap order, which is also
// the id it reports when touched. OnBombPressed compares that id with curID, popping the bomb or
// ending the round. A popping bomb calls back into SpawnExplosion for the effects. Gravity is
// global to 2D physics, so the saved value must be put back when the level ends or is destroyed.
void Level::BeginLevel(bool isRefresh) {
    // Saved once until restored: a second BeginLevel without an EndLevel would otherwise store the
    // zero set below as the original gravity.
    if (!gravitySaved) {
        gravity = engine::Physics2D::Gravity();
        gravitySaved = true;
    }
    engine::Physics2D::SetGravity(engine::Vector2(0, 0));
    hasResult = false;
    curID = 0;
    if (engine::TextLabel* label = question.Get()) {
        std::string key = OstrilonGame::GameSystem::Instance().GetLevelName();
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values, which non-ASCII bytes can be.
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        label->text = OstrilonGame::Localization::GetTextWithID(key);
    }
    LevelGeneric::BeginLevel(isRefresh);
    if (auto source = explodePref.Get())
        explodePool = std::make_unique<OstrilonGame::ObjectPool>(source, POOL_SIZE, &GetTransform());
}

void Level::EndLevel(bool isRefresh) {
    LevelGeneric::EndLevel(isRefresh);
    RestoreGravity();
}

// Covers a level destroyed without EndLevel; after a normal end the cleared flag makes this do
// nothing.
void Level::OnDestruct() {
    RestoreGravity();
}

void Level::RestoreGravity() {
    if (!gravitySaved) return;
    engine::Physics2D::SetGravity(gravity);
    gravitySaved = false;
}

void Level::LoadData(const std::vector<std::string>& tokens, int numTokens) {
    if (std::string why = CheckBombOrder(tokens, numTokens); !why.empty()) {
        refusal = why;
        engine::Log::Error(
            TAG, "level \"" + OstrilonGame::GameSystem::Instance().GetLevelName() + "\" refused: " + why);
        return;
    }
    maxBomb = numTokens;
    engine::Random& random = engine::Random::Default();
    // Here i is the spawn number and j the tap order. With order {2, 0, 1} the first bomb spawned
    // carries token 2 but takes template 0 and colour 0, so looks and spawn order do not give the
    // sequence away.
    const std::vector<int> order = Base::ShuffledIndices(numTokens, random);
    engine::Transform* parent = bombParent ? &bombParent->GetTransform() : &GetTransform();
    for (int i = 0; i < numTokens; ++i) {
        const int j = order[static_cast<size_t>(i)];
        auto source = GetFreeBomb(i);
        if (!source) {
            refusal = "no bomb template";
            engine::Log::Error(TAG, refusal);
            maxBomb = 0;
            return;
        }
        // A uniform point of the disc: the square root keeps the centre from crowding.
        const float angle = random.Range(0.0f, 6.2831853f);
        // A random value of 0.25 gives r = 0.5, so a quarter of the bombs fall within half the
        // radius, which is a quarter of the area.
        const float r = std::sqrt(random.Value());
        const engine::Vector3 local(std::cos(angle) * r * RADIUS, std::sin(angle) * r * RADIUS, 0);
        auto* bomb = dynamic_cast<BombItem*>(SpawnItem(*source, parent));
        if (!bomb) {
            refusal = "the bomb template has no BombNumber.BombItem";
            engine::Log::Error(TAG, refusal);
            maxBomb = 0;
            return;
        }
        bomb->GetTransform().SetLocalPosition(local);
        bomb->GetGameObject().SetName("Bomb_" + std::to_string(j));
        bomb->Setup(j, tokens[static_cast<size_t>(j)], GetColor(i));
        // Dividing by the length gives each bomb the same push whatever its distance: (0, 2)
        // becomes (0, 5). A bomb exactly at the centre has no direction and gets none.
        const float length = std::sqrt(local.x * local.x + local.y * local.y);
        if (length > 0) bomb->AddForce(engine::Vector2(local.x, local.y) * (START_FORCE / length));
        // The handle, unlike a raw this, yields null once the level is gone, and the tap is then
        // dropped.
        bomb->bombPressedEvent = [handle = engine::Handle<Level>(this)](int id) {
            if (Level* self = handle.Get()) self->OnBombPressed(id);
        };
        items[j] = engine::Handle<BombItem>(bomb);
    }
}

// With three templates, spawn number 4 uses index 1. The empty test also guards the modulo against
// zero.
std::shared_ptr<const engine::Template> Level::GetFreeBomb(int id) {
    if (bombPrefs.empty()) return nullptr;
    return bombPrefs[static_cast<size_t>(id) % bombPrefs.size()].Get();
}

engine::Color Level::GetColor(int id) const {
    if (colorsList.empty()) return engine::Color::White();
    return colorsList[static_cast<size_t>(id) % colorsList.size()];
}

BombItem* Level::Bomb(int id) const {
    auto found = items.find(id);
    return found == items.end() ? nullptr : found->second.Get();
}

void Level::OnBombPressed(int id) {
    // After a win or loss further taps are ignored, so a round cannot report a second result.
    if (hasResult || !processTouch) return;
    if (id != curID) {
        // Set before SetLose, so a tap arriving during that call is already ignored.
        hasResult = true;
        SetLose();
        return;
    }
    if (BombItem* bomb = Bomb(id)) bomb->Pop();
    // Advances even if the bomb object no longer exists, so the order cannot get stuck on it. With
    // three bombs the ids are 0 to 2, and reaching 3 wins.
    ++curID;
    if (curID >= maxBomb) {
        hasResult = true;
        SetWin();
    }
}

void Level::SpawnExplosion(const engine::Vector3& position) {
    Corvane::GameApplication::Instance().GenerateHapticFeedback(Corvane::UIFeedbackType::ImpactMedium);
    // Draws from the enum's integer values, so the impact sounds must keep consecutive ids.
    const int sound =
        engine::Random::Default().Range(static_cast<int>(OstrilonGame::SoundIDs::SFX_IMPACT_1),
                                        static_cast<int>(OstrilonGame::SoundIDs::SFX_IMPACT_3) + 1);
    OstrilonGame::SoundSystem::Play(static_cast<OstrilonGame::SoundIDs>(sound));
    // Haptic and sound have already been triggered, so a missing pool or effect costs only the
    // visual.
    if (!explodePool) return;
    engine::GameObject* fx = explodePool->Get();
    if (!fx) return;
    // Placed before it is activated, so a reused effect does not show at its previous spot.
    fx->GetTransform().SetPosition(position);
    fx->SetActive(true);
    auto* check = fx->GetComponent<Base::ParticleSystemLifeCheck>();
    if (!check) return;
    // Returns the effect to the pool when its particles stop. It is set before Play so that the
    // stop is not missed, and it looks up level and pool again because either may be gone by then.
    check->ItemStoppedCallback = [handle = engine::Handle<Level>(this)](engine::GameObject* done) {
        Level* self = handle.Get();
        if (self && self->explodePool && done) self->explodePool->Deactive(done);
    };
    check->Play();
}

}  // namespace BombNumber
