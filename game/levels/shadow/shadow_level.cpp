// Shadow::Level: laying out pictures and shadows from the data text, and judging each chosen picture.
#include "game/levels/shadow/shadow_level.h"

#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/shadow/shadow_data.h"
#include "game/levels/shadow/shadow_items.h"

namespace Shadow {

namespace {
// Turns level data into pictures and shadows, then scores the chosen pictures against those
// shadows. LoadData parses the tokens and, only if they are accepted, spawns both sets.
// SpawnShadows fills cachedShadow and resultCount, and ActiveImage reads them to tell a right
// choice from a wrong one. BeginLevel empties this shared state, so shadows have to be loaded
// during its base call or after it, or no choice would find its shadow.
constexpr const char* TAG = "Shadow";

// Fisher-Yates over 0..n-1 from the engine's one random source.
std::vector<int> ShuffledIndices(int n) {
    // n must not be negative, because the cast to size_t would turn it into a huge size.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    auto& random = engine::Random::Default();
    // For n = 3 this draws from 0..2, then from 1..2, and stops; the last place has nothing left
    // to swap with.
    for (int i = 0; i + 1 < n; ++i)
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(i, n))]);
    return order;
}
engine::Transform* ParentOf(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? &o->GetTransform() : nullptr;
}
}  // namespace

bool Level::PictureExists(std::string_view id) {
    return engine::Resources::Locate(std::string(ICON_PATH) + std::string(id), {".sprite.json"}).has_value();
}

void Level::BeginLevel(bool isRefresh) {
    // Reset before the base call, so that whatever is loaded during that call is kept.
    resultCount = 0;
    correctCount = 0;
    cachedShadow.clear();
    LevelGeneric::BeginLevel(isRefresh);
}

void Level::LoadData(const std::vector<std::string>& tokens, int numTokens) {
    // Only the first numTokens entries belong to this level; numTokens must not exceed
    // tokens.size().
    std::vector<std::string> used(tokens.begin(), tokens.begin() + numTokens);
    std::string error;
    auto parsed = ReadShadowData(used, PictureExists, &error);
    if (!parsed) {
        engine::Log::Error(TAG, "level data refused: " + error);
        return;
    }
    SpawnPictures(parsed->pictures);
    SpawnShadows(parsed->shadows);
}

void Level::SpawnPictures(const std::vector<std::string>& ids) {
    const int n = static_cast<int>(ids.size());
    // One or two pictures use the big template in groupx2, three the small one in groupx3, and
    // four or more the small one in groupx6.
    const bool big = n < 3;
    engine::GameObject* groupObject = big ? groupx2.Get() : n == 3 ? groupx3.Get() : groupx6.Get();
    engine::Transform* group = groupObject ? &groupObject->GetTransform() : nullptr;
    auto source = (big ? bigImagePref : smallImagePref).Get();
    usedGroup = engine::Handle<engine::GameObject>(groupObject);
    if (!group || !source) {
        engine::Log::Error(
            TAG, "the scene lacks the slot group or picture template for " + std::to_string(n) + " pictures");
        return;
    }
    std::vector<int> order = ShuffledIndices(n);
    // The children of the group only mark positions; the loop ends when either the ids or the
    // slots run out.
    for (int i = 0; i < n && i < static_cast<int>(group->ChildCount()); ++i) {
        engine::Vector3 at = group->GetChild(static_cast<size_t>(i))->Position();
        engine::GameObject* spawned =
            SpawnSceneObject(*source, ParentOf(itemParent), at, engine::Quaternion::Identity());
        auto* item = spawned ? spawned->GetComponent<ImageItem>() : nullptr;
        if (!item) continue;
        // Slot i takes the id at order[i]: with order 2, 0, 1 the first slot shows the third id.
        const std::string& id = ids[static_cast<size_t>(order[static_cast<size_t>(i)])];
        spawned->SetName(id);
        item->Setup(id);
        AddItem(item);
    }
}

void Level::SpawnShadows(const std::vector<std::string>& ids) {
    resultCount = static_cast<int>(ids.size());
    auto source = shadowPref.Get();
    if (!source) return;
    for (size_t j = 0; j < ids.size(); ++j) {
        engine::GameObject* spawned = SpawnSceneObject(*source, ParentOf(shadowParent));
        auto* shadow = spawned ? spawned->GetComponent<ShadowItem>() : nullptr;
        if (!shadow) continue;
        spawned->SetName(ids[j]);
        shadow->Setup(ids[j]);
        shadow->SetSway(static_cast<int>(j));
        // The key is the same id that ActiveImage receives, which is how a picture finds its
        // shadow.
        cachedShadow[ids[j]] = engine::Handle<ShadowItem>(shadow);
        AddItem(shadow);
    }
}

bool Level::ActiveImage(const std::string& id) {
    auto found = cachedShadow.find(id);
    // An id without a shadow and a handle whose object is gone both give null, and both lose the
    // level.
    ShadowItem* shadow = found == cachedShadow.end() ? nullptr : found->second.Get();
    if (!shadow) {
        SetLose();
        return false;
    }
    ++correctCount;
    // Reveal gets the count with this choice included, so the first right picture passes 1.
    shadow->Reveal(correctCount);
    if (correctCount >= resultCount) SetWin();
    return true;
}

}  // namespace Shadow
