// StateDump: reading the game, the wallet, the views, the scenes, the events and the log into JSON.
#include "game/automation/state_dump.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/platform/atomic_file.h"
#include "engine/ui/focus_navigator.h"
#include "game/automation/widget_walk.h"
#include "game/core/game_system.h"
#include "game/levels/trick/trick_level.h"
#include "game/localisation/localization.h"
#include "game/play/game.h"
#include "game/play/hud_view.h"
#include "game/services/game_application.h"
#include "game/services/tracking_manager.h"
#include "game/sound/sound_system.h"
#include "game/ui/text_size.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame::Automation {

namespace {

using Json = nlohmann::json;

std::vector<std::pair<std::string, std::function<std::string()>>>& Sections() {
    static std::vector<std::pair<std::string, std::function<std::string()>>> sections;
    return sections;
}

Json GameState() {
    GameSystem& system = GameSystem::Instance();
    Game* game = Game::Instance();
    const ModeData* mode = system.GetCurrentMode();
    return Json{{"state", game ? Game::StateName(game->state) : "NONE"},
                {"level", system.GetLevelName()},
                {"levelNumber", system.GetLevelNumber()},
                {"mode", mode ? Json(mode->name) : Json(nullptr)},
                {"modeIndex", system.CurrentMode()},
                {"isRefresh", game && game->IsLevelRefresh()}};
}

/// The running level: its name, wrong taps, whether the hint buttons are out and whether it is solved.
Json LevelState() {
    Game* game = Game::Instance();
    Base::Level* level = game ? game->CurrentLevel() : nullptr;
    if (!level) return nullptr;
    auto* trick = dynamic_cast<TrickyTest::Level*>(level);
    auto* hud = game ? dynamic_cast<HUDView*>(game->Hud()) : nullptr;
    return Json{{"name", GameSystem::Instance().GetLevelName()},
                {"failCount", trick ? trick->FailCount() : 0},
                {"hintActive", hud && hud->AreButtonsShown()},
                {"won", (trick && trick->HasWon()) || WonResult(*game)}};
}

Json Progress() {
    GameSystem& system = GameSystem::Instance();
    Json completed = Json::object(), unlocked = Json::array();
    for (int i = 0; i < system.ModesCount(); ++i) {
        completed[system.GetMode(i)->name] = system.GetCompletedLevelsInMode(i);
        if (system.IsModeUnlocked(i)) unlocked.push_back(system.GetMode(i)->name);
    }
    return Json{
        {"completed", completed}, {"unlocked", unlocked}, {"completedCount", system.CompletedCount()}};
}

Json Views() {
    Json views = Json::object();
    UIManager* ui = UIManager::Instance();
    for (int i = 0; i < static_cast<int>(UILayer::COUNT); ++i) {
        auto layer = static_cast<UILayer>(i);
        Json paths = Json::array();
        if (ui) {
            for (UIView* v : ui->OpenViews(layer))
                paths.push_back(v->ViewPath());
        }
        views[std::string(LayerName(layer))] = paths;
    }
    return views;
}

Json Widgets() {
    Json widgets = Json::array();
    for (const WidgetInfo& w : OpenWidgets()) {
        Json entry{{"path", w.path},
                   {"view", w.view},
                   {"kind", w.kind},
                   {"text", w.text},
                   {"interactable", w.interactable},
                   {"rect", {w.rect[0], w.rect[1], w.rect[2], w.rect[3]}}};
        if (const auto& r = w.textRect) entry["textRect"] = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
        widgets.push_back(std::move(entry));
    }
    return widgets;
}

Json Sounds() {
    Json sounds = Json::array();
    if (SoundSystem* sound = SoundSystem::Instance()) {
        for (const auto& s : sound->Recent())
            sounds.push_back(
                Json{{"id", SoundName(s.id)}, {"channel", SoundTypeName(s.channel)}, {"frame", s.frame}});
    }
    return sounds;
}

Json Events() {
    Json events = Json::array();
    for (const auto& e : Corvane::TrackingManager::Sent())
        events.push_back(Json{{"name", e.name}, {"value", e.value}, {"time", e.time}});
    return events;
}

/// The player's settings as the settings view shows them.
Json Settings() {
    const SoundSystem* sound = SoundSystem::Instance();
    return Json{{"sound", sound ? Json(sound->IsSFXEnable()) : Json(nullptr)},
                {"music", sound ? Json(sound->IsMusicEnable()) : Json(nullptr)},
                {"language", Localization::CurrentLanguageCode()},
                {"textSize", TextSize::Name(TextSize::Current())}};
}

/// Where keyboard and controller navigation stands: the focused object, the ring, the cursor.
Json Focus() {
    const engine::FocusNavigator* navigator = engine::FocusNavigator::Current();
    if (!navigator) return nullptr;
    const engine::GameObject* focused = navigator->Focused();
    const engine::Vector2 at = navigator->Cursor();
    return Json{{"focused", focused ? Json(ObjectPath(*focused)) : Json(nullptr)},
                {"ring", navigator->RingVisible()},
                {"cursor", navigator->CursorActive() ? Json{at.x, at.y} : Json(nullptr)},
                {"pressed", navigator->PressHeld()}};
}

}  // namespace

bool WonResult(const Game& game) {
    return game.hasWon && game.state == Game::State::RESULT;
}

std::string StateDump::Capture() {
    PlayerData& wallet = GameSystem::Instance().Player();
    Json scenes = Json::array();
    for (size_t i = 0; i < engine::SceneManager::SceneCount(); ++i)
        scenes.push_back(engine::SceneManager::GetSceneAt(i)->Name());
    Json dump{{"frame", engine::Time::FrameCount()},
              {"time", engine::Time::RealtimeSinceStartupD()},
              {"game", GameState()},
              {"level", LevelState()},
              {"wallet",
               {{"cash", wallet.TotalCash()},
                {"hints", wallet.TotalHint()},
                {"hearts", wallet.TotalHearts()},
                {"IQ", wallet.IQPoints()}}},
              {"progress", Progress()},
              {"views", Views()},
              {"ui", Widgets()},
              {"sounds", Sounds()},
              {"language", Localization::CurrentLanguageCode()},
              {"scenes", scenes},
              {"focus", Focus()},
              {"settings", Settings()},
              {"events", Events()},
              {"log", engine::Log::Recent(50)}};
    for (const auto& [name, capture] : Sections()) {
        std::string text = capture ? capture() : std::string();
        if (text.empty()) continue;
        Json section = Json::parse(text, nullptr, false);
        if (!section.is_discarded()) dump[name] = std::move(section);
    }
    return dump.dump(2, ' ', false, Json::error_handler_t::replace);
}

void StateDump::AddSection(const std::string& name, std::function<std::string()> capture) {
    for (auto& [existing, function] : Sections()) {
        if (existing == name) {
            function = std::move(capture);
            return;
        }
    }
    Sections().emplace_back(name, std::move(capture));
}

bool StateDump::Add(std::string_view label) {
    Json all = Json::parse(dumps, nullptr, false);
    if (!all.is_object()) all = Json::object();
    all[std::string(label)] = Json::parse(Capture());
    dumps = all.dump(2, ' ', false, Json::error_handler_t::replace);
    return engine::WriteFileAtomically(file, dumps + "\n");
}

}  // namespace OstrilonGame::Automation
