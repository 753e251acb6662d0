// The trick-puzzle level and its tap items without the play controller: the quick-tap rule, shakes,
// counting, marks, the delayed win, the calendar's year run and the explosion pool.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/text_label.h"
#include "game/levels/trick/calendar_item.h"
#include "game/levels/trick/shaking_item.h"
#include "game/levels/trick/trick_level.h"
#include "game/sound/sound_system.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

using namespace TrickyTest;

class TrickItemsTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        engine::RegisterAnimComponents();
        engine::SceneManager::CreateScene("riddle");
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        host.finished = [this](bool won) { wins += won; };
        level->Init(&host);
    }
    template <typename T>
    T* Add(const std::string& name, engine::Vector3 position = {}) {
        auto* object = engine::GameObject::Create(name, &level->GetTransform());
        object->GetTransform().SetLocalPosition(position);
        return object->AddComponent<T>();
    }
    void Begin() { level->BeginLevel(false); }
    /// Advances the level by `seconds` in steps of 1/60 s.
    void Tick(float seconds) {
        int steps = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < steps; ++i)
            level->UpdateLevel(1.0f / 60);
    }
    /// A press on the item, held for `hold` seconds of level time, released over it.
    void Tap(ShakingItem* item, float hold = 1.0f / 60) {
        engine::TouchInfo info;
        info.hit = true;
        info.point = item->GetTransform().Position() + engine::Vector3(0.1f, 0.1f, 0);
        item->OnTouchDown(info);
        Tick(hold);
        item->OnTouchUp(info);
        item->OnTap(info);
    }
    Level* level = nullptr;
    int wins = 0;
    gametest::RecordingHost host;
};

TEST_F(TrickItemsTest, OnlyQuickTapsCountExceptOnFailAndWinItems) {
    struct Case {
        const char* kind;
        float hold;
        bool shakes;
    };
    const Case cases[] = {
        {"shaking", 0.1f, true}, {"shaking", 0.15f, false},  {"correct", 0.15f, false},
        {"count", 0.15f, false}, {"calendar", 0.15f, false}, {"fail", 0.5f, true},
        {"win", 0.5f, true},
    };
    for (const Case& c : cases) {
        ShakingItem* item = nullptr;
        std::string kind = c.kind;
        if (kind == "shaking") item = Add<ShakingItem>(kind);
        if (kind == "correct") item = Add<CorrectItem>(kind);
        if (kind == "count") item = Add<ShakeCountItem>(kind);
        if (kind == "calendar") item = Add<CalendarItem>(kind);
        if (kind == "fail") item = Add<FailItem>(kind);
        if (kind == "win") item = Add<WinItem>(kind);
        level->AddItem(item);
        Begin();
        Tap(item, c.hold);
        EXPECT_EQ(item->IsShaking(), c.shakes) << c.kind << " held " << c.hold;
    }
}

TEST_F(TrickItemsTest, ShakeCountItemNeedsThreeWholeShakes) {
    auto* item = Add<ShakeCountItem>("Bubble", {1, 2, 0});
    int finished = 0;
    item->finishActionEvent.AddListener([&] { ++finished; });
    Begin();
    Tap(item);
    EXPECT_TRUE(item->IsShaking());
    Tap(item);  // during the shake: ignored
    Tick(0.25f);
    EXPECT_FALSE(item->IsShaking());
    EXPECT_EQ(item->GetTransform().LocalPosition(), engine::Vector3(1, 2, 0));  // back at rest
    EXPECT_EQ(item->shakeCount, 2);
    Tap(item);
    Tick(0.3f);
    EXPECT_EQ(finished, 0);
    Tap(item);
    Tick(0.3f);
    EXPECT_EQ(item->shakeCount, 0);
    EXPECT_EQ(finished, 1);
    Tap(item);
    Tick(0.3f);
    EXPECT_EQ(finished, 2);  // again at every later end
}

TEST_F(TrickItemsTest, WrongTapsAreCountedAndMarkedWhileTouchesAreOn) {
    auto* cross = engine::GameObject::Create("Cross")->AddComponent<engine::Animator>();
    level->xAnimator = cross;
    auto* wrong = Add<FailItem>("Wrong", {2, 0, 0});
    Begin();
    Tap(wrong);
    EXPECT_EQ(level->FailCount(), 1);
    EXPECT_EQ(cross->GetTransform().Position(), engine::Vector3(2.1f, 0.1f, 0));
    Tick(0.3f);
    level->DisableTouches();
    Tap(wrong);
    EXPECT_EQ(level->FailCount(), 1);
    level->EnableTouches();
    Tap(wrong);
    EXPECT_EQ(level->FailCount(), 2);
    EXPECT_EQ(wins, 0);
}

