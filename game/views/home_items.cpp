// Mode banners, the level grid and the side buttons of the home screen.
#include "game/views/home_items.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_system.h"
#include "game/localisation/localization.h"
#include "game/services/logger.h"
#include "game/sound/sound_system.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

namespace {
template <typename T>
T* ComponentOf(engine::GameObject* o) {
    return o ? o->GetComponent<T>() : nullptr;
}

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

void SetAnimBool(engine::GameObject* o, const char* name, bool value) {
    auto* anim = ComponentOf<engine::Animator>(o);
    if (anim && o->ActiveInHierarchy()) anim->SetBool(name, value);
}

// Total levels a mode shows: those of its list in the current language, so the count, the grid and a
// pick all name the same levels (an English-only name missing from the list removes nothing).
int ShownTotal(const ModeData& mode) {
    return GameSystem::Instance().PlayableLevelsInMode(mode.ID);
}
}  // namespace

engine::GameObject* ModeItem::Child(const char* name) const {
    return GetGameObject().Find(name);
}

void ModeItem::Awake() {
    if (auto* play = ComponentOf<engine::Button>(Child("PlayButton")))
        play->onClick.AddListener([this] { OnPlayButtonPressed(); });
    if (auto* banner = GetGameObject().GetComponent<engine::Button>())
        banner->onClick.AddListener([this] { OnBannerPressed(); });
    if (EventListener* events = EventListener::Instance()) {
        languageSubscription = events->LanguageChangedEvents.Add([this] { RefreshContent(); });
        subscribed = true;
    }
}

void ModeItem::OnDestroy() {
    if (subscribed)
        if (EventListener* events = EventListener::Instance())
            events->LanguageChangedEvents.Remove(languageSubscription);
}

void ModeItem::SetupContent(const ModeData& mode) {
    data = mode;
    if (auto* art = ComponentOf<engine::UiImage>(Child("BannerArt")); art && !mode.BannerPath.empty())
        art->sprite = mode.BannerPath;
    RefreshContent();
}

void ModeItem::RefreshContent() {
    GameSystem& system = GameSystem::Instance();
    if (auto* label = ComponentOf<engine::Text>(Child("ModeName"))) {
        // The upper-case id names the mode; language files that only know the plain name still show it.
        const std::string key = Upper(data.name);
        std::string name = Localization::GetTextWithID(key);
        if (name == key) name = Localization::GetTextWithID(data.name);
        label->SetText(name);
    }
    completedCount = system.GetCompletedLevelsInMode(id);
    totalCount = ShownTotal(data);
    isComplete = completedCount >= totalCount;
    if (auto* bar = ComponentOf<engine::UiImage>(Child("ProgressBar")))
        bar->fillAmount =
            totalCount > 0
                ? std::min(1.0f, static_cast<float>(completedCount) / static_cast<float>(totalCount))
                : 0;
    if (auto* label = ComponentOf<engine::Text>(Child("Progression")))
        label->SetText(std::to_string(completedCount) + "/" + std::to_string(totalCount));
    if (auto* lockText = ComponentOf<engine::Text>(Child("LockIcon/LockText"))) {
        std::string text = Localization::GetTextWithID("UI_UNLOCK_MODE");
        const int left = std::max(0, RequireCompleted() - system.CompletedCount());
        if (size_t slot = text.find("{0}"); slot != std::string::npos)
            text.replace(slot, 3, std::to_string(left));
        lockText->SetText(text);
    }
}

void ModeItem::SetUnlocked(bool value) {
    unlocked = value;
    SetAnimBool(Child("Notification"), "unlocked", value);
    if (engine::GameObject* lock = Child("LockIcon")) lock->SetActive(!value);
    if (engine::GameObject* bar = Child("ProgressBack")) bar->SetActive(value);
    if (engine::GameObject* bar = Child("ProgressBar")) bar->SetActive(value);
    if (engine::GameObject* label = Child("Progression")) label->SetActive(value);
}

