// UIManager: command queue, push and pop transitions, the template cache, the fades and the confetti.
#include "game/ui/ui_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/ui_confetti.h"

namespace OstrilonGame {

namespace {
constexpr const char* TAG = "UIManager";
// Canvas sort orders: each layer above the one below, the confetti above every view, the fade on top.
constexpr int LAYER_SORT_BASE = 10, LAYER_SORT_STEP = 10, CONFETTI_SORT = 90, OVERLAY_SORT = 100;
}  // namespace

// Finds or makes each part separately, so a canvas already authored under the manager keeps its
// object and components. The resolution, the match and the sort order are overwritten either way.
engine::GameObject* UIManager::MakeCanvas(const std::string& name, int sortOrder) {
    engine::GameObject* object = GetGameObject().Find(name);
    if (!object) object = engine::GameObject::Create(name, &GetTransform());
    if (!object->GetComponent<engine::RectTransform>()) object->AddComponent<engine::RectTransform>();
    auto* canvas = object->GetComponent<engine::Canvas>();
    if (!canvas) canvas = object->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
    canvas->matchWidthOrHeight = 0;
    canvas->sortOrder = sortOrder;
    return object;
}

void UIManager::Awake() {
    instance = this;
    // The array index is the UILayer value, which also sets the sort order: OVERLAY (2) gets 10 +
    // 10 * 2 = 30. The top layer gets 40, well under the confetti's 90 and the fade's 100.
    for (size_t i = 0; i < layerTransforms.size(); ++i) {
        engine::GameObject* parent = MakeCanvas(std::string(LayerName(static_cast<UILayer>(i))),
                                                LAYER_SORT_BASE + LAYER_SORT_STEP * static_cast<int>(i));
        layerTransforms[i] = &parent->GetTransform();
    }
    engine::GameObject* confetti = MakeCanvas("Confetti", CONFETTI_SORT);
    auto* effect = confetti->GetComponent<UIConfetti>();
    if (!effect) effect = confetti->AddComponent<UIConfetti>();
    // The default sprites and colours go in only when the lists are empty, so authored ones win.
    if (effect->sprites.empty()) {
        for (const char* piece : {"circle", "rect", "squiggle", "star", "triangle"})
            effect->sprites.push_back(std::string("Art/ui/confetti_") + piece);
    }
    if (effect->colors.empty()) {
        // The palette's bright colours (green, orange, blue, red, purple, gold).
        for (const char* hex :
             {"#58D26BFF", "#FFA62BFF", "#3F8CFFFF", "#FF5A5FFF", "#9B6BFFFF", "#FFC93CFF"}) {
            // A colour that fails to parse is left out rather than added as a wrong one.
            if (auto c = engine::Color::FromHex(hex)) effect->colors.push_back(*c);
        }
    }
    pConfetti = engine::Handle<UIConfetti>(effect);

    engine::GameObject* overlay = MakeCanvas("TransitionOverlay", OVERLAY_SORT);
    engine::GameObject* cover = overlay->Find("Cover");
    if (!cover) {
        cover = engine::GameObject::Create("Cover", &overlay->GetTransform());
        cover->AddComponent<engine::RectTransform>()->Stretch();
        auto* image = cover->AddComponent<engine::UiImage>();
        image->color = engine::Color(0, 0, 0, 0);
    }
    transitionOverlay = engine::Handle<engine::UiImage>(cover->GetComponent<engine::UiImage>());
    // The cover stays switched off outside a fade; SetOverlay switches it on.
    cover->SetActive(false);
    if (engine::GameObject* cam = GetGameObject().Find("UICamera"))
        uiCamera = engine::Handle<engine::Camera>(cam->GetComponent<engine::Camera>());
}

void UIManager::OnDestroy() {
    // Another manager may have taken over the static pointer in its own Awake; then it must stay.
    if (instance == this) instance = nullptr;
}

engine::Camera* UIManager::UICamera() const {
    if (engine::Camera* own = uiCamera.Get()) return own;
    return engine::Camera::Main();
}

// Lists bottom to top, leaving out views destroyed while still on the stack. Positions in the
// result can therefore differ from those in viewStacks.
std::vector<UIView*> UIManager::Stack(UILayer layer) const {
    std::vector<UIView*> views;
    auto i = static_cast<size_t>(layer);
    if (i >= viewStacks.size()) return views;
    for (const auto& h : viewStacks[i]) {
        if (UIView* v = h.Get()) views.push_back(v);
    }
    return views;
}

// Reads the layer's children instead of its stack, so it also finds a view that is still being
// pushed, or one already popped but still hiding.
std::vector<UIView*> UIManager::OpenViews(UILayer layer) const {
    std::vector<UIView*> views;
    engine::Transform* parent = LayerTransform(layer);
    if (!parent) return views;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        if (auto* v = parent->GetChild(i)->GetGameObject().GetComponent<UIView>()) views.push_back(v);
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

std::shared_ptr<const engine::Template> UIManager::GetViewTemplate(const std::string& path) {
    if (auto it = viewTemplateCache.find(path); it != viewTemplateCache.end()) return it->second;
    auto loaded = engine::Resources::LoadTemplate(path);
    // A failed load is not cached, so the next push of the same path tries again.
    if (loaded) viewTemplateCache.emplace(path, loaded);
    return loaded;
}

// Runs the command inside the call when the manager is ready, otherwise keeps it for Update, which
// takes commands in the order they came.
void UIManager::Enqueue(std::unique_ptr<ViewCommand> command) {
    if (IsReady())
        command->Run(*this);
    else
        queueCommands.push_back(std::move(command));
}

void UIManager::PushView(std::string path, UILayer layer, ViewCallback callback) {
    Enqueue(std::make_unique<PushViewCommand>(std::move(path), layer, std::move(callback)));
}

void UIManager::PopView(UILayer layer, std::function<void()> callback) {
    Enqueue(std::make_unique<PopViewCommand>(layer, std::move(callback)));
}

void UIManager::PopView(UIView* view, std::function<void()> callback) {
    // The view only tells the layer: the pop takes that layer's top when the command runs. With a
    // null view nothing is queued and the callback is not called.
    if (view) PopView(view->GetLayer(), std::move(callback));
}

void UIManager::GetTopView(UILayer layer, ViewCallback callback) {
    Enqueue(std::make_unique<GetTopViewCommand>(layer, std::move(callback)));
}

void UIManager::PushViewImmediate(std::string path, UILayer layer, ViewCallback callback) {
    // Set before the task starts, so Update holds back queued commands until PushTask clears it on
    // either of its ways out.
    isInTransition = true;
    StartTask(PushTask(std::move(path), layer, std::move(callback)));
}

void UIManager::PopViewImmediate(UILayer layer, std::function<void()> callback) {
    // An empty layer ends the call here: no transition starts and the callback is not called.
    if (IsLayerEmpty(layer)) return;
    isInTransition = true;
    StartTask(PopTask(layer, std::move(callback)));
}

void UIManager::GetTopViewImmediate(UILayer layer, const ViewCallback& callback) const {
    auto views = Stack(layer);
    // Unlike a push or a pop this starts no transition, and an empty layer still calls back, with
    // null.
    if (callback) callback(views.empty() ? nullptr : views.back());
}

void UIManager::Update() {
    // Takes at most one command a frame. If it starts a transition, the flag holds the rest back
    // until that ends.
    if (!isInTransition && !queueCommands.empty()) {
        std::unique_ptr<ViewCommand> c = std::move(queueCommands.front());
        queueCommands.pop_front();
        c->Run(*this);
    }
}

engine::Task UIManager::WaitForReady() {
    co_await engine::WaitUntil([this] { return IsReady(); });
}

// The order matters: the view gets its layer and path before OnLoaded, so its hooks can use them,
// and it joins the stack only after its show animation. Until then Stack and GetTopMenuName still
// report the view below.
engine::Task UIManager::PushTask(std::string path, UILayer layer, ViewCallback callback) {
    auto tpl = GetViewTemplate(path);
    engine::GameObject* made = tpl ? engine::Instantiate(*tpl, LayerTransform(layer)) : nullptr;
    UIView* view = made ? made->GetComponent<UIView>() : nullptr;
    if (!view) {
        engine::Log::Error(TAG, "cannot open the view \"" + path +
                                    "\": " + (made ? "its template has no UIView" : "no such template"));
        if (made) engine::Destroy(made);
        // A failed push must clear the flag too, or the queue would stop for good. The callback is
        // not called.
        isInTransition = false;
        co_return;
    }
    view->SetLayer(layer);
    view->SetViewPath(path);
    view->OnLoaded();
    view->PlayShowAnimation();
    view->OnShown();
    // The new view is not on the stack yet, so the last entry here is the view it covers.
    auto below = Stack(layer);
    view->OnActivated();
    if (!below.empty()) below.back()->OnDeactivated();
    if (view->isFullscreen) co_await HideCovered(layer, below.size());
    // At least one frame: callers never see their callback inside the call.
    co_await engine::NextFrame();
    // The view may be destroyed while it animates. The handle then reads empty, which ends the
    // wait, keeps the view off the stack and gives the callback null.
    engine::Handle<UIView> pushed(view);
    engine::WaitUntil shown([pushed] { return !pushed || !pushed->IsInAnimation(); });
    co_await shown;
    if (UIView* alive = pushed.Get()) MutableStack(layer).emplace_back(alive);
    isInTransition = false;
    if (callback) callback(pushed.Get());
}

// Walks down from the top of the covered views and stops after the first full-screen one, since
// what lies below that was covered earlier. With a full-screen A under a pop-up B, pushing a
// full-screen C hides B, then A.
engine::Task UIManager::HideCovered(UILayer layer, size_t count) {
    auto views = Stack(layer);
    for (size_t i = count; i-- > 0;) {
        UIView* v = views[i];
        if (v->IsActive()) {
            // A showDefault view is switched off at once; another plays its hide animation, and
            // the walk waits for it before going on to the next view.
            if (v->showDefault) {
                v->SetActive(false);
            } else {
                v->PlayHideAnimation();
                engine::Handle<UIView> h(v);
                engine::WaitUntil hidden([h] { return !h || !h->IsInAnimation(); });
                co_await hidden;
            }
        }
        if (v->isFullscreen) break;
    }
}

// The reverse of HideCovered, with the same stopping rule: after C is popped from over A and B, it
// shows B, then A. The popped view must already be off the stack, or the walk would stop at it.
engine::Task UIManager::ShowUncovered(UILayer layer) {
    auto views = Stack(layer);
    for (size_t i = views.size(); i-- > 0;) {
        UIView* v = views[i];
        if (!v->IsActive()) {
            if (v->showDefault) {
                v->SetActive(true);
            } else {
                v->PlayShowAnimation();
                engine::Handle<UIView> h(v);
                engine::WaitUntil shown([h] { return !h || !h->IsInAnimation(); });
                co_await shown;
            }
        }
        if (v->isFullscreen) break;
    }
}

engine::Task UIManager::PopTask(UILayer layer, std::function<void()> callback) {
    co_await engine::EndOfFrame();
    // Read after the wait for the end of the frame, so commands queued during the rest of this
    // frame count. When some are waiting, the view below is neither activated nor shown by this
    // pop.
    bool waiting = !queueCommands.empty();
    auto& stack = MutableStack(layer);
    engine::Handle<UIView> removed = stack.empty() ? engine::Handle<UIView>() : stack.back();
    // Taken off before the hooks run, so Stack(layer) below already ends with the view that
    // becomes the top.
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
    // Looked up again because the view may have been destroyed during its hide animation; the flag
    // and the callback below are still handled then.
    if (UIView* view = removed.Get()) {
        // The views below come back before the popped one is unloaded and destroyed.
        if (view->isFullscreen && !waiting) co_await ShowUncovered(layer);
        view->OnUnloaded();
        engine::Destroy(&view->GetGameObject());
    }
    isInTransition = false;
    if (callback) callback();
}

float UIManager::OverlayAlpha() const {
    engine::UiImage* image = transitionOverlay.Get();
    // A switched-off cover counts as clear, whatever alpha its colour still holds.
    return image && image->GetGameObject().ActiveSelf() ? image->color.a : 0;
}

void UIManager::SetOverlay(bool on, float alpha) {
    engine::UiImage* image = transitionOverlay.Get();
    if (!image) return;
    image->color.a = alpha;
    // Switches the object only on a change, as the fades call this every frame.
    if (image->GetGameObject().ActiveSelf() != on) image->GetGameObject().SetActive(on);
}

// Counts unscaled time, so the fade runs even when game time is stopped. With a transitionTime of
// 0.5 and frames of 0.125 seconds the alpha goes 0, 0.25, 0.5, 0.75, then 1. A time of zero skips
// the loop, and with it the division, and goes straight to 1.
engine::Task UIManager::FadeOut() {
    if (!transitionOverlay) co_return;
    // Stays set until FadeIn has run to its end, marking that the screen is still covered.
    needFadeIn = true;
    SetOverlay(true, 0);
    for (float elapsed = 0; elapsed < transitionTime; elapsed += engine::Time::UnscaledDeltaTime()) {
        SetOverlay(true, elapsed / transitionTime);
        co_await engine::NextFrame();
    }
    SetOverlay(true, 1);
    // One more frame at full cover, so the caller goes on only after the black has had its frame.
    co_await engine::NextFrame();
}

engine::Task UIManager::FadeIn() {
    if (!transitionOverlay) co_return;
    // Starts from full cover even when no FadeOut came before.
    SetOverlay(true, 1);
    for (float elapsed = 0; elapsed < transitionTime; elapsed += engine::Time::UnscaledDeltaTime()) {
        SetOverlay(true, 1 - elapsed / transitionTime);
        co_await engine::NextFrame();
    }
    // Switches the cover off instead of leaving it clear, so it no longer takes part in the
    // canvas.
    SetOverlay(false, 0);
    needFadeIn = false;
}

void UIManager::TriggerConfetti() {
    if (UIConfetti* effect = pConfetti.Get()) effect->Play();
}

void UIManager::TriggerConfettiBurst() {
    // Burst draws on the effect's own random numbers, so unlike TriggerConfetti it leaves the
    // shared sequence alone.
    if (UIConfetti* effect = pConfetti.Get()) effect->Burst(CONFETTI_BURST);
}

void UIManager::ShowBackground() {
    if (engine::Camera* cam = UICamera()) cam->clearFlags = engine::CameraClear::SOLID_COLOR;
}

void UIManager::HideBackground() {
    // Only depth is cleared, so what was drawn before this camera stays visible behind the views.
    if (engine::Camera* cam = UICamera()) cam->clearFlags = engine::CameraClear::DEPTH_ONLY;
}

// Drops the depth, so a point behind the camera can't be told from one in front. Without a camera
// this and the two conversions below return a default vector.
engine::Vector2 UIManager::WorldToViewportPoint(const engine::Vector3& p) const {
    engine::Camera* cam = UICamera();
    if (!cam) return {};
    engine::Vector3 v = cam->WorldToViewportPoint(p);
    return {v.x, v.y};
}

engine::Vector2 UIManager::WorldToScreenPoint(const engine::Vector3& p) const {
    engine::Camera* cam = UICamera();
    if (!cam) return {};
    engine::Vector3 v = cam->WorldToScreenPoint(p);
    return {v.x, v.y};
}

engine::Vector2 UIManager::ScreenToViewportPoint(const engine::Vector3& p) const {
    engine::Camera* cam = UICamera();
    if (!cam) return {};
    engine::Vector3 v = cam->ScreenToViewportPoint(p);
    return {v.x, v.y};
}

// Measures the FOREGROUND canvas for all layers, which works because MakeCanvas gives each the
// same reference resolution and match.
engine::Vector2 UIManager::GetCanvasSize() const {
    engine::Transform* t = LayerTransform(UILayer::FOREGROUND);
    auto* canvas = t ? t->GetGameObject().GetComponent<engine::Canvas>() : nullptr;
    return canvas ? canvas->Size() : engine::Vector2();
}

}  // namespace OstrilonGame
