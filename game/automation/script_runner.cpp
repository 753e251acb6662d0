// ScriptRunner: timed steps through the scripted input, the view buttons and the state dumps.
#include "game/automation/script_runner.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/motion_sensors.h"
#include "engine/input/scripted_input.h"
#include "engine/net/http_client.h"
#include "engine/ui/event_system.h"
#include "game/automation/state_dump.h"
#include "game/automation/widget_walk.h"
#include "game/core/game_system.h"
#include "game/levels/trick/trick_level.h"
#include "game/play/game.h"
#include "game/play/hud_view.h"
#include "game/services/channel_events.h"
#include "game/ui/ui_manager.h"

namespace OstrilonGame::Automation {

namespace {
constexpr const char* TAG = "Script";

engine::InputPoint ToInput(engine::Vector2 p, PointSpace space) {
    switch (space) {
        case PointSpace::SCREEN:
            return engine::InputPoint::AtScreen(p);
        case PointSpace::VIEWPORT:
            return engine::InputPoint::AtViewport(p);
        case PointSpace::WORLD:
            break;
    }
    return engine::InputPoint::AtWorld(engine::Vector3(p.x, p.y, 0));
}
bool RequestInFlight() {
    engine::Engine* running = engine::Engine::Current();
    engine::HttpClient* http = running ? running->FindModule<engine::HttpClient>() : nullptr;
    return http && http->ActiveCount() > 0;
}

// What a waitFor may still spend, in the run's seconds; frames with a request in flight are free.
struct WaitBudget {
    double left;
    double last;
    bool Spent() {
        const double now = engine::Time::RealtimeSinceStartupD();
        if (!RequestInFlight()) left -= now - last;
        last = now;
        return left <= 0;
    }
};
}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptStep> s, std::optional<std::filesystem::path> dumpFile)
    : steps(std::move(s)) {
    if (dumpFile) dump.emplace(*dumpFile);
}

void ScriptRunner::Start() {
    if (auto* scheduler = engine::Scheduler::Current()) scheduler->Start(Run());
}

bool ScriptRunner::Holds(const WaitCondition& c) {
    if (c.state) {
        Game* game = Game::Instance();
        if (!game || *c.state != Game::StateName(game->state)) return false;
    }
    if (c.view) {
        UIManager* ui = UIManager::Instance();
        auto layer = LayerFromName(c.layer);
        if (!ui || !layer) return false;
        bool open = false;
        for (UIView* v : ui->Stack(*layer))
            open = open || v->ViewPath() == *c.view;
        if (!open) return false;
    }
    if (c.emptyLayer) {
        UIManager* ui = UIManager::Instance();
        auto layer = LayerFromName(*c.emptyLayer);
        if (!ui || !layer || !ui->IsLayerEmpty(*layer) || !ui->IsReady()) return false;
    }
    if (c.scene && !engine::SceneManager::GetSceneByName(*c.scene)) return false;
    if (c.networkIdle && RequestInFlight()) return false;
    return !c.HasLevel() || LevelHolds(c);
}

bool ScriptRunner::LevelHolds(const WaitCondition& c) {
    Game* game = Game::Instance();
    Base::Level* level = game ? game->CurrentLevel() : nullptr;
    if (!level) return false;
    auto* trick = dynamic_cast<TrickyTest::Level*>(level);
    auto* hud = dynamic_cast<HUDView*>(game->Hud());
    if (c.levelName && *c.levelName != GameSystem::Instance().GetLevelName()) return false;
    if (c.failCount && (trick ? trick->FailCount() : 0) != *c.failCount) return false;
    if (c.hintActive && (hud && hud->AreButtonsShown()) != *c.hintActive) return false;
    bool won = (trick && trick->HasWon()) || WonResult(*game);
    return !c.won || won == *c.won;
}

void ScriptRunner::Fail(const std::string& why) {
    engine::Log::Error(TAG, why);
    if (dump) dump->Add("failed");
    finished = true;
    if (auto* running = engine::Engine::Current()) running->Quit(EXIT_STEP_FAILED);
}

engine::Task ScriptRunner::Run() {
    for (size_t i = 0; i < steps.size(); ++i) {
        engine::Log::Info(TAG, "step " + std::to_string(i + 1) + ": " + StepName(steps[i].kind));
        bool failed = false;
        co_await RunStep(steps[i], failed);
        if (failed || finished) co_return;
    }
    finished = true;
    if (auto* running = engine::Engine::Current()) running->Quit(0);
}

void ScriptRunner::QueuePointer(engine::ScriptedInput& input, const ScriptStep& step) {
    if (step.kind == StepKind::TAP) {
        input.Tap(ToInput(step.points[0], step.space));
    } else if (step.kind == StepKind::HOLD) {
        input.Hold(ToInput(step.points[0], step.space), static_cast<float>(step.seconds));
    } else if (step.kind == StepKind::PINCH) {
        input.Pinch(ToInput(step.points[0], step.space), step.fromDistance, step.toDistance,
                    static_cast<float>(step.seconds));
    } else {
        std::vector<engine::InputPoint> path;
        for (auto p : step.points)
            path.push_back(ToInput(p, step.space));
        input.Drag(std::move(path), static_cast<float>(step.seconds));
    }
}

