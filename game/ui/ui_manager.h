// UIManager: the view stacks of the four layers, changed one at a time through a command queue, and the
// black fade between the home screen and a level.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "game/ui/ui_layer.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// One instance, in the scene "game" (reachable through Instance() while it exists). Layer parents are
/// child objects named after the layers. Callbacks of push and pop run at the end of the transition, never
/// inside the call. Main thread only.
class UIManager : public engine::Component {
public:
    static constexpr float transitionTime = 0.15f;
    static UIManager* Instance() { return instance; }

    using ViewCallback = std::function<void(UIView*)>;
    void PushView(std::string path, UILayer layer, ViewCallback callback = nullptr);
    void PopView(UILayer layer, std::function<void()> callback = nullptr);
    void PopView(UIView* view, std::function<void()> callback = nullptr);
    void GetTopView(UILayer layer, ViewCallback callback);

    bool IsReady() const { return !isInTransition && queueCommands.empty(); }
    /// Completes in the first frame in which IsReady() holds (at once when it already does).
    engine::Task WaitForReady();
    bool IsInTransition() const { return isInTransition; }
    bool IsLayerEmpty(UILayer layer) const { return Stack(layer).empty(); }
    /// The open views of a layer, bottom first (views destroyed behind the manager's back are left out).
    std::vector<UIView*> Stack(UILayer layer) const;
    template <typename T>
    T* GetActiveView(UILayer layer) const {
        for (UIView* v : Stack(layer)) {
            if (auto* typed = dynamic_cast<T*>(v)) return typed;
        }
        return nullptr;
    }
    std::string GetTopMenuName(UILayer layer) const;
    engine::Transform* LayerTransform(UILayer layer) const;

    /// The overlay is logical: its alpha goes 0 to 1 over 0.15 s of unscaled time (a paused game still
    /// fades) and stays covered until FadeIn.
    engine::Task FadeOut();
    engine::Task FadeIn();
    bool NeedFadeIn() const { return needFadeIn; }
    float OverlayAlpha() const { return overlayAlpha; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Command {
        enum class Kind { PUSH, POP, TOP } kind;
        std::string path;
        UILayer layer;
        ViewCallback viewCallback;
        std::function<void()> popCallback;
    };
    void Run(Command command);
    engine::Task PushTask(std::string path, UILayer layer, ViewCallback callback);
    engine::Task PopTask(UILayer layer, std::function<void()> callback);
    engine::Task HideCovered(UILayer layer, size_t fromTop);
    engine::Task ShowUncovered(UILayer layer);
    std::vector<engine::Handle<UIView>>& MutableStack(UILayer layer) {
        return viewStacks[static_cast<size_t>(layer)];
    }

    static inline UIManager* instance = nullptr;
    std::array<std::vector<engine::Handle<UIView>>, 4> viewStacks;
    std::deque<Command> queueCommands;
    std::array<engine::Transform*, 4> layerTransforms{};
    bool isInTransition = false;
    bool needFadeIn = false;
    float overlayAlpha = 0;
};

}  // namespace OstrilonGame