TEST_F(TrickItemsTest, TheWinComesOneSecondAfterTheAnswerAndLaterTapsAreIgnored) {
    auto* answer = Add<WinItem>("Answer");
    auto* wrong = Add<FailItem>("Wrong", {2, 0, 0});
    Begin();
    Tap(answer);
    EXPECT_TRUE(level->HasWon());
    EXPECT_FALSE(level->EnableTouch());
    Tick(0.3f);
    Tap(wrong);
    EXPECT_EQ(level->FailCount(), 0);
    EXPECT_FALSE(wrong->IsShaking());
    Tick(0.6f);
    EXPECT_EQ(wins, 0);
    Tick(0.1f);
    EXPECT_EQ(wins, 1);
    Tick(2.0f);
    EXPECT_EQ(wins, 1);
    level->TriggerWin();  // ignored once won
    Tick(2.0f);
    EXPECT_EQ(wins, 1);
}

TEST_F(TrickItemsTest, TheHintTimerRunsOnlyUnderAHostAndAsksItOnce) {
    Begin();
    Tick(3.0f);
    EXPECT_EQ(host.hints, std::vector<Base::LevelHost::Hint>{Base::LevelHost::Hint::ON});
    level->Init(nullptr);
    Begin();
    Tick(3.0f);
    EXPECT_EQ(level->HintTicker(), 0.0f);
}

TEST_F(TrickItemsTest, CalendarRunsTheYearsForOneAndAHalfSecondsThenWinsHalfASecondLater) {
    auto* calendar = Add<CalendarItem>("Calendar");
    auto* label =
        engine::GameObject::Create("Year", &calendar->GetTransform())->AddComponent<engine::TextLabel>();
    calendar->year = label;
    engine::Handle<CalendarItem> handle(calendar);
    Begin();
    for (int i = 0; i < 2; ++i) {
        Tap(calendar);
        Tick(0.3f);
    }
    Tap(calendar);
    int steps = 0;
    auto stepUntil = [&](auto done) {
        steps = 0;
        while (!done() && steps < 600) {
            level->UpdateLevel(1.0f / 60);
            ++steps;
        }
    };
    stepUntil([&] { return calendar->IsRunning(); });
    EXPECT_FALSE(level->EnableTouch());  // the last page is torn
    EXPECT_EQ(label->text, "2081");
    stepUntil([&] { return label->text == "2021"; });
    EXPECT_NEAR(steps, 90, 1);  // 60 years at 40 a second
    EXPECT_FALSE(level->HasWon());
    stepUntil([&] { return level->HasWon(); });
    EXPECT_NEAR(steps, 30, 1);
    Tick(1.1f);
    EXPECT_EQ(wins, 1);
    Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);  // removed itself
}

TEST_F(TrickItemsTest, ExplosionsComeFromAPoolAndGoBackWhenTheyDieOut) {
    WriteAsset("FX/Explosion2D.json", R"({"name": "Explosion2D", "components": [
        {"type": "ParticleSystem", "duration": 0.2, "lifetime": 0.2, "playOnAwake": false},
        {"type": "Base.ParticleSystemLifeCheck"}]})");
    Begin();
    level->SpawnExplosionAt({1, 1, 0});
    ASSERT_NE(level->ExplosionPool(), nullptr);
    EXPECT_EQ(level->ExplosionPool()->ActiveCount(), 1u);
    EXPECT_EQ(level->GetTransform().ChildCount(), 1u);  // the one made in advance
    auto fx = level->GetGameObject().GetTransform().GetChild(0);
    EXPECT_TRUE(fx->GetGameObject().ActiveSelf());
    EXPECT_EQ(fx->Position(), engine::Vector3(1, 1, 0));
    ASSERT_TRUE(RunUntil([&] { return level->ExplosionPool()->InactiveCount() == 1; }, 120));
    EXPECT_FALSE(fx->GetGameObject().ActiveSelf());
    level->SpawnExplosionAt({0, 0, 0});
    EXPECT_EQ(level->GetTransform().ChildCount(), 1u);  // reused, not made again
}

TEST_F(TrickItemsTest, AMissingExplosionResourceLeavesNoPool) {
    Begin();
    level->SpawnExplosionAt({1, 1, 0});
    EXPECT_EQ(level->ExplosionPool(), nullptr);
    EXPECT_EQ(level->GetTransform().ChildCount(), 0u);
}

TEST_F(TrickItemsTest, ASolvedRiddleChimesAtOnceBeforeItsWinIsReported) {
    engine->AddOwnedModule(std::make_unique<engine::AudioSystem>(true));
    engine::GameObject::CreateIn(*engine::SceneManager::CreateScene("sound"), "SoundSystem")
        ->AddComponent<OstrilonGame::SoundSystem>();
    auto* answer = Add<WinItem>("Answer");
    Begin();
    auto* sound = OstrilonGame::SoundSystem::Instance();
    ASSERT_TRUE(sound);
    const size_t before = sound->Recent().size();
    Tap(answer);
    EXPECT_EQ(wins, 0);
    ASSERT_GT(sound->Recent().size(), before);
    EXPECT_EQ(sound->Recent().back().id, OstrilonGame::SoundIDs::SFX_SUCCESS);
}

}  // namespace
