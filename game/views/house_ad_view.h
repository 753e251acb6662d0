// HouseAdView: the view of a house ad: the card closes after 2 s, the video counts down 5 s.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"
#include "game/ui/ui_view.h"

namespace Corvane {

/// A logical view; `rewarded` marks the video. `Close` (a button) ends it: the card only once it is
/// skippable, the video at any time (no reward before the countdown ends). Main thread only.
class HouseAdView : public OstrilonGame::UIView {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<OstrilonGame::UIView>();
        b.Field("rewarded", &HouseAdView::rewarded)
            .Field("duration", &HouseAdView::duration)
            .Field("countdown", &HouseAdView::countdown);
        b.Method("Close", &HouseAdView::Close);
    }
    void OnShown() override;
    void Close();
    bool CanSkip() const { return elapsed >= duration; }

    bool rewarded = false;
    /// Seconds until the card may be skipped, or the video's length.
    float duration = 2;
    /// Shows the whole seconds left while the timer runs, then nothing (optional).
    engine::Handle<engine::Text> countdown;

private:
    engine::Task Count();
    float elapsed = 0;
    bool finished = false;
};

/// Lets HouseAds open its views on the OVERLAY layer of the view stack (when one exists).
void ConnectHouseAdViews();

}  // namespace Corvane
