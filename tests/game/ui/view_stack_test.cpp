// The view stack's edge cases: covering and uncovering by full-screen views, commands issued together,
// animator-driven show and hide, the template cache, and the shared pieces (pool, dialog, toast).
#include <gtest/gtest.h>

#include "engine/core/random.h"

#include <filesystem>

#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/render/text_label.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_registration.h"
#include "game/ui/object_pool.h"
#include "game/ui/ui_manager.h"
#include "game/ui/warning.h"
#include "game/views/dialog.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::UILayer;
using OstrilonGame::UIView;

/// Records the hooks the manager calls, in order, into one shared journal.
class JournalView : public UIView {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<UIView>();
    }
    static inline std::vector<std::string> journal;
    void Note(const char* what) { journal.push_back(GetGameObject().Name() + "." + what); }
    void OnLoaded() override { Note("loaded"); }
    void OnShown() override { Note("shown"); }
    void OnActivated() override { Note("activated"); }
    void OnDeactivated() override { Note("deactivated"); }
    void OnUnloaded() override { Note("unloaded"); }
    void PlayShowAnimation() override {
        Note("show");
        UIView::PlayShowAnimation();
    }
    void PlayHideAnimation() override {
        Note("hide");
        UIView::PlayHideAnimation();
    }
};

// Show and hide clips of 0.2 s that end with the view's end events.
constexpr const char* POP_CONTROLLER = R"({
  "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"}],
  "layers": [{"defaultState": "Idle", "states": [
      {"name": "Idle"},
      {"name": "Show", "clip": {"length": 0.2, "events": [{"time": 0.2, "method": "OstrilonGame.UIView.OnEndPlayingAnimShow"}]}},
      {"name": "Hide", "clip": {"length": 0.2, "events": [{"time": 0.2, "method": "OstrilonGame.UIView.OnEndPlayingAnimHide"}]}}],
    "transitions": [
      {"from": "any", "to": "Show", "conditions": [{"parameter": "Show"}]},
      {"from": "any", "to": "Hide", "conditions": [{"parameter": "Hide"}]}]}]})";

std::string ViewJson(const std::string& name, bool fullscreen, bool showDefault, bool animated) {
    std::string components = R"({"type": "Test.JournalView", "isFullscreen": )" +
                             std::string(fullscreen ? "true" : "false") + R"(, "showDefault": )" +
                             (showDefault ? "true" : "false") + "}";
    if (animated) components = R"({"type": "Animator", "controller": "UI/Anim/Pop"}, )" + components;
    return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
}

class ViewStackTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        engine::ComponentRegistry::Register<JournalView>("Test.JournalView");
        JournalView::journal.clear();
        WriteAsset("UI/Anim/Pop.json", POP_CONTROLLER);
        WriteAsset("UI/Views/A.json", ViewJson("A", true, true, false));
        WriteAsset("UI/Views/B.json", ViewJson("B", true, true, false));
        WriteAsset("UI/Views/C.json", ViewJson("C", true, true, false));
        WriteAsset("UI/Views/Small.json", ViewJson("Small", false, true, false));
        WriteAsset("UI/Views/Animated.json", ViewJson("Animated", true, false, true));
        WriteAsset("UI/Views/AnimatedFull.json", ViewJson("AnimatedFull", true, true, true));
        auto* scene = engine::SceneManager::CreateScene("game");
        ui = engine::GameObject::CreateIn(*scene, "UI")->AddComponent<OstrilonGame::UIManager>();
    }
    void Settle() {
        ASSERT_TRUE(RunUntil([&] { return ui->IsReady(); }, 600));
    }
    void Push(const std::string& name, UILayer layer = UILayer::FOREGROUND) {
        ui->PushView("UI/Views/" + name, layer);
    }
    /// The journal entries of one view, in order.
    static std::vector<std::string> Of(const std::string& view) {
        std::vector<std::string> out;
        for (const auto& e : JournalView::journal)
            if (e.rfind(view + ".", 0) == 0) out.push_back(e.substr(view.size() + 1));
        return out;
    }
    UIView* View(UILayer layer, size_t i) { return ui->Stack(layer).at(i); }
    OstrilonGame::UIManager* ui = nullptr;
};

