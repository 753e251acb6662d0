// Base::LevelGeneric<P, C>: the shared level of every mode: item list and ticks, templates and spawning,
// the data text reader and pointer routing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/instantiate.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/ui/pointer_handler.h"
#include "game/levels/level.h"
#include "game/levels/level_item.h"

namespace Base {

/// P is the concrete level class (deriving from this), C the mode's item class (a LevelItemGeneric<P, C>).
/// Items join through AddItem (or are adopted at BeginLevel when autoAddLevelItems is set) and are ticked in
/// the order they joined; a deleted item is detached and destroyed at the next UpdateLevel. Templates are
/// loaded once per path and level. Main thread only.
template <typename P, typename C>
class LevelGeneric : public Level {
public:
    using Template = engine::Template;

    void OnDestroy() override {
        levelItems.clear();
        OnDestruct();
    }
    virtual void OnDestruct() {}
    /// The mode's data reader (a mode that overrides it adds `using LevelGeneric::LoadData;` to keep the
    /// text form visible); `tokens` holds `numTokens` entries and is reused after the call.
    virtual void LoadData(const std::vector<std::string>& tokens, int numTokens) {
        (void)tokens;
        (void)numTokens;
    }
    virtual void ProcessPointerDown(const engine::PointerEvent& e) { (void)e; }
    virtual void ProcessPointerUp(const engine::PointerEvent& e) { (void)e; }
    virtual void ProcessDrag(const engine::PointerEvent& e) { (void)e; }

    void BeginLevel(bool isRefresh) override {
        Level::BeginLevel(isRefresh);
        if (autoAddLevelItems) AddActiveItems();
        if (data) LoadData(*data);
        processTouch = true;
    }

    void EndLevel(bool isRefresh) override {
        Level::EndLevel(isRefresh);
        processTouch = false;
        for (auto& item : levelItems) {
            if (C* c = item.Get()) c->EndLevel();
        }
    }

    void UpdateLevel(float dt) override {
        const size_t count = levelItems.size();
        if (count < 1) return;
        size_t w = 0;
        for (size_t i = 0; i < count; ++i) {
            // Copied: an item's update may append to the list and move its storage.
            engine::Handle<C> handle = levelItems[i];
            C* item = handle.Get();
            if (!item) continue;
            if (item->IsDeleted()) {
                item->SetLevel(nullptr);
                item->EndLevel();
                engine::Destroy(&item->GetGameObject());
                continue;
            }
            item->UpdateLevel(dt);
            levelItems[w++] = handle;
        }
        if (w < count) levelItems.erase(levelItems.begin() + w, levelItems.begin() + count);
    }

    void FixedUpdateLevel(float dt) override {
        for (size_t i = 0; i < levelItems.size(); ++i) {
            C* item = levelItems[i].Get();
            if (item && !item->IsDeleted()) item->FixedUpdateLevel(dt);
        }
    }

    void LateUpdateLevel(float dt) override {
        for (size_t i = 0; i < levelItems.size(); ++i) {
            C* item = levelItems[i].Get();
            if (item && !item->IsDeleted()) item->LateUpdateLevel(dt);
        }
    }

    void Cleanup() override {
        for (auto& item : levelItems) {
            C* c = item.Get();
            if (c && c->IsDeleted()) engine::Destroy(&c->GetGameObject());
        }
    }

    /// Makes an item part of the level; an item already in the list is not added twice (it would be ticked
    /// twice a frame).
    void AddItem(C* item) {
        if (!item) return;
        for (const auto& present : levelItems) {
            if (present.Get() == item) return;
        }
        // Typed as the item's own level class: an item of another mode's level gets no level.
        item->SetLevel(dynamic_cast<typename C::LevelType*>(static_cast<Level*>(this)));
        item->BeginLevel();
        levelItems.emplace_back(item);
    }

    /// Adds every active item of type C in the loaded scenes that is not in the list yet (BeginLevel does
    /// this; scenes call it again after switching on items that were hidden at the start).
    void AddActiveItems() {
        for (C* item : engine::SceneManager::FindObjectsOfType<C>(false))
            AddItem(item);
    }

