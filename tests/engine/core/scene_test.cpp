// Scene files and templates: asynchronous load and unload, references, Instantiate and load errors.
#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "tests/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

using engine::SceneManager;

constexpr const char* LEVEL_SCENE = R"({"name": "level", "objects": [
  {"name": "Level", "layer": "UI", "position": [1, 2],
   "components": [{"type": "Test.Probe", "speed": 2.5, "count": 3, "flag": true, "label": "door",
                   "offset": [1, 2, 3], "tint": "#FF000080", "mood": "ANGRY", "steps": [4, 5],
                   "target": "Door/Knob", "partner": "/Level/Door", "spawn": "Templates/Coin",
                   "onHit": [{"target": "Door", "method": "Test.Probe.Add", "argument": 10},
                             {"target": "/Level", "method": "Hit"}]}],
   "children": [{"name": "Door", "components": [{"type": "Test.Probe"}],
                 "children": [{"name": "Knob", "active": false}]}]}]})";

class SceneTest : public EngineFixture {};

engine::Task LoadAndMark(std::shared_ptr<engine::SceneOperation> op, uint64_t& doneOn) {
    co_await op;
    doneOn = engine::Time::FrameCount();
}

TEST_F(SceneTest, AsyncLoadCompletesOnTheNextFrameWithFieldsAndReferences) {
    WriteAsset("scenes/level.json", LEVEL_SCENE);
    auto op = SceneManager::LoadSceneAsync("level");
    uint64_t doneOn = 0;
    Make("Waiter")->AddComponent<Probe>()->StartTask(LoadAndMark(op, doneOn));
    EXPECT_FALSE(op->IsDone());
    Frames(1);  // asked for before frame 0: done in frame 0's task phase
    ASSERT_TRUE(op->IsDone());
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(doneOn, 0u);  // the waiting task resumes in the same task phase
    EXPECT_EQ(SceneManager::GetSceneByName("level"), op->GetScene());

    auto* level = SceneManager::FindInLoadedScenes("/Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Layer(), 5);
    auto* p = level->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "door");
    EXPECT_FLOAT_EQ(p->tint.a, 128.0f / 255.0f);
    EXPECT_EQ(p->mood, Mood::ANGRY);
    EXPECT_EQ(p->steps, (std::vector<int>{4, 5}));
    EXPECT_EQ(p->target.Get(), level->Find("Door/Knob"));
    EXPECT_EQ(p->partner.Get(), level->Find("Door")->GetComponent<Probe>());
    EXPECT_EQ(p->spawn.path, "Templates/Coin");
    p->onHit.Invoke();
    EXPECT_EQ(p->partner->count, 10);
    EXPECT_EQ(p->hits, 1);
}

TEST_F(SceneTest, LoadIsNeverDoneInTheFrameItWasAskedFor) {
    WriteAsset("scenes/level.json", LEVEL_SCENE);
    Frames(3);
    std::shared_ptr<engine::SceneOperation> op;
    struct Asker : engine::Component {
        std::shared_ptr<engine::SceneOperation>* out;
        void Update() override {
            if (!*out) *out = SceneManager::LoadSceneAsync("level");
        }
    };
    Make("Asker")->AddComponent<Asker>()->out = &op;
    Frames(1);  // frame 3 asks in Update, before the scene operations run
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone());
    Frames(1);
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, UnloadDestroysTheSceneObjectsWithTheirHooks) {
    WriteAsset("scenes/rec.json",
               R"({"objects": [{"name": "R", "components": [{"type": "Test.Recorder"}]}]})");
    auto load = SceneManager::LoadSceneAsync("rec");
    Frames(2);
    ASSERT_TRUE(load->Succeeded());
    engine::Handle<engine::GameObject> r(SceneManager::FindInLoadedScenes("R"));
    ASSERT_TRUE(r);
    auto unload = SceneManager::UnloadSceneAsync("rec");
    EXPECT_FALSE(unload->IsDone());
    Frames(1);
    EXPECT_TRUE(unload->Succeeded());
    EXPECT_FALSE(r);
    EXPECT_EQ(SceneManager::GetSceneByName("rec"), nullptr);
    EXPECT_EQ(Recorder::Journal().back(), "R:OnDestroy");
    auto missing = SceneManager::UnloadSceneAsync("rec");
    Frames(1);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->Succeeded());
}

