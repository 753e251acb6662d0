// Content-size fitter: sizes a widget to its preferred size (its layout group's or its text's).
#pragma once

#include "engine/core/component.h"

namespace engine {

enum class FitMode { UNCONSTRAINED, PREFERRED };

/// Sets its rect transform's size delta on the fitted axes to the object's preferred size, in the layout
/// pass before placement (innermost fitters first). Fitted axes should not be stretched by their anchors.
/// Main thread only.
class ContentSizeFitter : public Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        const std::vector<std::pair<std::string, FitMode>> modes = {{"unconstrained", FitMode::UNCONSTRAINED},
                                                                    {"preferred", FitMode::PREFERRED}};
        b.Enum("horizontalFit", &ContentSizeFitter::horizontalFit, modes)
            .Enum("verticalFit", &ContentSizeFitter::verticalFit, modes);
    }

    FitMode horizontalFit = FitMode::UNCONSTRAINED;
    FitMode verticalFit = FitMode::PREFERRED;

    void Fit();
};

}  // namespace engine
