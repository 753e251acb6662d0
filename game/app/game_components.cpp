// Registration of the game's components under the names data files use.
#include "game/app/game_components.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/input/hit_area.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_registration.h"
#include "game/automation/script_runner.h"
#include "game/automation/state_dump.h"
#include "game/community/level_loader.h"
#include "game/core/item_loader.h"
#include "game/core/new_version_checker.h"
#include "game/draw/draw_components.h"
#include "game/economy/daily_view.h"
#include "game/economy/flyer_manager.h"
#include "game/economy/hearts_hud.h"
#include "game/economy/out_of_hearts_view.h"
#include "game/economy/wallet_counters.h"
#include "game/editor/editor_components.h"
#include "game/editor/editor_hud.h"
#include "game/levels/bomb_number/bomb_components.h"
#include "game/levels/level.h"
#include "game/levels/level_components.h"
#include "game/levels/monkeys/monkeys_components.h"
#include "game/levels/multiple_choice/choice_components.h"
#include "game/levels/pieces/pieces_components.h"
#include "game/levels/result_icon.h"
#include "game/levels/shadow/shadow_components.h"
#include "game/levels/trick/trick_components.h"
#include "game/localisation/localization.h"
#include "game/localisation/scene_texts.h"
#include "game/play/game.h"
#include "game/play/game_boot.h"
#include "game/play/hud_view.h"
#include "game/services/game_application_host.h"
#include "game/social/fb_manager.h"
#include "game/social/messenger.h"
#include "game/sound/sound_system.h"
#include "game/sound/sound_trigger.h"
#include "game/ui/event_listener.h"
#include "game/ui/ui_confetti.h"
#include "game/ui/ui_manager.h"
#include "game/ui/view_button.h"
#include "game/ui/warning.h"
#include "game/views/back_navigation.h"
#include "game/views/confirm_view.h"
#include "game/views/dialog.h"
#include "game/views/home_view.h"
#include "game/views/house_ad_view.h"
#include "game/views/languages_view.h"
#include "game/views/localized_text.h"
#include "game/views/rate_view.h"
#include "game/views/setting_view.h"
#include "game/views/shop_view.h"
#include "game/views/splash_screen.h"