engine::Task ScriptRunner::RunStep(const ScriptStep& step, bool& failed) {
    engine::ScriptedInput* input = engine::Input::Script();
    switch (step.kind) {
        case StepKind::WAIT:
            co_await engine::WaitRealSeconds(step.seconds);
            break;
        case StepKind::WAIT_FOR: {
            // The time-out counts the run's time only while no HTTP request is in flight: a headless run
            // advances 1/60 s per frame as fast as it can, so a reply that takes real milliseconds would
            // otherwise cost seconds of the budget. Requests end on their own time-outs.
            WaitBudget budget{step.seconds, engine::Time::RealtimeSinceStartupD()};
            WaitCondition c = step.condition;
            // Named, not a temporary: GCC 12 destroys lambda temporaries of a co_await expression twice.
            const WaitCondition* condition = &c;
            WaitBudget* left = &budget;
            engine::WaitUntil met([condition, left] { return Holds(*condition) || left->Spent(); });
            co_await met;
            if (!Holds(c)) {
                failed = true;
                Fail("waitFor timed out after " + std::to_string(step.seconds) + " s: " + c.Describe());
            }
            break;
        }
        case StepKind::TAP:
        case StepKind::HOLD:
        case StepKind::DRAG:
        case StepKind::PINCH:
            if (!input) {
                failed = true;
                Fail("no input module for " + std::string(StepName(step.kind)));
                break;
            }
            if (step.kind == StepKind::TAP && step.points.empty()) {
                engine::GameObject* target = engine::SceneManager::FindInLoadedScenes(step.text);
                if (!target || !target->ActiveInHierarchy()) {
                    failed = true;
                    Fail("tap: no active object at \"" + step.text + "\"");
                    break;
                }
                input->Tap(engine::InputPoint::AtWorld(target->GetTransform().Position()));
            } else {
                QueuePointer(*input, step);
            }
            co_await engine::WaitUntil([input] { return !input->Busy(); });
            co_await engine::NextFrame();
            break;
        case StepKind::TILT:
            // The phone leans (or turns over) for the step's duration and is then held upright again.
            if (step.upsideDown)
                engine::MotionSensors::TurnOver(true);
            else
                engine::MotionSensors::Tilt(step.points[0]);
            co_await engine::WaitRealSeconds(step.seconds);
            engine::MotionSensors::TurnOver(false);
            engine::MotionSensors::Tilt({0, 0});
            co_await engine::NextFrame();
            break;
        case StepKind::SHAKE:
            engine::MotionSensors::Shake(static_cast<float>(step.seconds));
            co_await engine::WaitRealSeconds(step.seconds);
            co_await engine::NextFrame();
            break;
        case StepKind::PRESS: {
            engine::GameObject* target = FindPressable(step.text);
            if (!target || !PressObject(*target)) {
                failed = true;
                Fail("press: no active button at \"" + step.text + "\"");
                break;
            }
            co_await engine::NextFrame();
            break;
        }
        case StepKind::OPEN_EDITOR:
            if (!OpenEditorHook() || !OpenEditorHook()(step.text, step.playMode)) {
                failed = true;
                Fail("openEditor: the editor cannot open \"" + step.text + "\"");
                break;
            }
            co_await engine::NextFrame();
            break;
        case StepKind::TYPE: {
            // As the keyboard types: into the focused input field, then Return when asked.
            engine::EventSystem* events = engine::EventSystem::Current();
            if (!events || !events->Selected()) {
                failed = true;
                Fail("type: no input field has the focus");
                break;
            }
            events->ProcessText(step.text);
            if (step.submit) events->ProcessKey(engine::UiKey::RETURN);
            co_await engine::NextFrame();
            break;
        }
        case StepKind::KEY:
            if (step.text != "Escape") {
                co_await RunNavigationStep(step, failed);
                break;
            }
            // What the window does with the key: Escape raises the back button's channel.
            Corvane::BoolEvent::Get("BackButton").Raise(true);
            co_await engine::NextFrame();
            break;
        case StepKind::PAD:
        case StepKind::STICK:
            co_await RunNavigationStep(step, failed);
            break;
        case StepKind::BACKGROUND: {
            auto& pause = Corvane::BoolEvent::Get("ApplicationPause");
            // Going to the background drops the fingers on the screen, as the window does.
            engine::Input::CancelAll();
            pause.Raise(true);
            co_await engine::WaitRealSeconds(step.seconds);
            pause.Raise(false);
            break;
        }
        case StepKind::DUMP:
            if (dump)
                dump->Add(step.text);
            else
                engine::Log::Warning(TAG, "dump \"" + step.text + "\" asked for without --dump");
            break;
        case StepKind::QUIT:
            finished = true;
            if (auto* running = engine::Engine::Current()) running->Quit(0);
            break;
    }
}

}  // namespace OstrilonGame::Automation
