// HUDView: the in-level HUD: title, home, restart, hints (paid and free), skip by video, progress, the
// result stamp and the touch markers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "game/play/game_hud.h"
#include "game/ui/object_pool.h"
#include "game/ui/ui_view.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace OstrilonGame {

class ResultIcon;
class PlayerData;

/// Loaded from "UI/Views/HUD" on FOREGROUND for the whole of play; the controller sets it up for every
/// level. Home and restart are locked from the result stamp to the next setup; skip is not. Main thread
/// only.
class HUDView : public UIView, public GameHud {
public:
    static constexpr float FADE_TIMER = 5.0f;
    static constexpr float LONG_PRESS = 0.5f;
    static constexpr const char* MORE_HINT_VIEW = "UI/Views/MoreHint";
    /// Seconds the goal line stays before it fades, and the fade.
    static constexpr float GOAL_SECONDS = 4.0f;
    static constexpr float GOAL_FADE = 0.5f;
    /// The hint and skip buttons' scale, distance from the middle and row offset when they sit in the top
    /// bar.
    static constexpr float TOP_BUTTON_SCALE = 0.8f;
    static constexpr float TOP_BUTTON_X = 189.0f;
    static constexpr float TOP_ROW_Y = -24.7f;

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
        b.Field("content", &HUDView::content)
            .Field("skipButton", &HUDView::skipButton)
            .Field("progressBar", &HUDView::progressBar)
            .Field("resultIcon", &HUDView::resultIcon)
            .Field("BottomButtons", &HUDView::BottomButtons)
            .Field("FreeHintBtn", &HUDView::FreeHintBtn)
            .Field("levelText", &HUDView::levelText)
            .Field("hintButton", &HUDView::hintButton)
            .Field("hintTutAnimator", &HUDView::hintTutAnimator)
            .Field("touchAnimTemplate", &HUDView::touchAnimTemplate)
            .Field("touchLayer", &HUDView::touchLayer)
            .Field("goalLine", &HUDView::goalLine)
            .Field("goalText", &HUDView::goalText)
            .Field("tryAgain", &HUDView::tryAgain);
        b.Method("OnHomebuttonPressed", &HUDView::OnHomebuttonPressed)
            .Method("RefreshButtonPressed", &HUDView::RefreshButtonPressed)
            .Method("OnSkipButtonPressed", &HUDView::OnSkipButtonPressed)
            .Method("OnFreeHintButtonPressed", &HUDView::OnFreeHintButtonPressed)
            .Method("OnHintButtonPressed", &HUDView::OnHintButtonPressed)
            .Method("OnCheatButtonPressed", &HUDView::OnCheatButtonPressed);
    }

    // What the controller asks (GameHud).
    void SetGame(Game* owner) override { game = owner; }
    void Init(Game* owner) { game = owner; }
    void ShowButtons(bool show) override;
    void ShowResultIcon(bool isWin) override;
    void TriggerHintTutorial() override;
    bool IsFreeHint() const override { return isFreeHint; }
    void SetFreeHint(bool value) override { isFreeHint = value; }
    void CheckFreeHint() override;
    void ClearProgress() override;
    void SetupLevel(Base::Level* level) override;
    void ShowSkipButton() override;
    void ActiveFreeHint();

    // Buttons.
    void OnHomebuttonPressed();
    void RefreshButtonPressed();
    void OnSkipButtonPressed();
    void OnFreeHintButtonPressed();
    void OnHintButtonPressed();
    void OnCheatButtonPressed();

    // View hooks.
    void OnLoaded() override;
    void OnDeactivated() override;
    void Update() override;

    // State for tools and tests.
    bool AreButtonsShown() const;
    bool IsFreeHintButtonShown() const;
    bool IsHintButtonShown() const;
    bool IsSkipInteractable() const;
    bool AreButtonsLocked() const { return lockedButtons; }
    const std::string& Title() const;
    /// The goal line's text while it shows, else "".
    std::string GoalLine() const;
    bool IsTryAgainShown() const;
    bool AreButtonsAtTop() const { return buttonsAtTop; }
    float TitleAlpha() const;
    /// Markers showing now, and shown since the HUD loaded.
    int ActiveTouchMarkers() const;
    int TouchMarkersShown() const { return touchMarkersShown; }
    int levelNumber = -1;

    engine::Handle<engine::CanvasGroup> content;
    engine::Handle<engine::Button> skipButton;
    engine::Handle<engine::UiImage> progressBar;
    engine::Handle<ResultIcon> resultIcon;
    engine::Handle<engine::GameObject> BottomButtons;
    engine::Handle<engine::GameObject> FreeHintBtn;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Button> hintButton;
    engine::Handle<engine::Animator> hintTutAnimator;
    engine::TemplateRef touchAnimTemplate;
    /// Where the touch markers live (a full-screen rect of the HUD's canvas).
    engine::Handle<engine::GameObject> touchLayer;
    /// The level's goal line under the top bar, and its text.
    engine::Handle<engine::GameObject> goalLine;
    engine::Handle<engine::Text> goalText;
    /// "Try again!" over the stamp of a loss.
    engine::Handle<engine::GameObject> tryAgain;

private:
    void OnEndResult();
    void ShowTouchMarker(engine::Vector2 screen);
    void ReturnMarker(engine::GameObject* marker);
    void SetTitle(const std::string& text);
    void SetTitleColor(const engine::Color& c);
    void ShowGoal(const std::string& text);
    void UpdateGoal(float dt);
    void SetGoalAlpha(float alpha);
    /// Puts the hint and skip buttons in the top bar (true) or back at the bottom as the view has them.
    void PlaceButtons(bool atTop);
    void GoHomeNow();
    void RestartNow();
    /// Plays the reset sound and runs `action` after an interstitial (none headless or in debug mode).
    void AfterInterstitial(void (HUDView::*action)());

    Game* game = nullptr;
    float fadeTicker = 0;
    engine::Color defaultColor = engine::Color::White();
    engine::Color alphaColor = engine::Color(1, 1, 1, 0);
    bool lockedButtons = false;
    bool isHUDEnable = true;
    bool isFreeHint = false;
    bool skipInteractable = false;
    float touchTimer = 0;
    float levelStartTime = 0;
    std::unique_ptr<ObjectPool> touchPool;
    int touchMarkersShown = 0;
    std::string title;
    float goalTicker = 0;
    bool buttonsAtTop = false;
    /// The bottom placement of the button row and of each button, kept when first moved.
    struct Placement {
        engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    std::vector<Placement> bottomPlacement;
};

}  // namespace OstrilonGame