TEST_F(SceneTest, InstantiateTemplateAndCopyRemapsInternalReferences) {
    WriteAsset("Templates/Pair.json", R"({"name": "Pair", "components": [
        {"type": "Test.Probe", "target": "Left", "partner": "Right",
         "onHit": [{"target": "Right", "method": "Hit"}]}],
      "children": [{"name": "Left"}, {"name": "Right", "components": [{"type": "Test.Probe"}]}]})");
    auto tpl = engine::Resources::LoadTemplate("Templates/Pair");
    ASSERT_TRUE(tpl);
    EXPECT_EQ(engine::Resources::LoadTemplate("Templates/Pair"), tpl);  // cached per path
    auto* holder = Make("Holder");
    auto* original = engine::Instantiate(*tpl, engine::Vector3(3, 0, 0), engine::Quaternion::Identity(),
                                         &holder->GetTransform());
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->Parent(), holder);
    EXPECT_FLOAT_EQ(original->GetTransform().Position().x, 3.0f);
    auto* outside = Make("Outside");
    original->GetComponent<Probe>()->steps = {7};
    original->Find("Right")->GetComponent<Probe>()->target = engine::Handle<engine::GameObject>(outside);

    auto* copy = engine::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    auto* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->target.Get(), copy->Find("Left"));
    EXPECT_EQ(p->partner.Get(), copy->Find("Right")->GetComponent<Probe>());
    EXPECT_EQ(p->steps, std::vector<int>{7});
    EXPECT_EQ(copy->Find("Right")->GetComponent<Probe>()->target.Get(), outside);  // outside refs kept
    p->onHit.Invoke();
    EXPECT_EQ(copy->Find("Right")->GetComponent<Probe>()->hits, 1);
    EXPECT_EQ(original->Find("Right")->GetComponent<Probe>()->hits, 0);
}

struct BadFile {
    const char* text;
    const char* jsonPath;
    const char* expected;  // a piece of the expectation
};

class SceneErrorTest : public EngineFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SceneErrorTest, MalformedSceneIsRefusedWithFileAndPath) {
    WriteAsset("scenes/bad.json", GetParam().text);
    auto op = SceneManager::LoadSceneAsync("bad");
    Frames(2);
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(SceneManager::GetSceneByName("bad"), nullptr);  // nothing half-loaded
    EXPECT_EQ(SceneManager::SceneCount(), 1u);
    const std::string& error = op->Error();
    EXPECT_NE(error.find("scenes/bad"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("at ") + GetParam().jsonPath + ":"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneErrorTest,
    ::testing::Values(
        BadFile{R"({"objects": [)", "/", "well-formed JSON"},
        BadFile{R"({"objects": {}})", "/objects", "an array"},
        BadFile{R"({"objects": [{"name": 3}]})", "/objects/0/name", "a string"},
        BadFile{R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0/colour", "one of name"},
        BadFile{R"({"objects": [{"components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
                "registered component type"},
        BadFile{R"({"objects": [{"components": [{"type": "Test.Probe", "speed": "fast"}]}]})",
                "/objects/0/components/0/speed", "a number"},
        BadFile{R"({"objects": [{"children": [{"components": [{"type": "Test.Probe", "offset": [1]}]}]}]})",
                "/objects/0/children/0/components/0/offset", "2 or 3 numbers"},
        BadFile{R"({"objects": [{"components": [{"type": "Test.Probe", "mood": "SAD"}]}]})",
                "/objects/0/components/0/mood", "CALM, ANGRY"},
        BadFile{R"({"objects": [{"components": [{"type": "Test.Probe", "onHit": [{"target": "/X"}]}]}]})",
                "/objects/0/components/0/onHit/0/method", "a method name"},
        BadFile{R"({"objects": [{"layer": "NoSuchLayer"}]})", "/objects/0/layer", "layer name"},
        // A number too large for a double is refused like any other malformed text, with its byte.
        BadFile{R"({"objects": [{"position": [0.7022E2222222222222222222, 5, 0]}]})", "/",
                "well-formed JSON (a number out of range at byte 53)"},
        BadFile{R"({"objects": [{"name": "A" "B"}]})", "/", "well-formed JSON (syntax error at byte 29)"},
        // Numbers that fit JSON but not the field are refused, never wrapped or cast out of range.
        BadFile{R"({"objects": [{"position": [1e300, 5, 0]}]})", "/objects/0/position/0",
                "within the range of a float"},
        BadFile{R"({"objects": [{"scale": -1e39}]})", "/objects/0/scale", "within the range of a float"},
        BadFile{R"({"objects": [{"layer": 4294967296}]})", "/objects/0/layer", "from 0 to 31"},
        BadFile{R"({"objects": [{"components": [{"type": "Test.Probe", "count": 18446744073709551615}]}]})",
                "/objects/0/components/0/count", "within 32 bits"},
        BadFile{R"({"objects": [{"components": [{"type": "Test.Probe", "mood": 7}]}]})",
                "/objects/0/components/0/mood", "CALM, ANGRY"},
        BadFile{R"({"objects": [{"components": [{"type": "Test.Probe", "onHit": [{"target": "/X",
                "method": "Add", "argument": 1e40}]}]}]})",
                "/objects/0/components/0/onHit/0/argument", "a number"},
        BadFile{R"({"objects": [{"template": "Templates/Missing"}]})", "/objects/0/template",
                "valid template"}));

