// The pointing hand: fades, the walk along its points, the wait between showings, and paths of one or no
// points.
#include <gtest/gtest.h>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/hand_tutorial_path.h"
#include "tests/game/game_fixture.h"

namespace {

using Base::HandTutorialPath;
using State = HandTutorialPath::STATE;

class HandTutorialPathTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        engine::SceneManager::CreateScene("draw");
    }
    /// A hand whose path runs through `points` (local positions of the points root's children).
    HandTutorialPath* MakeHand(const std::vector<engine::Vector3>& pts) {
        auto* root = engine::GameObject::Create("Tutorial");
        auto* pointsRoot = engine::GameObject::Create("Points", &root->GetTransform());
        for (const auto& p : pts)
            engine::GameObject::Create("P", &pointsRoot->GetTransform())->GetTransform().SetLocalPosition(p);
        auto* hand = engine::GameObject::Create("Hand", &root->GetTransform());
        auto* sprite = hand->AddComponent<engine::SpriteRenderer>();
        // Built inactive so the references are in place before its creation hook, as a scene load does.
        auto* holder = engine::GameObject::Create("Path", &root->GetTransform());
        holder->SetActive(false);
        auto* path = holder->AddComponent<HandTutorialPath>();
        path->displayTransform = hand;
        path->handDisplay = sprite;
        path->pointsRoot = pointsRoot;
        holder->SetActive(true);
        return path;
    }
    static void Step(HandTutorialPath* path, float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i)
            path->Tick(1.0f / 60);
    }
};

TEST_F(HandTutorialPathTest, TheHandFadesInWalksThePathFadesOutAndComesBack) {
    HandTutorialPath* path = MakeHand({{0, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(path->State(), State::HIDE);
    EXPECT_FALSE(path->IsShown());
    path->TriggerTutorial();
    EXPECT_EQ(path->State(), State::FADE_IN);
    EXPECT_TRUE(path->IsShown());
    EXPECT_FLOAT_EQ(path->Alpha(), 0);
    EXPECT_FLOAT_EQ(path->Scale(), 2);
    Step(path, 0.25f);
    EXPECT_EQ(path->State(), State::PLAYING);
    EXPECT_FLOAT_EQ(path->Alpha(), 1);
    EXPECT_FLOAT_EQ(path->Scale(), 1);
    Step(path, 0.75f);
    EXPECT_GT(path->HandPosition().x, 1.0f);  // on its way to the second point
    EXPECT_LT(path->HandPosition().x, 2.0f);
    Step(path, 0.5f);
    EXPECT_EQ(path->State(), State::FADE_OUT);  // the path has ended
    EXPECT_EQ(path->HandPosition(), engine::Vector3(2, 0, 0));
    Step(path, 0.25f);
    EXPECT_EQ(path->State(), State::WAIT);
    Step(path, 0.5f);
    EXPECT_EQ(path->State(), State::FADE_IN);
    EXPECT_EQ(path->HandPosition(), engine::Vector3(0, 0, 0));
    path->Dismiss();
    EXPECT_FALSE(path->IsShown());
}

TEST_F(HandTutorialPathTest, OnePointFadesInAndOutThereAndNoPointsStaysHidden) {
    HandTutorialPath* one = MakeHand({{1, 1, 0}});
    one->TriggerTutorial();
    Step(one, 0.25f);
    EXPECT_EQ(one->State(), State::FADE_OUT);  // no segment to walk
    EXPECT_EQ(one->HandPosition(), engine::Vector3(1, 1, 0));
    Step(one, 0.25f);
    EXPECT_EQ(one->State(), State::WAIT);
    EXPECT_FLOAT_EQ(one->Alpha(), 0);
    Step(one, 0.6f);
    EXPECT_EQ(one->State(), State::FADE_IN);

    HandTutorialPath* none = MakeHand({});
    none->TriggerTutorial();
    Step(none, 2.0f);
    EXPECT_EQ(none->State(), State::FADE_IN);
    EXPECT_FALSE(none->IsShown());
}

}  // namespace
