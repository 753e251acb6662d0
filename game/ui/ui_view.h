// UIView: the base of every screen view on the view stack.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/ui/ui_layer.h"

namespace OstrilonGame {

/// Lives on a view template's root object; the UIManager instantiates, stacks and destroys it. Without an
/// animator (headless, logical views) show and hide take no time; views with timed animations set
/// `isInMenuTransision` themselves. Main thread only.
class UIView : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("isFullscreen", &UIView::isFullscreen).Field("showDefault", &UIView::showDefault);
        b.Method("OnClose", &UIView::OnClose);
    }

    virtual bool IsInAnimation() const { return isInMenuTransision; }
    virtual void PlayShowAnimation() { isActive = true; }
    virtual void OnStartPlayingAnimShow() {}
    virtual void OnEndPlayingAnimShow() { isInMenuTransision = false; }
    virtual void PlayHideAnimation() { isActive = false; }
    virtual void OnStartPlayingAnimHide() {}
    virtual void OnEndPlayingAnimHide() { isInMenuTransision = false; }
    virtual void OnLoaded() {}
    virtual void OnShown() {}
    virtual void OnUnloaded() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    /// Pops the top view of this view's layer.
    virtual void OnClose();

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

    bool isFullscreen = false;
    bool showDefault = true;
    bool isInMenuTransision = false;

protected:
    UILayer layer = UILayer::FOREGROUND;
    bool canClose = true;
    bool isActive = false;
    std::string viewPath;
};

}  // namespace OstrilonGame
