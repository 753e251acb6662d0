// HouseAdView: the timer and the close button of a house ad.
#include "game/views/house_ad_view.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "game/services/game_application.h"
#include "game/ui/ui_manager.h"

namespace Corvane {

void HouseAdView::OnShown() {
    StartTask(Count());
}

engine::Task HouseAdView::Count() {
    while (elapsed < duration) {
        if (engine::Text* text = countdown.Get())
            text->SetText(std::to_string(static_cast<int>(std::ceil(duration - elapsed))));
        co_await engine::NextFrame();
        elapsed += engine::Time::UnscaledDeltaTime();
    }
    if (engine::Text* text = countdown.Get()) text->SetText("");
}

void HouseAdView::Close() {
    if (finished || (!rewarded && !CanSkip())) return;
    finished = true;
    auto& ads = GameApplication::Instance().Ads();
    if (rewarded)
        ads.FinishRewarded(CanSkip());
    else
        ads.FinishInterstitial();
    OnClose();
}

void ConnectHouseAdViews() {
    HouseAds::OpenView() = [](const char* viewPath) {
        auto* manager = OstrilonGame::UIManager::Instance();
        if (!manager) return false;
        manager->PushView(viewPath, OstrilonGame::UILayer::OVERLAY);
        return true;
    };
}

}  // namespace Corvane
