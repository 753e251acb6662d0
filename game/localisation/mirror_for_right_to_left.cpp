// MirrorForRightToLeft: keeping the authored child rectangles and mirroring them for right-to-left text.
#include "game/localisation/mirror_for_right_to_left.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/localisation/localization.h"
#include "game/ui/event_listener.h"

namespace OstrilonGame {

// Records the children's authored rectangles once, then mirrors or restores them whenever the
// writing direction changes. Start refreshes and subscribes to the language event; later refreshes
// compute from the recorded values, so repeated switches do not drift.
void MirrorForRightToLeft::Start() {
    Refresh();
    if (EventListener* hub = EventListener::Instance()) {
        subscription = hub->LanguageChangedEvents.Add([this] { Refresh(); });
        subscribed = true;
    }
}

void MirrorForRightToLeft::OnDestroy() {
    // Without a subscription the stored id means nothing.
    if (!subscribed) return;
    if (EventListener* hub = EventListener::Instance()) hub->LanguageChangedEvents.Remove(subscription);
}

void MirrorForRightToLeft::Refresh() {
    engine::Transform& parent = GetTransform();
    // Taken before the first mirroring, so the values are the authored ones; children added later
    // are not included.
    if (authored.empty()) {
        for (size_t i = 0; i < parent.ChildCount(); ++i) {
            auto* rect = parent.GetChild(i)->GetGameObject().GetComponent<engine::RectTransform>();
            if (rect)
                authored.push_back({engine::Handle<engine::RectTransform>(rect), rect->anchorMin,
                                    rect->anchorMax, rect->pivot, rect->anchoredPosition});
        }
    }
    const bool rightToLeft = Localization::IsRightToLeftLanguage(Localization::CurrentLanguageCode());
    if (rightToLeft == mirrored) return;
    mirrored = rightToLeft;
    for (const Authored& a : authored) {
        engine::RectTransform* rect = a.rect.Get();
        // The handle gives null once the child is gone.
        if (!rect) continue;
        if (!rightToLeft) {
            rect->anchorMin = a.anchorMin;
            rect->anchorMax = a.anchorMax;
            rect->pivot = a.pivot;
            rect->anchoredPosition = a.anchoredPosition;
            continue;
        }
        // Minimum and maximum trade places to stay ordered: anchors 0 to 0.25 become 0.75 to 1,
        // pivot 0 becomes 1 and offset 20 becomes -20.
        rect->anchorMin = {1 - a.anchorMax.x, a.anchorMin.y};
        rect->anchorMax = {1 - a.anchorMin.x, a.anchorMax.y};
        rect->pivot = {1 - a.pivot.x, a.pivot.y};
        rect->anchoredPosition = {-a.anchoredPosition.x, a.anchoredPosition.y};
    }
}

}  // namespace OstrilonGame
