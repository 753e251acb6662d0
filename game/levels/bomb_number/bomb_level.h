// BombNumber::Level and BombNumber::LevelItem: numbered bombs float apart and must be tapped in the order
// of the level's data; a wrong bomb loses at once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "game/levels/level_generic.h"
#include "game/ui/object_pool.h"

namespace engine {
class TextLabel;
}

namespace BombNumber {

class Level;
class BombItem;

/// Every item of the numbered-bomb mode derives from it.
class LevelItem : public Base::LevelItemGeneric<Level, LevelItem> {};

/// The level object of a bomb scene. While it runs the 2D gravity is zero (restored at EndLevel, or when
/// the level goes without one). The data text names one bomb per token, in tap order; the bombs spawn in
/// shuffled order (engine::Random::Default()) from `bombPrefs` under `bombParent`, each at a random point
/// of the disc of RADIUS (local units) with a push of START_FORCE outwards, tinted from `colorsList`. A data
/// text that CheckBombOrder refuses logs why and spawns nothing. All bomb levels share one scene: the data
/// text makes the level, and `question` shows its rule. Main thread only.
class Level : public Base::LevelGeneric<Level, LevelItem> {
public:
    static constexpr float RADIUS = 4.0f;
    static constexpr float START_FORCE = 5.0f;
    static constexpr int POOL_SIZE = 3;
    static constexpr const char* TAG = "BombNumber";
    /// The scene every bomb level plays in.
    static constexpr const char* SCENE = "bomb";

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Base::Level>();
        b.Field("colorsList", &Level::colorsList)
            .Field("bombParent", &Level::bombParent)
            .Field("bombPrefs", &Level::bombPrefs)
            .Field("explodePref", &Level::explodePref)
            .Field("question", &Level::question)
            .Field("autoAddLevelItems", &Level::autoAddLevelItems);
    }

    using LevelGeneric::LoadData;
    void LoadData(const std::vector<std::string>& tokens, int numTokens) override;
    void BeginLevel(bool isRefresh) override;
    void EndLevel(bool isRefresh) override;
    void OnDestruct() override;

    /// A bomb was tapped: the next one in order pops (and the last one wins); any other loses.
    void OnBombPressed(int id);
    /// The bomb template for spawn number `id` (cycling through `bombPrefs`); nullptr when there is none.
    std::shared_ptr<const engine::Template> GetFreeBomb(int id);
    /// The tint for spawn number `id`, cycling through `colorsList`; white when the list is empty.
    engine::Color GetColor(int id) const;
    /// Plays a pooled explosion at `position` with its haptic and one of the impact sounds.
    void SpawnExplosion(const engine::Vector3& position);

    int CurrentID() const { return curID; }
    int MaxBomb() const { return maxBomb; }
    bool HasResult() const { return hasResult; }
    const std::string& Refusal() const { return refusal; }
    /// The bomb of tap order `id`, or nullptr.
    BombItem* Bomb(int id) const;

    std::vector<engine::Color> colorsList;
    engine::Handle<engine::GameObject> bombParent;
    std::vector<engine::TemplateRef> bombPrefs;
    engine::TemplateRef explodePref;
    /// Shows the level's rule: the text keyed by the level's name in upper case.
    engine::Handle<engine::TextLabel> question;

private:
    void RestoreGravity();

    std::map<int, engine::Handle<BombItem>> items;
    int maxBomb = 0;
    int curID = 0;
    bool hasResult = false;
    bool gravitySaved = false;
    engine::Vector2 gravity;
    std::unique_ptr<OstrilonGame::ObjectPool> explodePool;
    std::string refusal;
};

}  // namespace BombNumber
