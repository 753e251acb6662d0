// AutoLoadLocalization: puts the text of a key on a 3D text label (questions and signs in level scenes).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class TextLabel;
}

namespace OstrilonGame {

/// Fills UpdateText (its own label when unset) with the text of String_ID, upper-cased when isUpperCase,
/// on creation and whenever the language changes. Main thread only.
class AutoLoadLocalization : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("String_ID", &AutoLoadLocalization::String_ID)
            .Field("UpdateText", &AutoLoadLocalization::UpdateText)
            .Field("isUpperCase", &AutoLoadLocalization::isUpperCase);
        b.Method("Refresh", &AutoLoadLocalization::Refresh);
    }

    void Awake() override;
    void OnDestroy() override;
    void Refresh();

    std::string String_ID;
    engine::Handle<engine::TextLabel> UpdateText;
    bool isUpperCase = false;

private:
    uint64_t subscription = 0;
};

}  // namespace OstrilonGame
