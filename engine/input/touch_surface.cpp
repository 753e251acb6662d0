// TouchSurface: the list of enabled surfaces the input module offers every held touch.
#include "engine/input/touch_surface.h"

#include <algorithm>

#include "engine/core/reflect.h"

namespace engine {

namespace {
std::vector<TouchSurface*>& EnabledList() {
    static std::vector<TouchSurface*> list;
    return list;
}
}  // namespace

const std::vector<TouchSurface*>& TouchSurface::Enabled() {
    return EnabledList();
}

void TouchSurface::OnEnable() {
    auto& list = EnabledList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void TouchSurface::OnDisable() {
    auto& list = EnabledList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TouchSurface::Reflect(TypeBuilder<TouchSurface>&) {}

}  // namespace engine