TEST_F(ViewStackTest, TwoFullScreenPushesInOneFrameRunOneAfterTheOther) {
    std::vector<std::string> callbacks;
    ui->PushView("UI/Views/Animated", UILayer::FOREGROUND, [&](UIView*) { callbacks.push_back("A"); });
    ui->PushView("UI/Views/AnimatedFull", UILayer::FOREGROUND, [&](UIView*) { callbacks.push_back("B"); });
    EXPECT_TRUE(Of("AnimatedFull").empty());  // queued behind the first
    Frames(3);
    EXPECT_TRUE(Of("AnimatedFull").empty());  // the first is still animating in (0.2 s)
    EXPECT_TRUE(callbacks.empty());
    Settle();
    EXPECT_EQ(callbacks, (std::vector<std::string>{"A", "B"}));
    // The first view has no showDefault, so it played its hide animation when covered.
    EXPECT_EQ(Of("Animated"),
              (std::vector<std::string>{"loaded", "show", "shown", "activated", "deactivated", "hide"}));
    EXPECT_FALSE(View(UILayer::FOREGROUND, 0)->IsActive());
    EXPECT_FALSE(View(UILayer::FOREGROUND, 0)->IsInAnimation());

    // With showDefault the covered view is switched off directly: no hide animation.
    JournalView::journal.clear();
    Push("A", UILayer::OVERLAY);
    Push("B", UILayer::OVERLAY);
    Settle();
    EXPECT_EQ(Of("A"), (std::vector<std::string>{"loaded", "show", "shown", "activated", "deactivated"}));
    EXPECT_FALSE(View(UILayer::OVERLAY, 0)->GetGameObject().ActiveSelf());
}

TEST_F(ViewStackTest, PopThenPushInOneFrameDoesNotReactivateTheViewBelow) {
    Push("A");
    Push("B");
    Settle();
    JournalView::journal.clear();
    ui->PopView(UILayer::FOREGROUND);
    Push("C");
    Settle();
    // A is only told that C now sits above it: never re-activated, never shown in between.
    EXPECT_EQ(Of("A"), (std::vector<std::string>{"deactivated"}));
    EXPECT_FALSE(View(UILayer::FOREGROUND, 0)->GetGameObject().ActiveSelf());
    ASSERT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 2u);
    EXPECT_EQ(ui->GetTopMenuName(UILayer::FOREGROUND), "C");
    EXPECT_EQ(Of("B"), (std::vector<std::string>{"deactivated", "hide", "unloaded"}));

    // Alone, the same pop uncovers and re-activates the view below.
    JournalView::journal.clear();
    ui->PopView(UILayer::FOREGROUND);
    Settle();
    EXPECT_EQ(Of("A"), (std::vector<std::string>{"activated"}));
    EXPECT_TRUE(View(UILayer::FOREGROUND, 0)->IsActive());
    EXPECT_TRUE(View(UILayer::FOREGROUND, 0)->GetGameObject().ActiveSelf());
}

TEST_F(ViewStackTest, PoppingASmallViewOnlyReactivatesTheNewTop) {
    Push("Small");
    Push("Small");
    Push("Small");
    Settle();
    JournalView::journal.clear();
    ui->PopView(UILayer::FOREGROUND);
    Settle();
    // One view went (deactivated, hid, unloaded); the new top was activated; nothing else was touched.
    EXPECT_EQ(JournalView::journal, (std::vector<std::string>{"Small.activated", "Small.deactivated",
                                                              "Small.hide", "Small.unloaded"}));
    for (UIView* v : ui->Stack(UILayer::FOREGROUND))
        EXPECT_TRUE(v->IsActive());
}

TEST_F(ViewStackTest, TopViewQueriesAnswerNoneForAnEmptyLayerAndWaitTheirTurn) {
    bool answered = false;
    UIView* top = reinterpret_cast<UIView*>(1);
    ui->GetTopView(UILayer::OVERLAY, [&](UIView* v) {
        answered = true;
        top = v;
    });
    EXPECT_TRUE(answered);  // ready: answered at once
    EXPECT_EQ(top, nullptr);

    Push("Animated", UILayer::OVERLAY);
    std::string seen = "unanswered";
    ui->GetTopView(UILayer::OVERLAY, [&](UIView* v) { seen = v ? v->GetGameObject().Name() : "none"; });
    EXPECT_EQ(seen, "unanswered");
    Settle();
    EXPECT_EQ(seen, "Animated");
}