    void SetTemplatePath(std::string path) { templatePath = std::move(path); }
    void RegisterTemplateGroup(const std::string& groupName, const std::string& path) {
        templateGroups[groupName].push_back(path);
    }
    /// The template at templatePath joined with `path`; a missing one is remembered as empty (nullptr).
    std::shared_ptr<const Template> GetTemplate(const std::string& path) {
        auto found = templateCache.find(path);
        if (found != templateCache.end()) return found->second;
        std::string full = templatePath.empty()         ? path
                           : templatePath.back() == '/' ? templatePath + path
                                                        : templatePath + "/" + path;
        auto loaded = engine::Resources::LoadTemplate(full);
        templateCache.emplace(path, loaded);
        return loaded;
    }

    engine::GameObject* SpawnSceneObject(const std::string& path, engine::Transform* parent) {
        auto t = GetTemplate(path);
        return t ? SpawnSceneObject(*t, parent) : nullptr;
    }
    engine::GameObject* SpawnSceneObject(const std::string& path, engine::Transform* parent,
                                         const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
        auto t = GetTemplate(path);
        return t ? SpawnSceneObject(*t, parent, position, rotation) : nullptr;
    }
    engine::GameObject* SpawnSceneObject(const Template& t, engine::Transform* parent) {
        return engine::Instantiate(t, parent);
    }
    engine::GameObject* SpawnSceneObject(const Template& t, engine::Transform* parent,
                                         const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
        return engine::Instantiate(t, position, rotation, parent);
    }

    C* SpawnItem(const std::string& path, engine::Transform* parent) {
        return Adopt(SpawnSceneObject(path, parent));
    }
    C* SpawnItem(const std::string& path, engine::Transform* parent, const engine::Vector3& position,
                 const engine::Quaternion& rotation) {
        return Adopt(SpawnSceneObject(path, parent, position, rotation));
    }
    C* SpawnItem(const Template& t, engine::Transform* parent) { return Adopt(SpawnSceneObject(t, parent)); }
    C* SpawnItem(const Template& t, engine::Transform* parent, const engine::Vector3& position,
                 const engine::Quaternion& rotation) {
        return Adopt(SpawnSceneObject(t, parent, position, rotation));
    }
    /// A new item from a uniformly drawn path of the group, or nullptr for an unknown group.
    C* SpawnRandomGroupItem(const std::string& groupName, engine::Transform* parent) {
        auto group = templateGroups.find(groupName);
        if (group == templateGroups.end() || group->second.empty()) return nullptr;
        int index = engine::Random::Default().Range(0, static_cast<int>(group->second.size()));
        return SpawnItem(group->second[static_cast<size_t>(index)], parent);
    }

    /// Tokenises `text` into the class's shared token list and hands it to LoadData(tokens, numTokens).
    void LoadData(const std::string& text) {
        TokenizeDataText(text, tokens);
        // Cleared again even when the reader fails, so the next parse starts from an empty list.
        struct Clear {
            std::vector<std::string>& list;
            ~Clear() { list.clear(); }
        } clear{tokens};
        LoadData(tokens, static_cast<int>(tokens.size()));
    }

    void OnPointerDown(const engine::PointerEvent* e) {
        if (processTouch && e) ProcessPointerDown(*e);
    }
    void OnPointerUp(const engine::PointerEvent* e) {
        if (processTouch && e) ProcessPointerUp(*e);
    }
    void OnDrag(const engine::PointerEvent* e) {
        if (processTouch && e) ProcessDrag(*e);
    }

    const std::vector<engine::Handle<C>>& LevelItems() const { return levelItems; }
    bool ProcessesTouch() const { return processTouch; }

    std::string templatePath;
    std::map<std::string, std::shared_ptr<const Template>> templateCache;
    std::map<std::string, std::vector<std::string>> templateGroups;
    bool autoAddLevelItems = true;

protected:
    std::vector<engine::Handle<C>> levelItems;
    bool processTouch = false;
    /// Scratch list shared by every parse of this level class.
    static inline std::vector<std::string> tokens;

private:
    C* Adopt(engine::GameObject* spawned) {
        C* item = spawned ? spawned->GetComponent<C>() : nullptr;
        if (item) AddItem(item);
        return item;
    }
};

}  // namespace Base
