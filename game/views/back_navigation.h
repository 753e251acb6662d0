// BackNavigation: what the phone's back key (Escape on the desktop) does to the views.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace OstrilonGame {

class UIView;

/// Lives beside the UIManager in the scene "game" and answers the "BackButton" channel: the top popup
/// closes as its own close (or back) button would; a view with its own answer (UIView::OnBackKey, the
/// level editor's) gives it; in a running level the player is asked whether to
/// leave it (yes goes home as the HUD's home button does); on the home screen the player is asked
/// whether to quit (yes ends the game as closing the window does). A press while the views are moving,
/// while the splash shows or while a level shows its result does nothing. Main thread only.
class BackNavigation : public engine::Component {
public:
    static constexpr const char* CHANNEL = "BackButton";

    /// Acts on one press of the back key.
    void OnBackPressed();

    void Awake() override;
    void OnDestroy() override;

private:
    void Ask(bool leaveLevel, UIView* hud);
    uint64_t subscription = 0;
    bool subscribed = false;
};

}  // namespace OstrilonGame
