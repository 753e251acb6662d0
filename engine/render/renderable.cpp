// The list of enabled renderables and the sorting layer table.
#include "engine/render/renderable.h"

#include <algorithm>

namespace engine {

namespace {
// Holds plain pointers and owns nothing: an entry is valid only between its OnEnable and
// OnDisable. The static is built on first use, so no start-up order matters.
std::vector<Renderable*>& EnabledRenderables() {
    static std::vector<Renderable*> list;
    return list;
}

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names = {"Default"};
    return names;
}
}  // namespace

const std::vector<Renderable*>& Renderable::All() {
    return EnabledRenderables();
}

void Renderable::OnEnable() {
    EnabledRenderables().push_back(this);
}

void Renderable::OnDisable() {
    auto& list = EnabledRenderables();
    // Keeps the order of the rest, which decides ties when the renderer sorts, and does nothing
    // for an object not listed.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

int SortingLayers::Rank(const std::string& name) {
    const auto& names = LayerNames();
    auto it = std::find(names.begin(), names.end(), name);
    // This second search succeeds because Set keeps "Default" in the table: with {"Back",
    // "Default"}, an unknown name ranks 1.
    if (it == names.end()) it = std::find(names.begin(), names.end(), "Default");
    return static_cast<int>(it - names.begin());
}

const std::vector<std::string>& SortingLayers::Names() {
    return LayerNames();
}

}  // namespace engine
