// BackNavigation: the back key closes the top popup, else asks to leave the level or to quit.
#include "game/views/back_navigation.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "game/play/game.h"
#include "game/services/channel_events.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_view.h"
#include "game/views/confirm_view.h"

namespace OstrilonGame {
namespace {

constexpr const char* TAG = "Back";
constexpr std::string_view HUD_PATH = "UI/Views/HUD";
constexpr std::string_view HOME_PATH = "UI/Views/Home";

engine::Button* PressableButton(engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return nullptr;
    auto* button = object.GetComponent<engine::Button>();
    return button && button->Enabled() && button->IsInteractable() ? button : nullptr;
}

// The view's own way back: the last active close or back button in tree order, which is the one
// drawn on top (a panel opened inside a view comes after the view's own controls).
engine::Button* BackControl(engine::GameObject& object) {
    engine::Button* found = nullptr;
    const std::string_view name = object.Name();
    if (name == "CloseButton" || name == "BackButton") found = PressableButton(object);
    if (!object.ActiveInHierarchy()) return found;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::Button* below = BackControl(*object.Child(i))) found = below;
    }
    return found;
}

UIView* TopView(const UIManager& manager, UILayer layer) {
    auto stack = manager.Stack(layer);
    return stack.empty() ? nullptr : stack.back();
}

}  // namespace

void BackNavigation::Awake() {
    subscription = Corvane::BoolEvent::Get(CHANNEL).Subscribe([this](bool pressed) {
        if (pressed) OnBackPressed();
    });
    subscribed = true;
}

void BackNavigation::OnDestroy() {
    if (subscribed) Corvane::BoolEvent::Get(CHANNEL).Unsubscribe(subscription);
    subscribed = false;
}

void BackNavigation::OnBackPressed() {
    UIManager* manager = UIManager::Instance();
    // Views that are still opening or closing, and the splash, take no back press.
    if (!manager || !manager->IsReady() || !manager->IsLayerEmpty(UILayer::LOGO_LAYER)) return;
    if (UIView* popup = TopView(*manager, UILayer::OVERLAY)) {
        if (engine::Button* close = BackControl(popup->GetGameObject()))
            close->Click();
        else
            popup->OnClose();
        return;
    }
    UIView* top = TopView(*manager, UILayer::FOREGROUND);
    if (!top) return;
    if (engine::Button* back = BackControl(top->GetGameObject())) {
        back->Click();
        return;
    }
    if (top->OnBackKey()) return;
    if (top->ViewPath() == HUD_PATH) {
        Game* game = Game::Instance();
        if (game && game->state == Game::State::RUN) Ask(true, top);
        return;
    }
    if (top->ViewPath() == HOME_PATH) Ask(false, nullptr);
}

void BackNavigation::Ask(bool leaveLevel, UIView* hud) {
    if (!leaveLevel) {
        ConfirmView::AskNext(ConfirmView::Question::QUIT_GAME, [] {
            engine::Log::Info(TAG, "the player quit from the home screen");
            if (engine::Engine* running = engine::Engine::Current()) running->Quit(0);
        });
    } else {
        engine::Handle<UIView> hudHandle(hud);
        ConfirmView::AskNext(ConfirmView::Question::LEAVE_LEVEL, [hudHandle] {
            // Leaving is the HUD's home button: its own checks and the interstitial come with it.
            UIView* hudView = hudHandle.Get();
            engine::GameObject* home = hudView ? hudView->GetGameObject().Find("TopBar/HomeButton") : nullptr;
            if (engine::Button* button = home ? PressableButton(*home) : nullptr) button->Click();
        });
    }
    UIManager::Instance()->PushView(ConfirmView::VIEW_PATH, UILayer::OVERLAY);
}

}  // namespace OstrilonGame
