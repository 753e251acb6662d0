// Animator behaviour: triggers, clip events, scrubbing with Play at speed 0, layer weights, transitions.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "tests/engine/anim/anim_fixture.h"

namespace animtest {
namespace {

using engine::Vector3;

// Idle <-> Moved on the one trigger "Go": a trigger left set would bounce straight back.
constexpr const char* TOGGLE = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"}],
  "layers": [{"states": [
      {"name": "Idle", "clip": {"curves": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]}},
      {"name": "Moved", "clip": {"curves": [{"property": "position", "keys": [{"time": 0, "value": [3, 0]}]}]}},
      {"name": "Lit"}],
    "transitions": [
      {"from": "Idle", "to": "Moved", "conditions": [{"parameter": "Go"}]},
      {"from": "Moved", "to": "Idle", "conditions": [{"parameter": "Go"}]},
      {"from": "any", "to": "Lit", "conditions": [{"parameter": "On", "mode": "if"}]}]}]})";

TEST_F(AnimFixture, TriggerMovesOnceAndIsConsumed) {
    engine::Animator* a = MakeAnimated(TOGGLE);
    // The controller names no default state, so the first in the list plays; with no trigger set,
    // it stays there.
    Frames(2);
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetTrigger("Go");
    Frames(5);
    EXPECT_EQ(a->CurrentState(), "Moved");
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 3);

    // Set and withdrawn before a frame runs, so no transition gets to see the trigger.
    a->SetTrigger("Go");
    a->ResetTrigger("Go");
    Frames(3);
    EXPECT_EQ(a->CurrentState(), "Moved");
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(AnimFixture, AnyStateTransitionAndDisabledAnimatorKeepsParameters) {
    engine::Animator* a = MakeAnimated(TOGGLE);
    Frames(1);
    // While disabled, the animator stores the new value of "On" but takes no transition. The first
    // frame after enabling then acts on the stored value.
    a->SetEnabled(false);
    a->SetBool("On", true);
    Frames(3);
    EXPECT_TRUE(a->GetBool("On"));
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(a->CurrentState(), "Lit");
    Frames(3);  // no transition back into the state already playing
    EXPECT_EQ(a->CurrentState(), "Lit");
    EXPECT_FALSE(a->GetBool("Missing"));  // unknown names read as false and change nothing
}

// The events name their methods in two ways, with the component type in front and bare, and both
// reach the same counter. In "Once" they are listed out of time order, and the Hit event sits
// exactly on the clip's end, the place where a pass could easily miss it or fire it twice. No
// transition leads to "Loop", so only Play reaches it.
constexpr const char* EVENTS = R"({
  "layers": [{"states": [
      {"name": "Once", "clip": {"length": 0.5, "events": [{"time": 0.5, "method": "AnimTest.Counter.Hit"},
                                                         {"time": 0, "method": "Note", "argument": 7}]}},
      {"name": "Loop", "clip": {"length": 0.5, "loop": true,
                                "events": [{"time": 0.5, "method": "AnimTest.Counter.Hit"}]}}]}]})";

TEST_F(AnimFixture, ClipEndEventFiresOncePerPass) {
    engine::Animator* a = MakeAnimated(EVENTS);
    // By name, so the component carries its registered type and its methods can be called.
    auto* counter = static_cast<Counter*>(a->GetGameObject().AddComponentByName("AnimTest.Counter"));
    Frames(60);  // a second: the non-looping clip ends once
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(counter->last, 7);

    // The count is cleared after the switch, so it holds only hits from the frames that follow.
    a->Play("Loop");
    counter->hits = 0;
    // At 60 frames a second this is 1.05 s. The passes end at 0.5 s and 1 s; the three spare
    // frames absorb rounding, and the third end at 1.5 s is still far off.
    Frames(63);  // just over 1 s: two passes of 0.5 s
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(AnimFixture, PlayAtHalfWithSpeedZeroShowsTheHalfWayPose) {
    engine::Animator* a = MakeAnimated(R"({"layers": [{"states": [{"name": "Slide", "clip": {"curves": [
        {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [10, 0, 0]}]},
        {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]},
                                                    {"time": 2, "value": [3, 3, 3]}]},
        {"path": "Arm", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 1, "value": false}]}
    ]}}]}]})");
    // The curves with the path "Arm" drive this child, which is found by its name below the
    // animated object.
    engine::GameObject* arm = Make("Arm", &a->GetGameObject());
    a->SetSpeed(0);
    // The last argument is a fraction of the clip, not seconds: 0.5 of 2 s is 1 s. There x is 5
    // and the arm's scale is 1 + 2 * 0.5 = 2. Speed 0 keeps the time there through the frames that
    // follow.
    ASSERT_TRUE(a->Play("Slide", 0, 0.5f));
    Frames(4);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(arm->GetTransform().LocalScale().y, 2);
    EXPECT_FALSE(arm->ActiveSelf());  // a step key at 1 s applies from that time on
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 0.5f);

    // Scrubbing back to 0.5 s must also undo the step: the arm was switched off by its own curve
    // and has to come back on.
    a->Play("Slide", 0, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 2.5f);
    EXPECT_TRUE(arm->ActiveSelf());
    // An unknown state and a layer that does not exist are both refused with false.
    EXPECT_FALSE(a->Play("Nowhere"));
    EXPECT_FALSE(a->Play("Slide", 3));
}

