// UIFeedbackType: the kinds of haptic feedback the game asks for.
#pragma once

namespace Corvane {

enum class UIFeedbackType {
    Selection = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
    Soft = 7,
};

}  // namespace Corvane
