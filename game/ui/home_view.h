// HomeView: the home screen as far as the play flow needs it: the entry location, the result credit and
// the start of the next level.
#pragma once

#include "engine/core/task.h"
#include "game/core/home_location.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// A full-screen view on FOREGROUND that loads the scene "home" while it is open. Its "Play"
/// button (PlayNextLevel) spends a heart, shows an interstitial (not before the run's first level start),
/// pops itself, has the game load the level and unloads "home". Main thread only.
class HomeView : public UIView {
public:
    static constexpr const char* HOME_SCENE = "home";
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Method("PlayNextLevel", &HomeView::PlayNextLevel).Method("OpenSettings", &HomeView::OpenSettings);
    }

    /// Where this view opened (copied from HomeEntry::location when loaded).
    HomeLocation location = HomeLocation::START;
    void OnLoaded() override;
    /// Opening: waits for the scene "home", then fades the screen in (the view animates until then).
    void PlayShowAnimation() override;
    void Update() override;
    void PlayNextLevel();
    /// The settings button: opens "UI/Views/Setting" on the overlay layer.
    void OpenSettings();
    /// Puts the wallet, the IQ score and the current mode's progress on the counters and labels.
    void RefreshLabels();
    /// Opens the daily reward when it is due: checked once per run, at the first idle moment of the home
    /// screen (open, the overlay layer empty, a rewarded video ready); true when the view was opened.
    bool CheckDailyStatus();
    /// Forgets that a level was started in this run (tests, a new run).
    static void ResetRun();

private:
    engine::Task Open();
    void CreditResult();
    void LeaveForLevel();
    static inline bool levelStartedThisRun = false;
    bool leaving = false;
};

}  // namespace OstrilonGame