TEST_F(ViewStackTest, AnimatedViewsLastUntilTheirEndEvents) {
    Push("Animated");
    Frames(2);
    UIView* view =
        engine::SceneManager::FindInLoadedScenes("/UI/FOREGROUND/Animated")->GetComponent<UIView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsInAnimation());
    EXPECT_EQ(view->GetAnimator()->CurrentState(), "Show");
    EXPECT_TRUE(ui->IsInTransition());
    Settle();  // about 0.2 s at 60 frames per second
    EXPECT_FALSE(view->IsInAnimation());
    bool popped = false;
    ui->PopView(view, [&] { popped = true; });
    Frames(4);
    EXPECT_FALSE(popped);
    EXPECT_EQ(view->GetAnimator()->CurrentState(), "Hide");
    Settle();
    EXPECT_TRUE(popped);
    EXPECT_TRUE(ui->IsLayerEmpty(UILayer::FOREGROUND));
}

TEST_F(ViewStackTest, ATemplateIsLoadedOncePerRun) {
    Push("Small");
    Settle();
    EXPECT_EQ(ui->CachedTemplateCount(), 1u);
    // The file goes away and the resources forget it: the manager still has the template.
    std::filesystem::remove(root / "assets/UI/Views/Small.json");
    engine::Resources::ClearCache();
    Push("Small");
    Settle();
    EXPECT_EQ(ui->Stack(UILayer::FOREGROUND).size(), 2u);
    EXPECT_EQ(ui->CachedTemplateCount(), 1u);
}

TEST_F(ViewStackTest, FadeOutLeavesTheScreenCoveredAndFadeInUncovers) {
    EXPECT_FALSE(ui->NeedFadeIn());
    auto out = ui->StartTask(ui->FadeOut());
    Frames(4);
    EXPECT_GT(ui->OverlayAlpha(), 0);
    EXPECT_LT(ui->OverlayAlpha(), 1);
    ASSERT_TRUE(RunUntil([&] { return out.IsDone(); }, 30));
    EXPECT_EQ(ui->OverlayAlpha(), 1);
    EXPECT_TRUE(ui->NeedFadeIn());
    Frames(30);  // covered until someone fades in
    EXPECT_EQ(ui->OverlayAlpha(), 1);
    auto in = ui->StartTask(ui->FadeIn());
    ASSERT_TRUE(RunUntil([&] { return in.IsDone(); }, 30));
    EXPECT_EQ(ui->OverlayAlpha(), 0);
    EXPECT_FALSE(ui->NeedFadeIn());
}

TEST_F(ViewStackTest, ConfettiBurstsFromThePoolAndGoesBack) {
    OstrilonGame::UIConfetti* confetti = ui->Confetti();
    ASSERT_NE(confetti, nullptr);
    EXPECT_FALSE(confetti->IsPlaying());
    ui->TriggerConfetti();
    EXPECT_EQ(confetti->PieceCount(), static_cast<size_t>(confetti->count));
    Frames(30);
    EXPECT_TRUE(confetti->IsPlaying());
    Frames(static_cast<int>(confetti->lifetime * 60) + 2);
    EXPECT_FALSE(confetti->IsPlaying());
    // A second burst reuses the pieces: the pool made no new objects.
    size_t objects = confetti->GetTransform().ChildCount();
    ui->TriggerConfetti();
    EXPECT_EQ(confetti->GetTransform().ChildCount(), objects);
}

TEST_F(ViewStackTest, AShortBurstThrowsFewerPiecesAndLeavesTheSharedRandomNumbersAlone) {
    OstrilonGame::UIConfetti* confetti = ui->Confetti();
    ASSERT_NE(confetti, nullptr);
    engine::Random::SetDefaultSeed(7);
    engine::Random expected(7);
    ui->TriggerConfettiBurst();
    EXPECT_EQ(confetti->PieceCount(), static_cast<size_t>(OstrilonGame::UIManager::CONFETTI_BURST));
    EXPECT_LT(OstrilonGame::UIManager::CONFETTI_BURST, confetti->count);
    // Rewards and ads draw from the shared numbers: a celebration must not move them on.
    EXPECT_EQ(engine::Random::Default().Range(0, 1000000), expected.Range(0, 1000000));
}

class SharedPiecesTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
    }
};