void ModeItem::SetActiveNotification(bool value) {
    isNew = value;
    SetAnimBool(Child("Notification"), "isNew", value);
    if (engine::GameObject* badge = Child("NewBadge")) badge->SetActive(value);
}

void ModeItem::SetActivePlayButton(bool shown) {
    if (engine::GameObject* play = Child("PlayButton")) play->SetActive(shown);
}

bool ModeItem::PlayButtonShown() const {
    engine::GameObject* play = Child("PlayButton");
    return play && play->ActiveSelf();
}

void ModeItem::ActiveItem() {
    engine::GameObject* badge = Child("Notification");
    auto* anim = ComponentOf<engine::Animator>(badge);
    if (anim && badge->ActiveInHierarchy()) anim->SetTrigger("active");
}

void ModeItem::OnPlayButtonPressed() {
    if (playFired || !forcePlayNextLevel) return;
    playFired = true;
    forcePlayNextLevel(this);
}

void ModeItem::OnBannerPressed() {
    if (bannerButtonPressed) bannerButtonPressed(this);
}

void LevelItemUI::Setup(int position, bool isWon, bool playable) {
    shakeLeft = 0;
    id = position;
    won = isWon;
    isActive = playable;
    if (auto* label = ComponentOf<engine::Text>(GetGameObject().Find("LevelNumber")))
        label->SetText(std::to_string(position + 1));
    if (engine::GameObject* tick = GetGameObject().Find("CheckMark")) tick->SetActive(isWon);
    if (engine::GameObject* lock = GetGameObject().Find("Lock")) lock->SetActive(!playable);
    if (auto* label = GetGameObject().Find("LevelNumber")) label->SetActive(playable);
    if (auto* background = GetGameObject().GetComponent<engine::UiImage>())
        background->sprite = !playable ? LOCKED_SPRITE : (isWon ? WON_SPRITE : PLAYABLE_SPRITE);
}

void LevelItemUI::OnPressed() {
    if (!isActive) {
        SoundSystem::Play(SoundIDs::SFX_FAILED);
        auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
        if (!rect) return;
        if (shakeLeft <= 0) restX = rect->anchoredPosition.x;
        shakeLeft = SHAKE_SECONDS;
        return;
    }
    if (!ButtonPressedEvent) return;
    SoundSystem::Play(SoundIDs::UI_ACCEPT);
    auto callback = std::move(ButtonPressedEvent);
    ButtonPressedEvent = nullptr;
    callback(id);
}

void LevelItemUI::Update() {
    if (shakeLeft <= 0) return;
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    shakeLeft -= engine::Time::DeltaTime();
    if (!rect || shakeLeft <= 0) {
        StopShake();
        return;
    }
    // Four swings that fade out, timed by the frame step so a fixed-step run draws the same frames.
    const float done = 1.0f - shakeLeft / SHAKE_SECONDS;
    const float swing = std::sin(done * 4.0f * 2.0f * 3.14159265f);
    // Whole pixels: the cell stays crisp and every build lands on the same places.
    rect->anchoredPosition.x = restX + std::round(SHAKE_PIXELS * (1.0f - done) * swing);
}

void LevelItemUI::StopShake() {
    shakeLeft = 0;
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = restX;
}

void LevelView::OnDestroy() {
    DeactiveView();
}

