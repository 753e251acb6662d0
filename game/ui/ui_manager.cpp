// UIManager: command queue, push and pop transitions, and the fades.
#include "game/ui/ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"

namespace OstrilonGame {

namespace {
constexpr const char* TAG = "UIManager";
}

void UIManager::Awake() {
    instance = this;
    for (size_t i = 0; i < layerTransforms.size(); ++i) {
        std::string name(LayerName(static_cast<UILayer>(i)));
        engine::GameObject* parent = GetGameObject().Find(name);
        if (!parent) parent = engine::GameObject::Create(name, &GetTransform());
        layerTransforms[i] = &parent->GetTransform();
    }
}

void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::vector<UIView*> UIManager::Stack(UILayer layer) const {
    std::vector<UIView*> views;
    for (const auto& h : viewStacks[static_cast<size_t>(layer)]) {
        if (UIView* v = h.Get()) views.push_back(v);
    }
    return views;
}

engine::Transform* UIManager::LayerTransform(UILayer layer) const {
    auto i = static_cast<size_t>(layer);
    return i < layerTransforms.size() ? layerTransforms[i] : nullptr;
}

std::string UIManager::GetTopMenuName(UILayer layer) const {
    auto views = Stack(layer);
    return views.empty() ? std::string() : views.back()->GetGameObject().Name();
}

void UIManager::PushView(std::string path, UILayer layer, ViewCallback callback) {
    Command c{Command::Kind::PUSH, std::move(path), layer, std::move(callback), nullptr};
    if (IsReady())
        Run(std::move(c));
    else
        queueCommands.push_back(std::move(c));
}

void UIManager::PopView(UILayer layer, std::function<void()> callback) {
    Command c{Command::Kind::POP, {}, layer, nullptr, std::move(callback)};
    if (IsReady())
        Run(std::move(c));
    else
        queueCommands.push_back(std::move(c));
}

void UIManager::PopView(UIView* view, std::function<void()> callback) {
    if (view) PopView(view->GetLayer(), std::move(callback));
}

void UIManager::GetTopView(UILayer layer, ViewCallback callback) {
    Command c{Command::Kind::TOP, {}, layer, std::move(callback), nullptr};
    if (IsReady())
        Run(std::move(c));
    else
        queueCommands.push_back(std::move(c));
}

void UIManager::Run(Command c) {
    switch (c.kind) {
        case Command::Kind::PUSH:
            isInTransition = true;
            StartTask(PushTask(std::move(c.path), c.layer, std::move(c.viewCallback)));
            break;
        case Command::Kind::POP:
            if (IsLayerEmpty(c.layer)) return;
            isInTransition = true;
            StartTask(PopTask(c.layer, std::move(c.popCallback)));
            break;
        case Command::Kind::TOP: {
            auto views = Stack(c.layer);
            if (c.viewCallback) c.viewCallback(views.empty() ? nullptr : views.back());
            break;
        }
    }
}

void UIManager::Update() {
    if (!isInTransition && !queueCommands.empty()) {
        Command c = std::move(queueCommands.front());
        queueCommands.pop_front();
        Run(std::move(c));
    }
}

engine::Task UIManager::WaitForReady() {
    co_await engine::WaitUntil([this] { return IsReady(); });
}

engine::Task UIManager::PushTask(std::string path, UILayer layer, ViewCallback callback) {
    auto tpl = engine::Resources::LoadTemplate(path);
    engine::GameObject* made = tpl ? engine::Instantiate(*tpl, LayerTransform(layer)) : nullptr;
    UIView* view = made ? made->GetComponent<UIView>() : nullptr;
    if (!view) {
        engine::Log::Error(TAG, "cannot open the view \"" + path +
                                    "\": " + (made ? "its template has no UIView" : "no such template"));
        if (made) engine::Destroy(made);
        isInTransition = false;
        co_return;
    }
    view->SetLayer(layer);
    view->SetViewPath(path);
    view->OnLoaded();
    view->PlayShowAnimation();
    view->OnShown();
    auto below = Stack(layer);
    view->OnActivated();
    if (!below.empty()) below.back()->OnDeactivated();
    if (view->isFullscreen) co_await HideCovered(layer, below.size());
    // At least one frame: callers never see their callback inside the call.
    co_await engine::NextFrame();
    co_await engine::WaitUntil([view] { return !view->IsInAnimation(); });
    MutableStack(layer).emplace_back(view);
    isInTransition = false;
    if (callback) callback(view);
}

engine::Task UIManager::HideCovered(UILayer layer, size_t count) {
    auto views = Stack(layer);
    for (size_t i = count; i-- > 0;) {
        UIView* v = views[i];
        if (v->IsActive()) {
            if (v->showDefault) {
                v->SetActive(false);
            } else {
                v->PlayHideAnimation();
                co_await engine::WaitUntil([v] { return !v->IsInAnimation(); });
            }
        }
        if (v->isFullscreen) break;
    }
}

engine::Task UIManager::ShowUncovered(UILayer layer) {
    auto views = Stack(layer);
    for (size_t i = views.size(); i-- > 0;) {
        UIView* v = views[i];
        if (!v->IsActive()) {
            if (v->showDefault) {
                v->SetActive(true);
            } else {
                v->PlayShowAnimation();
                co_await engine::WaitUntil([v] { return !v->IsInAnimation(); });
            }
        }
        if (v->isFullscreen) break;
    }
}

engine::Task UIManager::PopTask(UILayer layer, std::function<void()> callback) {
    co_await engine::EndOfFrame();
    bool waiting = !queueCommands.empty();
    auto& stack = MutableStack(layer);
    engine::Handle<UIView> removed = stack.empty() ? engine::Handle<UIView>() : stack.back();
    if (!stack.empty()) stack.pop_back();
    if (UIView* view = removed.Get()) {
        auto below = Stack(layer);
        if (!below.empty() && !waiting) below.back()->OnActivated();
        view->OnDeactivated();
        view->PlayHideAnimation();
        // Named, not a temporary: GCC 12 destroys lambda temporaries of a co_await expression twice.
        engine::WaitUntil hidden([removed] { return !removed || !removed->IsInAnimation(); });
        co_await hidden;
    }
    if (UIView* view = removed.Get()) {
        if (view->isFullscreen && !waiting) co_await ShowUncovered(layer);
        view->OnUnloaded();
        engine::Destroy(&view->GetGameObject());
    }
    isInTransition = false;
    if (callback) callback();
}

engine::Task UIManager::FadeOut() {
    needFadeIn = true;
    for (float elapsed = 0; elapsed < transitionTime; elapsed += engine::Time::UnscaledDeltaTime()) {
        overlayAlpha = elapsed / transitionTime;
        co_await engine::NextFrame();
    }
    overlayAlpha = 1;
    co_await engine::NextFrame();
}

engine::Task UIManager::FadeIn() {
    for (float elapsed = 0; elapsed < transitionTime; elapsed += engine::Time::UnscaledDeltaTime()) {
        overlayAlpha = 1 - elapsed / transitionTime;
        co_await engine::NextFrame();
    }
    overlayAlpha = 0;
    needFadeIn = false;
}

}  // namespace OstrilonGame