TEST_F(SceneTest, ComponentsAddedInCodeAnswerMethodCallsByName) {
    auto* o = Make("O");
    auto* p = o->AddComponent<Probe>();
    EXPECT_EQ(p->TypeName(), "Test.Probe");
    EXPECT_TRUE(engine::CallMethod(*o, "Test.Probe", "Add", engine::MethodArg(4)));
    EXPECT_TRUE(engine::CallMethod(*o, "", "Hit", engine::MethodArg()));
    EXPECT_EQ(p->count, 4);
    EXPECT_EQ(p->hits, 1);
    EXPECT_FALSE(engine::CallMethod(*o, "", "Missing", engine::MethodArg()));
}

TEST_F(SceneTest, MalformedTemplateIsRefusedAtLoad) {
    WriteAsset("Templates/Broken.json", R"({"name": "B", "children": [{"scale": "big"}]})");
    engine::LoadError error;
    EXPECT_EQ(engine::Template::Parse(R"({"name": "B", "children": [{"scale": "big"}]})", "Templates/Broken",
                                      &error),
              nullptr);
    EXPECT_EQ(error.Message(),
              "Templates/Broken: at /children/0/scale: expected a number or an array of 2 or 3 numbers");
    EXPECT_EQ(engine::Resources::LoadTemplate("Templates/Broken"), nullptr);
    EXPECT_EQ(engine::Resources::LoadTemplate("../outside"), nullptr);  // never leaves the assets folder
}

TEST_F(SceneTest, TemplateWithANumberTooLargeForADoubleIsALoadError) {
    const char* text = R"({"name": "T", "position": [0.7022E2222222222222222222, 5, 0]})";
    engine::LoadError error;
    EXPECT_EQ(engine::Template::Parse(text, "Templates/Huge", &error), nullptr);
    EXPECT_EQ(error.Message(),
              "Templates/Huge: at /: expected well-formed JSON (a number out of range at byte 53)");
    WriteAsset("Templates/Huge.json", text);
    EXPECT_EQ(engine::Resources::LoadTemplate("Templates/Huge"), nullptr);
}

TEST_F(SceneTest, EnumFieldsTakeTheirListedNumbers) {
    engine::LoadError error;
    auto tpl = engine::Template::Parse(R"({"name": "P", "components": [{"type": "Test.Probe", "mood": 1}]})",
                                       "Templates/Mood", &error);
    ASSERT_NE(tpl, nullptr) << error.Message();
    auto* made = engine::Instantiate(*tpl);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Probe>()->mood, Mood::ANGRY);
}

}  // namespace
}  // namespace enginetest
