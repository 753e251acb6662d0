// OutOfHeartsView: the offer shown with no hearts left: a rewarded video refills them.
#pragma once

#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// On OVERLAY. The video button adds GameParameters.RvHearts hearts (15 when unset, no cap at the
/// maximum) after a video watched to the end; the close button leaves without hearts. The message counts
/// down to the next heart. Labels are found by name ("PlusHearts", "Message", "VideoButton") when not
/// set. Main thread only.
class OutOfHeartsView : public UIView {
public:
    static constexpr const char* VIEW_PATH = "UI/Views/OutOfHearts";
    static constexpr int DEFAULT_RV_HEARTS = 15;
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("plusHearts", &OutOfHeartsView::plusHearts)
            .Field("message", &OutOfHeartsView::message)
            .Field("videoAnim", &OutOfHeartsView::videoAnim);
        b.Method("OnVideoButtonPressed", &OutOfHeartsView::OnVideoButtonPressed)
            .Method("OnCloseButtonPressed", &OutOfHeartsView::OnCloseButtonPressed);
    }

    void Awake() override;
    void OnLoaded() override;
    void OnUnloaded() override;
    void Update() override;
    void OnVideoButtonPressed();
    void OnCloseButtonPressed();
    /// The hearts a watched video gives.
    static int RefillHearts();

    engine::Handle<engine::Text> plusHearts, message;
    engine::Handle<engine::Animator> videoAnim;
    bool isButtonPressed = false;

private:
    void SetAvailable(bool available);
    uint64_t readySubscription = 0;
    bool subscribed = false;
    long long shownSeconds = -1;
};

}  // namespace OstrilonGame