void LevelView::SetupView(const ModeData& mode) {
    data = mode;
    if (auto* header = ComponentOf<ModeItem>(GetGameObject().Find("ModeItem"))) {
        if (auto* rect = header->GetGameObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {0, -110};
        header->SetID(mode.ID);
        header->SetupContent(mode);
        header->SetUnlocked(true);
        header->SetActiveNotification(false);
        header->SetActivePlayButton(false);
    }
    SetupLevelList(mode);
}

void LevelView::SetupLevelList(const ModeData& mode) {
    engine::GameObject* content = GetGameObject().Find("LevelContent");
    if (!content) return;
    GameSystem& system = GameSystem::Instance();
    const int total = ShownTotal(mode);
    const int completed = system.GetCompletedLevelsInMode(mode.ID);
    const bool rightToLeft = Localization::IsRightToLeftLanguage(Localization::CurrentLanguageCode());
    std::shared_ptr<const engine::Template> pref;
    cachedId = 0;
    for (int i = 0; i < total; ++i) {
        LevelItemUI* item = nullptr;
        if (static_cast<size_t>(cachedId) < cachedLevel.size()) item = cachedLevel[cachedId].Get();
        if (!item) {
            if (!pref) pref = engine::Resources::LoadTemplate(levelObj);
            engine::GameObject* made = pref ? engine::Instantiate(*pref, &content->GetTransform()) : nullptr;
            item = made ? made->GetComponent<LevelItemUI>() : nullptr;
            if (!item) return;
            if (auto* button = made->GetComponent<engine::Button>())
                button->onClick.AddListener([item] { item->OnPressed(); });
            if (static_cast<size_t>(cachedId) < cachedLevel.size())
                cachedLevel[cachedId] = engine::Handle<LevelItemUI>(item);
            else
                cachedLevel.emplace_back(item);
        }
        ++cachedId;
        engine::GameObject& object = item->GetGameObject();
        object.SetActive(true);
        if (auto* rect = object.GetComponent<engine::RectTransform>()) {
            // Right-to-left languages read the grid from the right: level 1 sits in the top-right cell.
            const int column = rightToLeft ? COLUMNS - 1 - i % COLUMNS : i % COLUMNS, row = i / COLUMNS;
            rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
            rect->anchoredPosition = {(static_cast<float>(column) - (COLUMNS - 1) / 2.0f) * 120.0f,
                                      -56.0f - static_cast<float>(row) * 108.0f};
        }
        item->Setup(i, i < completed, i <= completed);
        item->ButtonPressedEvent = [this](int position) { OnLevelPicked(position); };
    }
    for (size_t i = static_cast<size_t>(cachedId); i < cachedLevel.size(); ++i)
        if (LevelItemUI* spare = cachedLevel[i].Get()) spare->GetGameObject().SetActive(false);
}

std::vector<LevelItemUI*> LevelView::Buttons() const {
    std::vector<LevelItemUI*> shown;
    for (int i = 0; i < cachedId && static_cast<size_t>(i) < cachedLevel.size(); ++i)
        if (LevelItemUI* item = cachedLevel[i].Get()) shown.push_back(item);
    return shown;
}

void LevelView::OnLevelPicked(int position) {
    if (!GameSystem::Instance().SelectLevel(data.ID, position)) {
        Corvane::Logger::Error("Level not found. Mode: " + std::to_string(data.ID) +
                               ", levelID: " + std::to_string(position));
        return;
    }
    // Only one pick leaves the grid: the other buttons stop reporting.
    for (auto& h : cachedLevel)
        if (LevelItemUI* item = h.Get()) item->ButtonPressedEvent = nullptr;
    if (auto selected = std::move(LevelSelectedEvent)) {
        LevelSelectedEvent = nullptr;
        selected();
    }
}

void LevelView::ActiveView() {
    if (subscribed) return;
    if (EventListener* events = EventListener::Instance()) {
        languageSubscription = events->LanguageChangedEvents.Add([this] { SetupView(data); });
        subscribed = true;
    }
}

void LevelView::DeactiveView() {
    if (!subscribed) return;
    subscribed = false;
    if (EventListener* events = EventListener::Instance())
        events->LanguageChangedEvents.Remove(languageSubscription);
}

void SideButton::SetShown(bool value) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    shown = value;
    if (engine::GameObject* body = GetGameObject().Find("Body")) body->SetActive(value);
}

void SideButton::SetActiveNotification(bool active) {
    if (engine::GameObject* badge = GetGameObject().Find("Body/Badge")) badge->SetActive(active);
}

bool SideButton::Interactable() const {
    auto* button = ComponentOf<engine::Button>(GetGameObject().Find("Body"));
    return shown && button && button->interactable;
}

}  // namespace OstrilonGame