TEST_F(SharedPiecesTest, APoolOfFiveServesASixthAndShrinksBackToFive) {
    auto* scene = engine::SceneManager::CreateScene("game");
    engine::GameObject* parent = engine::GameObject::CreateIn(*scene, "Pool");
    engine::GameObject* original = engine::GameObject::CreateIn(*scene, "Marker");
    OstrilonGame::ObjectPool pool(*original, 5, &parent->GetTransform());
    EXPECT_EQ(parent->GetTransform().ChildCount(), 5u);
    std::vector<engine::GameObject*> lent;
    for (int i = 0; i < 6; ++i) {
        lent.push_back(pool.Get());
        ASSERT_NE(lent.back(), nullptr);
        EXPECT_FALSE(lent.back()->ActiveSelf());  // the caller switches it on
        lent.back()->SetActive(true);
    }
    EXPECT_EQ(parent->GetTransform().ChildCount(), 6u);
    EXPECT_EQ(pool.ActiveCount(), 6u);
    pool.CleanUpObjects(true);
    Frames(1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 5u);
    EXPECT_EQ(pool.InactiveCount(), 5u);
    EXPECT_EQ(pool.ActiveCount(), 0u);

    // An object destroyed behind the pool's back is replaced on demand.
    engine::Destroy(pool.Get());
    Frames(1);
    pool.CleanUpObjects(false);
    EXPECT_EQ(pool.InactiveCount(), 4u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(pool.Get(), nullptr);
    pool.ClearAll();
    Frames(1);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
}

TEST_F(SharedPiecesTest, PoolGetOfAMissingComponentGivesTheObjectBack) {
    auto* scene = engine::SceneManager::CreateScene("game");
    engine::GameObject* original = engine::GameObject::CreateIn(*scene, "Plain");
    OstrilonGame::ObjectPool pool(*original, 2, nullptr);
    EXPECT_EQ(pool.Get<engine::TextLabel>(), nullptr);
    EXPECT_EQ(pool.ActiveCount(), 0u);
    EXPECT_EQ(pool.InactiveCount(), 2u);
}

TEST_F(SharedPiecesTest, DialogKeepsItsBubbleForAnIdWithoutTranslation) {
    WriteAsset("Anim/Bubble.json", R"({"parameters": [{"name": "show", "type": "bool"},
        {"name": "active", "type": "trigger"}], "layers": [{"states": [{"name": "Idle"}]}]})");
    auto* scene = engine::SceneManager::CreateScene("game");
    engine::GameObject* bubble = engine::GameObject::CreateIn(*scene, "Bubble");
    bubble->AddComponentByName("Animator");
    auto* animator = bubble->GetComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Load("Anim/Bubble"));
    engine::GameObject::Create("Text", &bubble->GetTransform())->AddComponent<engine::TextLabel>();
    auto* dialog = bubble->AddComponent<OstrilonGame::Dialog>();

    dialog->ShowNonLocalizeText("Hello!");
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_TRUE(animator->GetBool("show"));
    dialog->SetContentID("NO_SUCH_TEXT");  // the look-up gives the id back: no translation
    dialog->RefreshContent();
    EXPECT_TRUE(dialog->IsShowing());
    EXPECT_EQ(dialog->Content(), "Hello!");
    dialog->SetContentID("");
    dialog->RefreshContent();
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_FALSE(animator->GetBool("show"));
    EXPECT_EQ(dialog->Content(), "Hello!");
}

TEST_F(SharedPiecesTest, WarningPutsItsTextOnTheToastAndFiresItsTrigger) {
    WriteAsset("Anim/Toast.json", R"({"parameters": [{"name": "active", "type": "trigger"}],
        "layers": [{"states": [{"name": "Idle"}, {"name": "Pop", "clip": {"length": 1}}],
        "transitions": [{"from": "any", "to": "Pop", "conditions": [{"parameter": "active"}]}]}]})");
    auto* scene = engine::SceneManager::CreateScene("game");
    engine::GameObject* toast = engine::GameObject::CreateIn(*scene, "Warning");
    auto* animator = static_cast<engine::Animator*>(toast->AddComponentByName("Animator"));
    animator->SetController(engine::AnimatorController::Load("Anim/Toast"));
    engine::GameObject* label = engine::GameObject::Create("Label", &toast->GetTransform());
    label->AddComponentByName("RectTransform");
    auto* text = static_cast<engine::Text*>(label->AddComponentByName("Text"));
    toast->AddComponent<OstrilonGame::Warning>();
    ASSERT_NE(OstrilonGame::Warning::Instance(), nullptr);
    OstrilonGame::Warning::Instance()->TriggerText("Not enough hints");
    Frames(2);
    EXPECT_EQ(text->text, "Not enough hints");
    EXPECT_EQ(animator->CurrentState(), "Pop");
}

}  // namespace
