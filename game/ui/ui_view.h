// UIView: the base of every screen view on the view stack.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/ui/ui_layer.h"

namespace OstrilonGame {

/// Lives on a view template's root object; the UIManager instantiates, stacks and destroys it. With an
/// animator on its object, show and hide fire the triggers "Show" and "Hide" and last until the clips'
/// end events call OnEndPlayingAnimShow / OnEndPlayingAnimHide; without one they take no time. Views with
/// timed animations of their own set `isInMenuTransision` themselves. Main thread only.
class UIView : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("isFullscreen", &UIView::isFullscreen).Field("showDefault", &UIView::showDefault);
        b.Method("OnClose", &UIView::OnClose)
            .Method("OnEndPlayingAnimShow", &UIView::OnEndPlayingAnimShow)
            .Method("OnEndPlayingAnimHide", &UIView::OnEndPlayingAnimHide)
            .Method("OnStartPlayingAnimShow", &UIView::OnStartPlayingAnimShow)
            .Method("OnStartPlayingAnimHide", &UIView::OnStartPlayingAnimHide);
    }

    virtual bool IsInAnimation() const { return isInMenuTransision; }
    virtual void PlayShowAnimation();
    virtual void OnStartPlayingAnimShow() {}
    virtual void OnEndPlayingAnimShow() { isInMenuTransision = false; }
    virtual void PlayHideAnimation();
    virtual void OnStartPlayingAnimHide() {}
    virtual void OnEndPlayingAnimHide() { isInMenuTransision = false; }
    virtual void OnLoaded() {}
    virtual void OnShown() {}
    virtual void OnUnloaded() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    /// Pops the top view of this view's layer.
    virtual void OnClose();
    /// The back key reached this view (the top one) and none of its close or back buttons took it: true
    /// when the view acted on it itself. The default leaves it to the view stack.
    virtual bool OnBackKey() { return false; }

    /// Switches the view's object and `IsActive`.
    void SetActive(bool value);
    void SetLayer(UILayer value) { layer = value; }
    UILayer GetLayer() const { return layer; }
    void Destroy();
    bool IsActive() const { return isActive; }
    bool CanClose() const { return canClose; }
    void SetCanClose(bool value) { canClose = value; }
    /// The resource path it was pushed by ("UI/Views/Home").
    const std::string& ViewPath() const { return viewPath; }
    void SetViewPath(std::string path) { viewPath = std::move(path); }
    /// The animator found on the view's own object when it was created, or null.
    engine::Animator* GetAnimator() const;

    void Awake() override;

    bool isFullscreen = false;
    bool showDefault = true;
    bool isInMenuTransision = false;

protected:
    UILayer layer = UILayer::FOREGROUND;
    bool canClose = true;
    bool isActive = false;
    std::string viewPath;
    engine::Handle<engine::Animator> animator;
};

}  // namespace OstrilonGame