// Both layers move the position, but only "Pulse" scales. That covers the two starting points of a
// blend: the value of the layer below, and the object's rest value where no lower layer has a
// curve.
constexpr const char* LAYERS = R"({"layers": [
    {"states": [{"name": "Base", "clip": {"curves": [
        {"property": "position", "keys": [{"time": 0, "value": [1, 0]}]}]}}]},
    {"name": "Pulse", "weight": 0, "states": [{"name": "Big", "clip": {"curves": [
        {"property": "scale", "keys": [{"time": 0, "value": [3, 3, 3]}]},
        {"property": "position", "keys": [{"time": 0, "value": [5, 0]}]}]}}]}]})";

TEST_F(AnimFixture, LayerWeightZeroHasNoEffectAndPartialWeightsHoldStill) {
    engine::Animator* a = MakeAnimated(LAYERS);
    Frames(3);
    EXPECT_EQ(a->GetTransform().LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 1);

    // Scale blends from the rest value, 1 + 0.5 * (3 - 1) = 2, and position from the base layer, 1
    // + 0.5 * (5 - 1) = 3. Blending from the previous frame's result instead would give a scale of
    // 2, 2.5, 2.75 and so on towards 3.
    a->SetLayerWeight(1, 0.5f);
    Frames(5);  // blends from the value below (or the rest value) each frame, so it does not creep
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 3);
    a->SetLayerWeight(1, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, 3);
}

// The exit time is a fraction of the clip: 1 means the end of A, at 0.5 s or about frame 30. The
// blend takes another 30 frames.
TEST_F(AnimFixture, ExitTimeTransitionBlendsOverItsDuration) {
    engine::Animator* a = MakeAnimated(R"({"layers": [{"states": [
        {"name": "A", "clip": {"length": 0.5, "curves": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]}},
        {"name": "B", "clip": {"curves": [{"property": "position", "keys": [{"time": 0, "value": [6, 0]}]}]}}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 1, "duration": 0.5}]}]})");
    Frames(20);
    EXPECT_EQ(a->CurrentState(), "A");
    EXPECT_FALSE(a->IsInTransition());
    // Frame 47 is about 17 frames into the blend, so x is near 6 * 17 / 30 = 3.4. The tolerance of
    // 0.5 allows for this and for a frame more or less at the start.
    Frames(12 + 15);  // past the exit time, then half of the 0.5 s blend
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_NEAR(a->GetTransform().LocalPosition().x, 3, 0.5f);
    Frames(30);
    EXPECT_EQ(a->CurrentState(), "B");
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 6);
}

TEST_F(AnimFixture, ControllerFromDataWithClipFiles) {
    WriteAsset("Anim/fade.json", R"({"curves": [{"property": "rotation", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90], "ease": "quadOut"}]}]})");
    // Here the clip is a reference to an asset, without the .json ending, instead of an object
    // written in place. The scene refers to the controller in the same way.
    WriteAsset("Anim/panel.json", R"({"layers": [{"states": [{"name": "Turn", "clip": "Anim/fade"}]}]})");
    WriteAsset("scenes/anim.json", R"({"objects": [{"name": "Panel",
        "components": [{"type": "Animator", "controller": "Anim/panel", "speed": 0}]}]})");
    engine::SceneManager::LoadSceneAsync("anim");
    // The scene loads asynchronously, so frames must run before its objects can be found.
    Frames(2);
    engine::GameObject* panel = engine::SceneManager::FindInLoadedScenes("/Panel");
    ASSERT_TRUE(panel);
    auto* a = panel->GetComponent<engine::Animator>();
    ASSERT_TRUE(a && a->Controller());
    // Speed 0 comes from the scene data this time. Play puts the clip at its end, 1 s, where the
    // last key gives 90 degrees whatever the easing.
    a->Play("Turn", 0, 1);
    Frames(1);
    EXPECT_NEAR(panel->GetTransform().LocalEulerAngles().z, 90, 1e-3f);
}

}  // namespace
}  // namespace animtest
