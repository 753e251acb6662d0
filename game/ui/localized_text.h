// LocalizedText: puts the translation of a text key on the Text label of its object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"

namespace OstrilonGame {

/// Fills the label on the first frame and again whenever the language changes (through EventListener).
/// Main thread only.
class LocalizedText : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("textID", &LocalizedText::textID);
        b.Method("Refresh", &LocalizedText::Refresh);
    }

    void Refresh();

    std::string textID;

    void Start() override;
    void OnDestroy() override;

private:
    uint64_t subscription = 0;
    bool subscribed = false;
};

}  // namespace OstrilonGame
