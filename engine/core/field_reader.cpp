// Load errors and reference resolution for data files.
#include "engine/core/field_reader.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

// Failures and references gathered while a data file is read are kept here until they can be used.
// Readers report through Fail and queue object references with DeferReference; ResolveReferences
// later turns the queued paths into pointers, once the objects stand in their final tree.
std::string LoadError::Message() const {
    return file + ": at " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": expected " + expected;
}

bool FieldReader::Fail(const std::string& jsonPath, const std::string& expected) {
    // The first error wins; later calls leave it as it is.
    if (!error) error = LoadError{file, jsonPath, expected};
    return false;
}

void FieldReader::DeferReference(std::string refPath, std::string jsonPath,
                                 std::function<void(GameObject*)> assign) {
    // `from` is copied now because the reader moves on to other objects before the queue is
    // resolved.
    pending.push_back({std::move(refPath), std::move(jsonPath), from, std::move(assign)});
}

GameObject* ResolveObjectPath(GameObject* from, std::string_view path) {
    if (path.empty()) return nullptr;
    if (path.front() == '/') {
        if (from && from->GetScene()) {
            if (GameObject* found = from->GetScene()->Find(path)) return found;
        }
        return SceneManager::FindInLoadedScenes(path);
    }
    GameObject* at = from;
    for (auto part : SplitPath(path)) {
        if (!at) return nullptr;
        if (part == ".") continue;
        // Going above a root gives null, so the next part ends the search.
        at = part == ".." ? at->Parent() : at->Find(part);
    }
    return at;
}

void FieldReader::ResolveReferences() {
    for (auto& p : pending) {
        GameObject* found = ResolveObjectPath(p.from, p.refPath);
        if (!found) {
            Log::Warning("Load", file + ": at " + p.jsonPath + ": no object at \"" + p.refPath + "\"");
        }
        p.assign(found);
    }
    pending.clear();
}

}  // namespace engine
