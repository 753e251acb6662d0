// HomeView: the home screen as far as the play flow needs it: the entry location, the result credit and
// the start of the next level.
#pragma once

#include "game/core/home_location.h"
#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// A logical, full-screen view on FOREGROUND that loads the scene "home" while it is open. Its "Play"
/// button (PlayNextLevel) spends a heart, shows an interstitial (not before the run's first level start),
/// pops itself, has the game load the level and unloads "home". Main thread only.
class HomeView : public UIView {
public:
    static constexpr const char* HOME_SCENE = "home";
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Method("PlayNextLevel", &HomeView::PlayNextLevel);
    }

    /// Where this view opened (copied from HomeEntry::location when loaded).
    HomeLocation location = HomeLocation::START;
    void OnLoaded() override;
    void PlayNextLevel();
    /// Forgets that a level was started in this run (tests, a new run).
    static void ResetRun() { levelStartedThisRun = false; }

private:
    void CreditResult();
    void LeaveForLevel();
    static inline bool levelStartedThisRun = false;
    bool leaving = false;
};

}  // namespace OstrilonGame
