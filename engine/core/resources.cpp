// Resource lookup under the assets folder, with per-path caches.
#include "engine/core/resources.h"

#include <map>
#include <vector>

#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/template_ref.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"

namespace engine {

namespace {
struct Caches {
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> text;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    std::vector<void (*)()> clearListeners;
};
Caches& C() {
    static Caches caches;
    return caches;
}

bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    std::filesystem::path p(path);
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}
}  // namespace

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<const char*> extensions) {
    if (!IsSafeRelative(path)) {
        Log::Warning("Resources", "refused resource path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // The source assets come first, so a file kept in the tree overrides a generated one of the same path.
    std::error_code ec;
    for (const std::filesystem::path* root : {&Folders::AssetsFolder(), &Folders::GeneratedAssetsFolder()}) {
        if (root->empty()) continue;
        const std::filesystem::path base = *root / std::filesystem::path(path);
        for (const char* ext : extensions) {
            std::filesystem::path candidate = base;
            candidate += ext;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    auto& cache = C().text;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Locate(path, {"", ".txt", ".json", ".bytes"});
    if (!file) return nullptr;
    auto contents = ReadWholeFile(*file);
    if (!contents) return nullptr;
    auto shared = std::make_shared<const std::string>(std::move(*contents));
    cache.emplace(std::string(path), shared);
    return shared;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    auto& cache = C().templates;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Locate(path, {".json", ""});
    if (!file) {
        Log::Error("Resources", "no template \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto contents = ReadWholeFile(*file);
    if (!contents) return nullptr;
    LoadError error;
    auto parsed = Template::Parse(*contents, std::string(path), &error);
    if (!parsed) {
        Log::Error("Resources", error.Message());
        return nullptr;
    }
    cache.emplace(std::string(path), parsed);
    return parsed;
}

void Resources::ClearCache() {
    C().text.clear();
    C().templates.clear();
    for (void (*listener)() : C().clearListeners)
        listener();
}

void Resources::AddClearListener(void (*listener)()) {
    C().clearListeners.push_back(listener);
}

}  // namespace engine

namespace engine {

std::shared_ptr<const Template> TemplateRef::Get() const {
    return path.empty() ? nullptr : Resources::LoadTemplate(path);
}

}  // namespace engine
