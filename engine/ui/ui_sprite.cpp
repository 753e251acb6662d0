// The sprite table widgets draw from.
#include "engine/ui/ui_sprite.h"

#include <map>

namespace engine {

namespace {
// Keeps sprites by path, with an empty entry recording that the loader found nothing. Find asks
// the loader for paths not in the table and stores either answer, while Register overwrites an
// entry.
struct Table {
    std::map<std::string, std::optional<UiSprite>, std::less<>> sprites;
    std::function<std::optional<UiSprite>(std::string_view)> loader;
};
Table& Get() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static Table table;
    return table;
}
}  // namespace

void UiSprites::Register(std::string path, UiSprite sprite) {
    Get().sprites[std::move(path)] = std::move(sprite);
}

void UiSprites::SetLoader(std::function<std::optional<UiSprite>(std::string_view path)> loader) {
    Get().loader = std::move(loader);
    // Answers cached from the old loader may differ from the new one's.
    std::erase_if(Get().sprites, [](const auto& entry) { return !entry.second; });
}

const UiSprite* UiSprites::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    Table& t = Get();
    auto it = t.sprites.find(path);
    if (it == t.sprites.end()) {
        if (!t.loader) return nullptr;
        it = t.sprites.emplace(std::string(path), t.loader(path)).first;
    }
    // Map entries do not move, so the pointer survives later insertions, but not Clear.
    return it->second ? &*it->second : nullptr;
}

void UiSprites::Clear() {
    Get().sprites.clear();
}

}  // namespace engine
