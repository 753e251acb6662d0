// The home screen's widgets: mode banners (ModeItem), the level grid (LevelView, LevelItemUI) and the
// animated side buttons (SideButton).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/model/mode_data.h"

namespace OstrilonGame {

/// One mode banner: name, progress "{0}/{1}", a bar, the play button and the badges. The child objects are
/// found by name ("BannerArt", "ModeName", "Progression", "ProgressBar", "PlayButton", "Notification",
/// "LockIcon", "NewBadge"). The view sets the callbacks; each play press fires forcePlayNextLevel at most
/// once. Main thread only.
class ModeItem : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("OnPlayButtonPressed", &ModeItem::OnPlayButtonPressed)
            .Method("OnBannerPressed", &ModeItem::OnBannerPressed);
    }
    void Awake() override;
    void OnDestroy() override;

    /// Takes the mode, loads its banner art and refreshes.
    void SetupContent(const ModeData& mode);
    /// Name, completed count, total (mode 0 minus the levels the current language lacks), bar and label.
    void RefreshContent();
    void SetUnlocked(bool unlocked);
    void SetActiveNotification(bool isNew);
    void SetActivePlayButton(bool shown);
    /// Fires the badge's "active" trigger (the banner has been laid out).
    void ActiveItem();
    void OnPlayButtonPressed();
    void OnBannerPressed();

    int ID() const { return id; }
    void SetID(int value) { id = value; }
    int CompletedCount() const { return completedCount; }
    int TotalCount() const { return totalCount; }
    const std::string& ModeName() const { return data.name; }
    int RequireCompleted() const { return data.unlockLevel; }
    bool IsCompleted() const { return isComplete; }
    bool IsUnlocked() const { return unlocked; }
    bool IsNew() const { return isNew; }
    bool PlayButtonShown() const;

    std::function<void(ModeItem*)> forcePlayNextLevel;
    std::function<void(ModeItem*)> bannerButtonPressed;
    ModeData data;

private:
    engine::GameObject* Child(const char* name) const;
    int id = -1;
    int completedCount = 0;
    int totalCount = 0;
    bool isComplete = false;
    bool unlocked = false;
    bool isNew = false;
    bool playFired = false;
    uint64_t languageSubscription = 0;
    bool subscribed = false;
};

/// One level button of the grid: number, tick for a won level, playable or locked background.
class LevelItemUI : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("OnPressed", &LevelItemUI::OnPressed);
    }
    static constexpr const char* LOCKED_SPRITE = "Art/ui/button_round_purple";
    static constexpr const char* PLAYABLE_SPRITE = "Art/ui/button_round_orange";
    static constexpr const char* WON_SPRITE = "Art/ui/button_round_green";
    /// Position `id` (shown as id + 1); `won` shows the tick, `playable` the playable background.
    void Setup(int position, bool won, bool playable);
    /// Reports the position once while playable (the accept sound; the callback is then cleared). A locked
    /// level refuses: it shakes sideways for SHAKE_SECONDS and plays the failure sound, reporting nothing.
    void OnPressed();
    /// Moves a shaking button by the frame's step and puts it back at its rest position when done.
    void Update() override;
    int ID() const { return id; }
    bool IsActive() const { return isActive; }
    bool IsWon() const { return won; }
    bool IsShaking() const { return shakeLeft > 0; }

    static constexpr float SHAKE_SECONDS = 0.4f;
    static constexpr float SHAKE_PIXELS = 10.0f;

    std::function<void(int)> ButtonPressedEvent;

private:
    void StopShake();

    int id = -1;
    bool isActive = false;
    bool won = false;
    float shakeLeft = 0;  // seconds of shake still to run
    float restX = 0;      // the anchored x the shake returns to
};

/// The level grid of one mode: a header banner and one button per level position, reused across modes.
class LevelView : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("levelObj", &LevelView::levelObj);
    }
    static constexpr int COLUMNS = 5;
    void OnDestroy() override;
    /// Shows `mode`: the header as unlocked without play button, then the buttons.
    void SetupView(const ModeData& mode);
    void SetupLevelList(const ModeData& mode);
    /// Follows language changes while shown (mode 0's total depends on the language).
    void ActiveView();
    void DeactiveView();
    /// The buttons in use, in position order.
    std::vector<LevelItemUI*> Buttons() const;

    std::string levelObj = "UI/Templates/LevelItem";
    std::function<void()> LevelSelectedEvent;
    ModeData data;

private:
    void OnLevelPicked(int position);
    std::vector<engine::Handle<LevelItemUI>> cachedLevel;
    int cachedId = 0;
    uint64_t languageSubscription = 0;
    bool subscribed = false;
};

/// A side button (shop, settings, messages, creative): its child "Body" (the button) shows and hides,
/// "Body/Badge" is its badge.
class SideButton : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("Show", &SideButton::Show).Method("Hide", &SideButton::Hide);
    }
    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    bool IsShown() const { return shown; }
    void SetActiveNotification(bool active);
    bool Interactable() const;

private:
    void SetShown(bool value);
    bool shown = true;
};

}  // namespace OstrilonGame
