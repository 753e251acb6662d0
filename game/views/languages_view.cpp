// LanguagesView: building the language buttons, the scroll to the current one, and the switch.
#include "game/views/languages_view.h"

#include "engine/core/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/localisation/localization.h"
#include "game/sound/sound_system.h"
#include "game/ui/event_listener.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame {

void LanguagesView::OnLoaded() {
    Localization* localization = Localization::Instance();
    engine::GameObject* content = GetGameObject().Find("Panel/Content");
    engine::GameObject* button = content ? content->Find("LanguageButton") : nullptr;
    if (!localization || !button) return;
    button->SetActive(false);
    const auto& infos = localization->Languages().infos;
    const engine::RectTransform* templateRect = button->GetComponent<engine::RectTransform>();
    const float step = templateRect ? templateRect->sizeDelta.y + 18 : 114;
    const float top = templateRect ? templateRect->anchoredPosition.y : 0;
    for (size_t i = 0; i < infos.size(); ++i) {
        const LanguageInfo& info = infos[i];
        engine::GameObject* copy = engine::Instantiate(*button, &content->GetTransform());
        copy->SetName(info.Name);
        const bool current = info.Name == localization->CurrentLanguage();
        if (auto* rect = copy->GetComponent<engine::RectTransform>())
            rect->anchoredPosition = {rect->anchoredPosition.x, top - step * static_cast<float>(i)};
        if (auto* image = copy->GetComponent<engine::UiImage>())
            image->sprite = !info.languageSprite.empty() && !current
                                ? info.languageSprite
                                : (current ? CURRENT_SPRITE : OTHER_SPRITE);
        if (engine::GameObject* label = copy->Find("Label"))
            if (auto* text = label->GetComponent<engine::Text>()) text->SetText(info.displayName);
        if (auto* press = copy->GetComponent<engine::Button>()) {
            std::string code = info.Name;
            press->onClick.AddListener([this, code] { OnLanguagePressed(code); });
        }
        copy->SetActive(true);
        if (current) startOffset = StartScrollOffset(i, infos.size());
    }
}

void LanguagesView::LateUpdate() {
    if (scrolled) return;
    auto* scroll = GetGameObject().GetComponentInChildren<engine::ScrollRect>();
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) {
        scrolled = true;
        return;
    }
    // Scroll once the content has its laid-out height.
    const float height = content->Size().y;
    if (contentHeight < 0) {
        contentHeight = height;
        return;
    }
    if (height == contentHeight) return;
    scroll->SetNormalizedPosition(startOffset, 1);
    scrolled = true;
}

void LanguagesView::OnLanguagePressed(const std::string& code) {
    Localization* localization = Localization::Instance();
    if (!localization || switching || code == localization->CurrentLanguage()) return;
    switching = true;
    localization->LoadLanguage(code, false, [] {
        if (EventListener* hub = EventListener::Instance()) hub->DispatchLanguageChanged();
        if (UIManager* ui = UIManager::Instance()) ui->PopView(UILayer::OVERLAY);
    });
}

}  // namespace OstrilonGame