namespace OstrilonGame {

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    engine::RegisterInputComponents();
    engine::RegisterRenderComponents();
    // The view templates are made of widgets, animators and audio sources.
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    ComponentRegistry::Register<Corvane::GameApplicationHost>("Corvane.GameApplicationHost");
    ComponentRegistry::Register<UIView>("OstrilonGame.UIView");
    ComponentRegistry::Register<Corvane::HouseAdView>("Corvane.HouseAdView");
    Corvane::ConnectHouseAdViews();
    ComponentRegistry::Register<UIManager>("OstrilonGame.UIManager");
    ComponentRegistry::Register<EventListener>("OstrilonGame.EventListener");
    ComponentRegistry::Register<ViewButton>("OstrilonGame.ViewButton");
    ComponentRegistry::Register<SplashScreen>("OstrilonGame.SplashScreen");
    ComponentRegistry::Register<HomeView>("OstrilonGame.HomeView");
    ComponentRegistry::Register<HomeScene>("OstrilonGame.HomeScene");
    ComponentRegistry::Register<HomeCharacter>("OstrilonGame.HomeCharacter");
    ComponentRegistry::Register<ModeItem>("OstrilonGame.ModeItem");
    ComponentRegistry::Register<LevelView>("OstrilonGame.LevelView");
    ComponentRegistry::Register<CreativeScreen>("OstrilonGame.CreativeScreen");
    ComponentRegistry::Register<LevelInfoItem>("OstrilonGame.LevelInfoItem");
    ComponentRegistry::Register<CustomizeLevelItem>("OstrilonGame.CustomizeLevelItem");
    ComponentRegistry::Register<VoteScreen>("OstrilonGame.VoteScreen");
    ComponentRegistry::Register<LevelItemUI>("OstrilonGame.LevelItemUI");
    ComponentRegistry::Register<SideButton>("OstrilonGame.SideButton");
    ComponentRegistry::Register<CustomizeButton>("OstrilonGame.CustomizeButton");
    ComponentRegistry::Register<ShopItem>("OstrilonGame.ShopItem");
    ComponentRegistry::Register<ShopView>("OstrilonGame.ShopView");
    Automation::StateDump::AddSection("shop", [] { return ShopView::StateJson(); });
    Automation::StateDump::AddSection("home", [] { return HomeView::StateJson(); });
    ComponentRegistry::Register<RateView>("OstrilonGame.RateView");
    ComponentRegistry::Register<Localization>("OstrilonGame.Localization");
    ComponentRegistry::Register<SoundSystem>("OstrilonGame.SoundSystem");
    ComponentRegistry::Register<SoundTrigger>("OstrilonGame.SoundTrigger");
    ComponentRegistry::Register<Warning>("OstrilonGame.Warning");
    ComponentRegistry::Register<SettingView>("OstrilonGame.SettingView");
    ComponentRegistry::Register<HeartsHUD>("OstrilonGame.HeartsHUD");
    ComponentRegistry::Register<OutOfHeartsView>("OstrilonGame.OutOfHeartsView");
    ComponentRegistry::Register<FlyerManager>("OstrilonGame.FlyerManager");
    ComponentRegistry::Register<DailyView>("OstrilonGame.DailyView");
    ComponentRegistry::Register<HintHUD>("OstrilonGame.HintHUD");
    ComponentRegistry::Register<CashHUD>("OstrilonGame.CashHUD");
    ComponentRegistry::Register<MoreHintView>("OstrilonGame.MoreHintView");
    Automation::StateDump::AddSection("daily", [] { return DailyReward::StateJson(); });
    ComponentRegistry::Register<AutoFlyItem>("OstrilonGame.AutoFlyItem");
    Automation::StateDump::AddSection("hearts", [] { return HeartsHUD::StateJson(); });
    Automation::StateDump::AddSection("drafts", [] { return LevelLoader::StateJson(); });
    Automation::StateDump::AddSection("community", [] { return LevelLoader::CommunityStateJson(); });
    Automation::StateDump::AddSection("creative", [] { return CreativeScreen::StateJson(); });
    Automation::StateDump::AddSection("sceneTexts", [] { return SceneTextsJson(); });
    ComponentRegistry::Register<LanguagesView>("OstrilonGame.LanguagesView");
    ComponentRegistry::Register<Dialog>("OstrilonGame.Dialog");
    ComponentRegistry::Register<UIConfetti>("OstrilonGame.UIConfetti");
    ComponentRegistry::Register<LocalizedText>("OstrilonGame.LocalizedText");
    ComponentRegistry::Register<LevelLoader>("OstrilonGame.LevelLoader");
    ComponentRegistry::Register<FBManager>("OstrilonGame.FBManager");
    ComponentRegistry::Register<Messenger>("OstrilonGame.Messenger");
    ComponentRegistry::Register<OnlineData>("OstrilonGame.OnlineData");
    ComponentRegistry::Register<Game>("OstrilonGame.Game");
    ComponentRegistry::Register<GameBoot>("OstrilonGame.GameBoot");
    ComponentRegistry::Register<NewVersionChecker>("OstrilonGame.NewVersionChecker");
    ComponentRegistry::Register<ItemLoader>("OstrilonGame.ItemLoader");
    ComponentRegistry::Register<Base::Level>("Base.Level");
    ComponentRegistry::Register<BackNavigation>("OstrilonGame.BackNavigation");
    ComponentRegistry::Register<ConfirmView>("OstrilonGame.ConfirmView");
    Base::RegisterLevelComponents();
    ComponentRegistry::Register<HUDView>("OstrilonGame.HUDView");
    TrickyTest::RegisterTrickComponents();
    DrawPuzzle3DGame::RegisterDrawComponents();
    Shadow::RegisterShadowComponents();
    Pieces::RegisterPiecesComponents();
    TrickyTest::Monkeys::RegisterMonkeysComponents();
    Automation::StateDump::AddSection("shadow", Shadow::ShadowStateJson);
    Automation::StateDump::AddSection("pieces", Pieces::PiecesStateJson);
    Automation::StateDump::AddSection("monkeys", TrickyTest::Monkeys::MonkeysStateJson);
    MultipleChoice::RegisterChoiceComponents();
    Automation::StateDump::AddSection("choice", MultipleChoice::ChoiceStateJson);
    BombNumber::RegisterBombComponents();
    Automation::StateDump::AddSection("bombs", BombNumber::BombStateJson);
    Automation::StateDump::AddSection("draw", DrawPuzzle3DGame::DrawStateJson);
    DrawPuzzle3DGame::Editor::RegisterEditorComponents();
    Automation::StateDump::AddSection("editor", DrawPuzzle3DGame::Editor::EditorStateJson);
    Automation::ScriptRunner::OpenEditorHook() = [](const std::string& name, bool play) {
        using DrawPuzzle3DGame::Editor::HUD;
        if (!LevelLoader::Instance()) return false;
        return HUD::OpenEditor(name, play ? HUD::MODE::PLAY : HUD::MODE::EDIT);
    };
}

}  // namespace OstrilonGame
