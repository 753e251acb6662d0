// Component hook order, activation, destruction at the end of the frame and safe handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/internal/lifecycle.h"
#include "tests/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// Checks the order of hooks by comparing the journal that Recorder components write, one
// "object:hook" entry per call. Take hands over the entries and empties the journal, so each
// expectation covers only what happened since the previous Take. Tests that expect FixedUpdate
// depend on the exact number of frames run before.
class LifecycleTest : public EngineFixture {
protected:
    Journal Take() {
        Journal j = Recorder::Journal();
        Recorder::Journal().clear();
        return j;
    }
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrder) {
    Make("A")->AddComponent<Recorder>();
    // Both hooks run inside AddComponent, before any frame.
    EXPECT_THAT(Take(), ElementsAre("A:Awake", "A:OnEnable"));
    Frames(1);  // frame 0: no physics step yet (scaled time is 0)
    EXPECT_THAT(Take(), ElementsAre("A:Start", "A:Update", "A:LateUpdate"));
    Frames(1);  // 1/60 s: still short of the first 0.02 s step
    EXPECT_THAT(Take(), ElementsAre("A:Update", "A:LateUpdate"));
    Frames(1);  // 2/60 s: one step is due
    // 2/60 s is 0.033 s, past the step at 0.02 s but short of the next at 0.04 s, so FixedUpdate
    // runs exactly once, ahead of Update.
    EXPECT_THAT(Take(), ElementsAre("A:FixedUpdate", "A:Update", "A:LateUpdate"));
}

// A component that adds another one from its Update: the newcomer starts before its first update.
class Adder : public engine::Component {
public:
    // The check on `added` keeps later frames from adding a second Recorder.
    void Update() override {
        if (!added) added = GetGameObject().AddComponent<Recorder>();
    }
    Recorder* added = nullptr;
};

TEST_F(LifecycleTest, ComponentAddedDuringTheFrameStartsBeforeItsFirstUpdate) {
    auto* adder = Make("B")->AddComponent<Adder>();
    Frames(1);
    // Awake and OnEnable come at once, from within Adder's Update; Start and the updates wait for
    // the next frame.
    EXPECT_THAT(Take(), ElementsAre("B:Awake", "B:OnEnable"));  // no Update in the frame it was added
    EXPECT_EQ(adder->added->updates, 0);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("B:Start", "B:Update", "B:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingStopsUpdatesAndDisablesDownTheTree) {
    auto* parent = Make("P");
    auto* child = Make("C", parent);
    parent->AddComponent<Recorder>();
    auto* childRecorder = child->AddComponent<Recorder>();
    Frames(1);
    Take();
    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("P:OnDisable", "C:OnDisable"));
    // Deactivating the parent leaves the child's own flag alone; only its state in the hierarchy
    // changes. That is why reactivating the parent brings the child back.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    // Frames 1 to 3 reach 0.05 s, so the steps at 0.02 s and 0.04 s pass while the tree is
    // inactive. They are not made up for later: the frame after reactivation shows a single
    // FixedUpdate.
    Frames(3);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("P:OnEnable", "C:OnEnable"));
    childRecorder->SetEnabled(false);
    Frames(1);  // frame 4 at 4/60 s runs the physics step due at 0.06 s
    EXPECT_THAT(Take(), ElementsAre("C:OnDisable", "P:FixedUpdate", "P:Update", "P:LateUpdate"));
}

TEST_F(LifecycleTest, AwakeWaitsForTheObjectToBecomeActive) {
    auto* sleeper = Make("S");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    sleeper->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("S:Awake", "S:OnEnable"));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndHandlesReadNull) {
    auto* parent = Make("P");
    auto* child = Make("C", parent);
    engine::Handle<engine::GameObject> parentHandle(parent), childHandle(child);
    engine::Handle<Recorder> recorder(child->AddComponent<Recorder>());
    Frames(1);
    Take();
    // Destroying the parent takes the child along, yet both stay usable until the end of the next
    // frame, so the child's Recorder still gets one full round of updates before OnDisable and
    // OnDestroy.
    engine::Destroy(parent);
    EXPECT_TRUE(parentHandle);  // still there until the frame ends
    EXPECT_EQ(scene->RootCount(), 1u);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("C:Update", "C:LateUpdate", "C:OnDisable", "C:OnDestroy"));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(recorder.Get(), nullptr);
    EXPECT_EQ(scene->RootCount(), 0u);
    // No destroyed component may remain among those the lifecycle updates.
    EXPECT_EQ(engine::Lifecycle::RunningCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto* o = Make("O");
    auto* r = o->AddComponent<Recorder>();
    engine::Destroy(r);
    engine::Destroy(r);  // twice is harmless
    Frames(1);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // The component still gets Start and its updates although it was marked before its first
    // frame, and the double Destroy yields only one OnDisable and one OnDestroy.
    EXPECT_THAT(Take(), ElementsAre("O:Awake", "O:OnEnable", "O:Start", "O:Update", "O:LateUpdate",
                                    "O:OnDisable", "O:OnDestroy"));
}

TEST_F(LifecycleTest, ComponentLookupsHonourInactiveObjectsOnRequest) {
    auto* root = Make("Root");
    auto* hidden = Make("Hidden", root);
    auto* probe = hidden->AddComponent<Probe>();
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(true), probe);
    // The search upwards begins at the object itself, so the inactive `hidden` hides its own Probe
    // unless inactive objects are asked for.
    EXPECT_EQ(hidden->GetComponentInParent<Probe>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInParent<Probe>(true), probe);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Probe>(true).size(), 1u);
    hidden->SetActive(true);
    EXPECT_EQ(engine::SceneManager::FindObjectOfType<Probe>(), probe);
    EXPECT_EQ(engine::SceneManager::FindInLoadedScenes("/Root/Hidden"), hidden);
    EXPECT_EQ(hidden->Path(), "/Root/Hidden");
}

}  // namespace
}  // namespace enginetest
