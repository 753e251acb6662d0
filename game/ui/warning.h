// Warning: the toast that shows a short notice over every view.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/ui/text.h"

namespace OstrilonGame {

/// One instance while its scene is loaded (Instance() is null otherwise). TriggerText puts the text on
/// the label (the first Text below the toast unless `label` is set) and fires the animator trigger
/// "active", whose clip slides the toast in and out; without an animator the toast shows for
/// `showSeconds` of real time. Main thread only.
class Warning : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("label", &Warning::label).Field("showSeconds", &Warning::showSeconds);
        b.Method("TriggerText", &Warning::TriggerText);
    }
    static Warning* Instance() { return instance; }

    void TriggerText(std::string text);
    const std::string& LastText() const { return lastText; }

    engine::Handle<engine::Text> label;
    float showSeconds = 2.0f;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task ShowFor(float seconds);
    static inline Warning* instance = nullptr;
    std::string lastText;
    engine::TaskHandle showing;
};

}  // namespace OstrilonGame
