// UIManager: the view stacks of the four layers, changed one at a time through a command queue, the
// template cache, the black fade between the home screen and a level, and the confetti.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "game/ui/ui_confetti.h"
#include "game/ui/ui_layer.h"
#include "game/ui/ui_view.h"

namespace engine {
class Template;
}  // namespace engine

namespace OstrilonGame {

class UIManager;

/// A change of the view stack waiting for the manager to be ready; Run calls the immediate form.
class ViewCommand {
public:
    virtual ~ViewCommand() = default;
    virtual void Run(UIManager& manager) = 0;
};

/// One instance, in the scene "game" (reachable through Instance() while it exists). Each layer is a child
/// object named after it carrying its own canvas (higher layers draw above lower ones); the fade overlay
/// and the confetti sit on canvases above every layer. Callbacks of push and pop run at the end of the
/// transition, never inside the call. Main thread only.
class UIManager : public engine::Component {
public:
    static constexpr float transitionTime = 0.15f;
    /// The canvas size views are authored for (a 720 x 1280 portrait phone).
    static constexpr float REFERENCE_WIDTH = 720, REFERENCE_HEIGHT = 1280;
    static UIManager* Instance() { return instance; }

    using ViewCallback = std::function<void(UIView*)>;
    void PushView(std::string path, UILayer layer, ViewCallback callback = nullptr);
    void PopView(UILayer layer, std::function<void()> callback = nullptr);
    /// Pops the top view of `view`'s layer (whichever view that is).
    void PopView(UIView* view, std::function<void()> callback = nullptr);
    void GetTopView(UILayer layer, ViewCallback callback);

    /// The immediate forms the commands run (they start a transition at once).
    void PushViewImmediate(std::string path, UILayer layer, ViewCallback callback);
    void PopViewImmediate(UILayer layer, std::function<void()> callback);
    void GetTopViewImmediate(UILayer layer, const ViewCallback& callback) const;

    bool IsReady() const { return !isInTransition && queueCommands.empty(); }
    /// Completes in the first frame in which IsReady() holds (at once when it already does).
    engine::Task WaitForReady();
    bool IsInTransition() const { return isInTransition; }
    bool IsLayerEmpty(UILayer layer) const { return Stack(layer).empty(); }
    /// The open views of a layer, bottom first (views destroyed behind the manager's back are left out).
    std::vector<UIView*> Stack(UILayer layer) const;
    /// The first view of the layer's stack, from the bottom, of type T; null when there is none.
    template <typename T>
    T* GetActiveView(UILayer layer) const {
        for (UIView* v : Stack(layer)) {
            if (auto* typed = dynamic_cast<T*>(v)) return typed;
        }
        return nullptr;
    }
    /// Every view whose object sits on the layer now, in drawing order: the stack plus a view still
    /// animating in or out (what the screen shows).
    std::vector<UIView*> OpenViews(UILayer layer) const;
    std::string GetTopMenuName(UILayer layer) const;
    engine::Transform* LayerTransform(UILayer layer) const;
    /// The template at `path`, loaded from the resources on its first use and kept for the run; null
    /// (logged) when the resources hold none.
    std::shared_ptr<const engine::Template> GetViewTemplate(const std::string& path);
    /// How many distinct templates were loaded so far.
    size_t CachedTemplateCount() const { return viewTemplateCache.size(); }

    /// The black transition: the overlay's alpha goes 0 to 1 over `transitionTime` of unscaled time (a
    /// paused game still fades) and stays covered until FadeIn.
    engine::Task FadeOut();
    engine::Task FadeIn();
    bool NeedFadeIn() const { return needFadeIn; }
    float OverlayAlpha() const;
    /// Plays the confetti effect when one is set.
    void TriggerConfetti();
    /// A short burst of the same confetti (a solved riddle, before its stamp).
    void TriggerConfettiBurst();
    static constexpr int CONFETTI_BURST = 24;
    UIConfetti* Confetti() const { return pConfetti.Get(); }

    /// The UI camera clears to its solid colour / clears depth only.
    void ShowBackground();
    void HideBackground();
    engine::Vector2 WorldToViewportPoint(const engine::Vector3& p) const;
    engine::Vector2 WorldToScreenPoint(const engine::Vector3& p) const;
    engine::Vector2 ScreenToViewportPoint(const engine::Vector3& p) const;
    /// The layers' canvas size in canvas units; zero before the layers exist.
    engine::Vector2 GetCanvasSize() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Enqueue(std::unique_ptr<ViewCommand> command);
    engine::Camera* UICamera() const;
    engine::Task PushTask(std::string path, UILayer layer, ViewCallback callback);
    engine::Task PopTask(UILayer layer, std::function<void()> callback);
    engine::Task HideCovered(UILayer layer, size_t fromTop);
    engine::Task ShowUncovered(UILayer layer);
    void SetOverlay(bool on, float alpha);
    engine::GameObject* MakeCanvas(const std::string& name, int sortOrder);
    std::vector<engine::Handle<UIView>>& MutableStack(UILayer layer) {
        return viewStacks[static_cast<size_t>(layer)];
    }

    static inline UIManager* instance = nullptr;
    engine::Handle<engine::Camera> uiCamera;
    std::array<engine::Transform*, 4> layerTransforms{};
    std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> viewTemplateCache;
    std::array<std::vector<engine::Handle<UIView>>, 4> viewStacks;
    std::deque<std::unique_ptr<ViewCommand>> queueCommands;
    bool isInTransition = false;
    engine::Handle<UIConfetti> pConfetti;
    engine::Handle<engine::UiImage> transitionOverlay;
    bool needFadeIn = false;
};

class PushViewCommand : public ViewCommand {
public:
    PushViewCommand(std::string path, UILayer layer, UIManager::ViewCallback callback)
        : path(std::move(path)), layer(layer), callback(std::move(callback)) {}
    void Run(UIManager& manager) override { manager.PushViewImmediate(path, layer, callback); }

private:
    std::string path;
    UILayer layer;
    UIManager::ViewCallback callback;
};

class PopViewCommand : public ViewCommand {
public:
    PopViewCommand(UILayer layer, std::function<void()> callback)
        : layer(layer), callback(std::move(callback)) {}
    void Run(UIManager& manager) override { manager.PopViewImmediate(layer, callback); }

private:
    UILayer layer;
    std::function<void()> callback;
};

class GetTopViewCommand : public ViewCommand {
public:
    GetTopViewCommand(UILayer layer, UIManager::ViewCallback callback)
        : layer(layer), callback(std::move(callback)) {}
    void Run(UIManager& manager) override { manager.GetTopViewImmediate(layer, callback); }

private:
    UILayer layer;
    UIManager::ViewCallback callback;
};

}  // namespace OstrilonGame
