// TextRow: measuring the labels in their language's font and placing them in reading order.
#include "game/localisation/text_row.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/hit_area.h"
#include "engine/render/text_label.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "game/localisation/auto_load_font.h"
#include "game/localisation/auto_load_localization.h"
#include "game/localisation/localization.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

namespace {
/// The label's widest line in world units along the row, or a negative value when it cannot be measured.
float WorldWidth(const engine::TextLabel& label) {
    engine::Font* font =
        engine::FontLibrary::Get(label.font.empty() ? engine::FontLibrary::DEFAULT_FONT : label.font);
    if (!font || label.text.empty() || label.pixelsPerUnit <= 0) return -1;
    engine::TextSettings settings;
    settings.pixelSize = label.fontSize;
    const engine::TextLayout layout = engine::LayoutText(*font, label.text, settings);
    return layout.textSize.x / label.pixelsPerUnit * label.GetTransform().LossyScale().x;
}
}  // namespace

void TextRow::Start() {
    Refresh();  // when the row was enabled, its children may not have been made yet
    if (EventListener* hub = EventListener::Instance()) {
        subscription = hub->LanguageChangedEvents.Add([this] { Refresh(); });
        subscribed = true;
    }
}

void TextRow::OnDestroy() {
    if (!subscribed) return;
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents.Remove(subscription);
}

void TextRow::Refresh() {
    struct Item {
        engine::Transform* transform;
        float width;
    };
    // Before a language is loaded the labels may still show their keys: keep the authored places.
    const Localization* localization = Localization::Instance();
    if (!localization || !localization->IsInitialized()) return;
    std::vector<Item> items;
    float total = 0;
    engine::Transform& row = GetTransform();
    for (size_t i = 0; i < row.ChildCount(); ++i) {
        engine::Transform* child = row.GetChild(i);
        engine::GameObject& object = child->GetGameObject();
        if (!object.ActiveInHierarchy()) continue;
        auto* label = object.GetComponent<engine::TextLabel>();
        if (!label || label->alignment != engine::TextAlignment::CENTER) continue;
        // The children may refresh after this row; measure what they are about to show.
        if (auto* font = object.GetComponent<AutoLoadFont>()) font->Refresh();
        if (auto* text = object.GetComponent<AutoLoadLocalization>()) text->Refresh();
        const float width = WorldWidth(*label);
        if (width < 0) return;  // no font yet: the authored places stay
        items.push_back({child, width});
        total += width;
    }
    if (items.empty()) return;
    const std::string code = Localization::CurrentLanguageCode();
    // Chinese runs the words of a sentence together: the two labels then touch.
    const float gap = Localization::SeparatesWordsWithSpaces(code) ? spacing : 0.0f;
    total += gap * static_cast<float>(items.size() - 1);
    const bool rightToLeft = Localization::IsRightToLeftLanguage(code);
    float edge = rightToLeft ? total * 0.5f : -total * 0.5f;
    for (const Item& item : items) {
        const float centre = rightToLeft ? edge - item.width * 0.5f : edge + item.width * 0.5f;
        engine::Vector3 position = item.transform->LocalPosition();
        position.x = centre;
        item.transform->SetLocalPosition(position);
        edge += (rightToLeft ? -1.0f : 1.0f) * (item.width + gap);
        if (!fitHitAreas) continue;
        if (auto* hit = item.transform->GetGameObject().GetComponent<engine::HitArea>()) {
            const float scale = item.transform->LossyScale().x;
            if (scale > 0) hit->size.x = (item.width + gap) / scale;
        }
    }
}

}  // namespace OstrilonGame
