// EventListener: the event hub of the scene "game" (reset buttons, language changes).
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace OstrilonGame {

/// One instance in the scene "game"; Instance() is null outside it. Main thread only.
class EventListener : public engine::Component {
public:
    static EventListener* Instance() { return instance; }

    engine::Event<> ResetButtonEvents;
    engine::Event<> LanguageChangedEvents;
    void DispatchResetButton() { ResetButtonEvents.Invoke(); }
    void DispatchLanguageChanged() { LanguageChangedEvents.Invoke(); }

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline EventListener* instance = nullptr;
};

}  // namespace OstrilonGame
