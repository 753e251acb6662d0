// Editor items: sizes, glow, deletion marks, parts and the character placeholder's outfit.
#include "game/editor/movable_item.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics3d/shape_colliders.h"
#include "engine/render/renderable.h"
#include "game/core/game_system.h"
#include "game/core/item_loader.h"
#include "game/services/logger.h"

namespace DrawPuzzle3DGame::Editor {

// Gives the editor's items their resizing, selection glow, deletion mark and part lookup.
// Renderers and their original layers are collected once into two lists matched by index; Select
// moves the objects to the highlight layer and Deselect puts the saved layers back. Platforms
// redirect resizing from the item to an inner shape and keep the item's collider in step. The
// character collects its renderers again after its outfit has loaded, which is the one place where
// the once-only rule is lifted.
void MovableItem::OnCreate() {
    InitRenderers();
    highlightLayer = engine::Layers::NameToLayer("Ghost");
}

// The limits are virtual, so one clamp serves all items: 6 becomes 5 for a plain item, 4 for a
// swing and stays 6 for a fan.
float MovableItem::Clamp(float value) const {
    return std::clamp(value, MinScale(), MaxScale());
}

float MovableItem::HorizontalScale() const {
    return GetTransform().LocalScale().x;
}

void MovableItem::SetHorizontalScale(float value) {
    engine::Vector3 s = GetTransform().LocalScale();
    s.x = Clamp(value);
    GetTransform().SetLocalScale(s);
}

float MovableItem::VerticalScale() const {
    return GetTransform().LocalScale().y;
}

void MovableItem::SetVerticalScale(float value) {
    engine::Vector3 s = GetTransform().LocalScale();
    s.y = Clamp(value);
    GetTransform().SetLocalScale(s);
}

// The object is only deactivated, so clearing the mark brings the same object back with its state
// intact.
void MovableItem::SetMarkDelete(bool value) {
    markDelete = value;
    GetGameObject().SetActive(!value);
}

void MovableItem::InitRenderers() {
    // Later calls do nothing, which keeps the saved layers from being replaced by the highlight
    // layer. LoadOutfit clears the flag when the set of renderers has changed.
    if (renderersCollected) return;
    renderersCollected = true;
    std::vector<engine::Renderable*> found;
    GetGameObject().GetComponentsInChildren(found, true);
    renderers.clear();
    // Both lists are cleared and filled together, because Deselect relies on entry i of one
    // belonging to entry i of the other.
    saveLayer.clear();
    for (engine::Renderable* r : found) {
        renderers.emplace_back(r);
        saveLayer.push_back(r->GetGameObject().Layer());
    }
}

std::vector<engine::Renderable*> MovableItem::Renderers() const {
    std::vector<engine::Renderable*> out;
    // Destroyed renderers are dropped, so positions in the result need not match those in the
    // stored lists.
    for (const auto& r : renderers)
        if (engine::Renderable* live = r.Get()) out.push_back(live);
    return out;
}

void MovableItem::Select() {
    if (isSelected) return;
    isSelected = true;
    try {
        InitRenderers();
        // Without a "Ghost" layer the item still counts as selected but its layers stay put.
        if (highlightLayer < 0) return;
        for (const auto& r : renderers)
            if (engine::Renderable* live = r.Get()) live->GetGameObject().SetLayer(highlightLayer);
    } catch (const std::exception& e) {
        Corvane::Logger::Error(e.what());
    }
}

void MovableItem::Deselect() {
    if (!isSelected) return;
    isSelected = false;
    try {
        // Restores the layers as they were when collected; a layer changed in between is
        // overwritten.
        for (size_t i = 0; i < renderers.size() && i < saveLayer.size(); ++i)
            if (engine::Renderable* live = renderers[i].Get()) live->GetGameObject().SetLayer(saveLayer[i]);
    } catch (const std::exception& e) {
        Corvane::Logger::Error(e.what());
    }
}

// Unlike the base version this collects no renderers, since the outfit is not there yet. A Select
// before then collects what exists, and LoadOutfit collects again.
void Character::OnCreate() {
    if (OstrilonGame::ItemLoader* l = loader.Get()) l->AutoLoadItem = false;
    highlightLayer = engine::Layers::NameToLayer("Ghost");
}

void Character::Start() {
    StartTask(LoadOutfit());
}

// The outfit arrives after the game data; only then are the renderers known, so the outfit glows too.
engine::Task Character::LoadOutfit() {
    co_await engine::WaitUntil([] { return OstrilonGame::GameSystem::Instance().IsInitialize(); });
    if (OstrilonGame::ItemLoader* l = loader.Get()) {
        l->ForceInit();
        l->AutoLoadItem = false;
        // Nested loaders are looked up only after the frame ends, giving the outer loader time to
        // create its objects.
        co_await engine::EndOfFrame{};
        std::vector<OstrilonGame::ItemLoader*> nested;
        l->GetGameObject().GetComponentsInChildren(nested, true);
        for (OstrilonGame::ItemLoader* n : nested) {
            // The search includes the object it starts from, so the outer loader would otherwise
            // be initialized a second time.
            if (n == l) continue;
            n->ForceInit();
            n->AutoLoadItem = false;
        }
        co_await engine::EndOfFrame{};
    }
    const bool wasSelected = isSelected;
    // The old layers must be back before collecting again. Otherwise the highlight layer would be
    // saved as the original one, and a later Deselect would leave the item on it.
    if (wasSelected) Deselect();
    renderersCollected = false;
    InitRenderers();
    if (wasSelected) Select();
}

float PlatformItem::HorizontalScale() const {
    const engine::GameObject* p = platform.Get();
    // An item without an inner shape falls back to its own scale, in reading and writing alike.
    return p ? p->GetTransform().LocalScale().x : MovableItem::HorizontalScale();
}

float PlatformItem::VerticalScale() const {
    const engine::GameObject* p = platform.Get();
    return p ? p->GetTransform().LocalScale().y : MovableItem::VerticalScale();
}

void PlatformItem::SetHorizontalScale(float value) {
    engine::GameObject* p = platform.Get();
    if (!p) return MovableItem::SetHorizontalScale(value);
    const float v = Clamp(value);
    engine::Vector3 s = p->GetTransform().LocalScale();
    // The collider sits outside the inner shape and does not inherit its scale, so it gets the
    // size directly. With the default limits a value of 7 is clamped to 5, and both the box and
    // the shape become 5 wide.
    if (engine::BoxCollider* box = boxCollider.Get()) box->SetSize({v, s.y, s.z});
    s.x = v;
    p->GetTransform().SetLocalScale(s);
}

void PlatformItem::SetVerticalScale(float value) {
    engine::GameObject* p = platform.Get();
    if (!p) return MovableItem::SetVerticalScale(value);
    const float v = Clamp(value);
    engine::Vector3 s = p->GetTransform().LocalScale();
    if (engine::BoxCollider* box = boxCollider.Get()) box->SetSize({s.x, v, s.z});
    s.y = v;
    p->GetTransform().SetLocalScale(s);
}

// The box takes half the wind's height and is centred at a quarter of it, so it starts at the
// base. A value of 6 gives height 3 centred at 1.5, covering 0 to 3; 12 is clamped to 10 and gives
// 5 centred at 2.5. An unchanged value returns early and leaves the box alone.
void Fan::SetVerticalScale(float value) {
    engine::GameObject* p = platform.Get();
    if (!p) return;
    engine::Vector3 s = p->GetTransform().LocalScale();
    if (value == s.y) return;
    const float v = Clamp(value);
    if (engine::BoxCollider* box = boxCollider.Get()) {
        const engine::Vector3 size = box->Size();
        box->SetSize({size.x, v * 0.5f, size.z});
        box->SetCenter({0, v / 4, 0});
    }
    s.y = v;
    p->GetTransform().SetLocalScale(s);
}

// Also returns nullptr for a valid index whose part has been destroyed.
engine::Transform* MultipleItem::GetItemAt(int index) const {
    if (index < 0 || index >= ItemCount()) return nullptr;
    engine::GameObject* part = multipleItems[static_cast<size_t>(index)].Get();
    return part ? &part->GetTransform() : nullptr;
}

void MultipleItem::UpdateBoxColliders() {
    // A list that already has entries is kept as it is, including its order.
    if (!boxColliders.empty()) return;
    std::vector<engine::BoxCollider*> found;
    GetGameObject().GetComponents(found);
    for (engine::BoxCollider* box : found)
        boxColliders.emplace_back(box);
}

// Collider i follows part i, so both lists must have the same order; a collider without a part
// keeps its centre. The part's local position is used as the centre, which fits only parts placed
// directly under the item.
void Portal::UpdateBoxColliders() {
    MultipleItem::UpdateBoxColliders();
    for (size_t i = 0; i < boxColliders.size(); ++i) {
        engine::BoxCollider* box = boxColliders[i].Get();
        const engine::Transform* part = GetItemAt(static_cast<int>(i));
        if (box && part) box->SetCenter(part->LocalPosition());
    }
}

}  // namespace DrawPuzzle3DGame::Editor
