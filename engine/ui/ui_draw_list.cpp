// Collecting the canvases' quads for the screen-space pass.
#include "engine/ui/internal/ui_draw_list.h"

#include "engine/ui/canvas.h"

namespace engine {

namespace {
std::function<void(std::vector<UiQuad>&)>& Overlay() {
    static std::function<void(std::vector<UiQuad>&)> overlay;
    return overlay;
}
}  // namespace

void UiDrawList::SetOverlay(std::function<void(std::vector<UiQuad>&)> overlay) {
    Overlay() = std::move(overlay);
}

void UiDrawList::LayOut() {
    for (Canvas* canvas : Canvas::All())
        canvas->Layout();
}

std::vector<UiQuad> UiDrawList::Collect() {
    std::vector<UiQuad> out;
    for (Canvas* canvas : Canvas::All()) {
        canvas->Layout();
        const float scale = canvas->ScaleFactor();
        const size_t first = out.size();
        for (Graphic* g : canvas->Graphics())
            g->BuildQuads(out);
        for (size_t i = first; i < out.size(); ++i) {
            for (UiVertex& v : out[i].corners)
                v.position = v.position * scale;
        }
    }
    if (Overlay()) Overlay()(out);
    std::erase_if(out, [](const UiQuad& q) { return q.color.a <= 0; });
    return out;
}

}  // namespace engine
