// WidgetWalk: walking the open views' widget trees, matching paths and pressing controls.
#include "game/automation/widget_walk.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/ui/ui_manager.h"
#include "game/ui/view_button.h"

namespace OstrilonGame::Automation {

namespace {

/// The labels below a control, joined by a space (a button's caption and its counter, say).
std::string LabelsBelow(const engine::GameObject& object) {
    std::string out;
    auto visit = [&out](const engine::GameObject& o, auto& self) -> void {
        if (!o.ActiveSelf()) return;
        if (auto* t = o.GetComponent<engine::Text>(); t && t->Enabled() && !t->text.empty()) {
            if (!out.empty()) out += ' ';
            out += t->text;
        }
        for (size_t i = 0; i < o.ChildCount(); ++i)
            self(o.GetTransform().GetChild(i)->GetGameObject(), self);
    };
    visit(object, visit);
    return out;
}

/// The screen rectangle around what a label draws.
std::optional<std::array<float, 4>> DrawnRect(const engine::Text& text) {
    std::vector<engine::UiQuad> quads;
    text.BuildQuads(quads);
    const auto* canvas = text.GetComponentInParent<engine::Canvas>();
    if (quads.empty() || !canvas) return std::nullopt;
    float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
    for (const engine::UiQuad& q : quads) {
        for (const engine::UiVertex& v : q.corners) {
            xMin = std::min(xMin, v.position.x), yMin = std::min(yMin, v.position.y);
            xMax = std::max(xMax, v.position.x), yMax = std::max(yMax, v.position.y);
        }
    }
    const float k = canvas->ScaleFactor();
    return std::array<float, 4>{xMin * k, yMin * k, (xMax - xMin) * k, (yMax - yMin) * k};
}

bool Describe(const engine::GameObject& o, WidgetInfo& info) {
    const engine::Selectable* control = nullptr;
    if (auto* s = o.GetComponent<engine::Toggle>()) {
        info.kind = "toggle", control = s;
    } else if (auto* sl = o.GetComponent<engine::Slider>()) {
        info.kind = "slider", control = sl;
    } else if (auto* in = o.GetComponent<engine::InputField>()) {
        info.kind = "input", control = in;
        info.text = in->Text();
    } else if (auto* b = o.GetComponent<engine::Button>()) {
        info.kind = "button", control = b;
    } else if (auto* vb = o.GetComponent<ViewButton>()) {
        info.kind = "button";
        info.interactable = vb->interactable && vb->IsActiveAndEnabled();
        info.text = LabelsBelow(o);
        return true;
    } else if (auto* t = o.GetComponent<engine::Text>(); t && t->Enabled()) {
        info.kind = "text";
        info.text = t->text;
        info.textRect = DrawnRect(*t);
        return true;
    } else if (auto* img = o.GetComponent<engine::UiImage>(); img && img->Enabled()) {
        info.kind = "image";
        return true;
    } else {
        return false;
    }
    info.interactable = control->Enabled() && control->IsInteractable();
    if (info.text.empty()) info.text = LabelsBelow(o);
    return true;
}

void Walk(const engine::GameObject& o, const std::string& view, std::vector<WidgetInfo>& out) {
    if (!o.ActiveSelf()) return;
    WidgetInfo info;
    if (Describe(o, info)) {
        info.path = ObjectPath(o);
        info.view = view;
        if (auto* rt = o.GetComponent<engine::RectTransform>()) {
            engine::Rect r = rt->ScreenRect();
            info.rect = {r.x, r.y, r.width, r.height};
        }
        out.push_back(std::move(info));
    }
    for (size_t i = 0; i < o.ChildCount(); ++i)
        Walk(o.GetTransform().GetChild(i)->GetGameObject(), view, out);
}

}  // namespace

std::string ObjectPath(const engine::GameObject& object) {
    std::string path;
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        path = "/" + t->GetGameObject().Name() + path;
    return path;
}

std::vector<WidgetInfo> OpenWidgets() {
    std::vector<WidgetInfo> out;
    UIManager* ui = UIManager::Instance();
    if (!ui) return out;
    for (int i = 0; i < static_cast<int>(UILayer::COUNT); ++i) {
        for (UIView* v : ui->OpenViews(static_cast<UILayer>(i))) {
            if (v->GetGameObject().ActiveInHierarchy()) Walk(v->GetGameObject(), v->ViewPath(), out);
        }
    }
    return out;
}

bool PathMatches(std::string_view pattern, std::string_view path) {
    // Iterative glob with one star backtrack point: linear in practice for the short paths we match.
    size_t p = 0, s = 0, star = std::string_view::npos, mark = 0;
    while (s < path.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = s;
        } else if (p < pattern.size() && pattern[p] == path[s]) {
            ++p, ++s;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            s = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

engine::GameObject* FindPressable(std::string_view pattern) {
    if (pattern.find('*') == std::string_view::npos) return engine::SceneManager::FindInLoadedScenes(pattern);
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    for (int i = static_cast<int>(UILayer::COUNT) - 1; i >= 0; --i) {
        auto views = ui->OpenViews(static_cast<UILayer>(i));
        for (auto v = views.rbegin(); v != views.rend(); ++v) {
            if (!(*v)->GetGameObject().ActiveInHierarchy()) continue;
            std::vector<WidgetInfo> widgets;
            Walk((*v)->GetGameObject(), (*v)->ViewPath(), widgets);
            for (const WidgetInfo& w : widgets) {
                if ((w.kind == "button" || w.kind == "toggle") && w.interactable &&
                    PathMatches(pattern, w.path))
                    return engine::SceneManager::FindInLoadedScenes(w.path);
            }
        }
    }
    return nullptr;
}

bool PressObject(engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    if (auto* toggle = object.GetComponent<engine::Toggle>()) {
        if (!toggle->Enabled() || !toggle->IsInteractable()) return false;
        toggle->SetIsOn(!toggle->IsOn());
        return true;
    }
    if (auto* button = object.GetComponent<engine::Button>()) {
        if (!button->Enabled() || !button->IsInteractable()) return false;
        button->Click();
        return true;
    }
    if (auto* legacy = object.GetComponent<ViewButton>()) return legacy->TryPress();
    return false;
}

}  // namespace OstrilonGame::Automation
