// RateView: the review prompt; closing it is all it does for now.
#pragma once

#include "game/ui/ui_view.h"

namespace OstrilonGame {

/// A logical view on FOREGROUND; its close button (OnClose) pops it.
class RateView : public UIView {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
    }
};

}  // namespace OstrilonGame
