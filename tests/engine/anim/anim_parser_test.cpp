// Malformed clips and controllers are refused with the JSON path and what was expected there.
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::LoadError;

// One input that must be refused. The path is compared whole, so "" means the error lies at the
// document root. The expected part is only searched for inside the error's text, so the wording
// around it may change without breaking a case.
struct BadCase {
    const char* text;
    const char* jsonPath;
    const char* expectedPart;
};

// Each text carries one fault, so the path can point at a single place. Indices count from 0:
// "/curves/0/keys/1/time" is the second key of the first curve, the one that steps back from 1 to
// 0.5. The length 1e300 is well-formed JSON but beyond the range of a float (about 3.4e38), hence
// "a finite number".
TEST(AnimParser, RefusesMalformedClips) {
    const BadCase cases[] = {
        {"[1", "", "well-formed JSON"},
        {"[]", "", "a clip object"},
        {R"({"curves": [{"keys": [{"time": 0, "value": 1}]}]})", "/curves/0/property", "a string"},
        {R"({"curves": [{"property": "x", "keys": []}]})", "/curves/0/keys", "non-empty"},
        {R"({"curves": [{"property": "x", "keys": [{"value": 1}]}]})", "/curves/0/keys/0/time", "a number"},
        {R"({"curves": [{"property": "x", "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 2}]}]})",
         "/curves/0/keys/1/time", "no earlier"},
        {R"({"curves": [{"property": "x", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [1, 2]}]}]})",
         "/curves/0/keys/1/value", "same kind"},
        {R"({"curves": [{"property": "x", "keys": [{"time": 0, "value": [1, "a"]}]}]})",
         "/curves/0/keys/0/value/1", "a finite number"},
        {R"({"curves": [{"property": "x", "keys": [{"time": 0, "value": "#12"}]}]})",
         "/curves/0/keys/0/value", "a colour"},
        {R"({"curves": [{"property": "x", "keys": [{"time": 0, "value": 1, "ease": "wobble"}]}]})",
         "/curves/0/keys/0/ease", "an easing name"},
        {R"({"length": -1})", "/length", "0 or more"},
        {R"({"length": 1e300})", "/length", "a finite number"},
        {R"({"events": [{"time": 0}]})", "/events/0/method", "a string"},
        {R"({"events": [{"time": 0, "method": "M", "argument": [1]}]})", "/events/0/argument", "a number"},
    };
    for (const auto& c : cases) {
        // A fresh error for each case, so a path left by the case before cannot satisfy the
        // checks.
        LoadError error;
        EXPECT_FALSE(AnimationClip::Parse(c.text, "clip.json", &error)) << c.text;
        EXPECT_EQ(error.file, "clip.json");
        EXPECT_EQ(error.jsonPath, c.jsonPath) << c.text;
        EXPECT_NE(error.expected.find(c.expectedPart), std::string::npos)
            << c.text << " -> " << error.expected;
    }
}

// The case with two parameters named "a" has no layers either, so it passes only while parameters
// are checked before layers. The transition to "u" has an exit time, which leaves the unknown
// target as its only fault. In the last case the clip is written inside the state, and its error
// path continues from the controller's root.
TEST(AnimParser, RefusesMalformedControllers) {
    const BadCase cases[] = {
        {"{}", "/layers", "a non-empty array of layers"},
        {R"({"layers": [{"states": []}]})", "/layers/0/states", "non-empty"},
        {R"({"parameters": [{"name": "a", "type": "colour"}], "layers": [{"states": [{"name": "s"}]}]})",
         "/parameters/0/type", "one of"},
        {R"({"parameters": [{"name": "a", "type": "bool"}, {"name": "a", "type": "int"}]})",
         "/parameters/1/name", "not used"},
        {R"({"layers": [{"states": [{"name": "s"}, {"name": "s"}]}]})", "/layers/0/states/1/name", "unique"},
        {R"({"layers": [{"defaultState": "t", "states": [{"name": "s"}]}]})", "/layers/0/defaultState",
         "a state"},
        {R"({"layers": [{"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "u",
            "hasExitTime": true}]}]})",
         "/layers/0/transitions/0/to", "a state"},
        {R"({"layers": [{"states": [{"name": "s"}], "transitions": [{"from": "s", "to": "s"}]}]})",
         "/layers/0/transitions/0", "conditions or"},
        {R"({"layers": [{"states": [{"name": "s"}], "transitions": [{"from": "any", "to": "s",
            "conditions": [{"parameter": "p"}]}]}]})",
         "/layers/0/transitions/0/conditions/0/parameter", "declared parameter"},
        {R"({"layers": [{"states": [{"name": "s", "clip": {"length": "long"}}]}]})",
         "/layers/0/states/0/clip/length", "a finite number"},
    };
    for (const auto& c : cases) {
        LoadError error;
        // EXPECT rather than ASSERT: a failing case prints its text and the remaining ones still
        // run.
        EXPECT_FALSE(AnimatorController::Parse(c.text, "ctl.json", &error)) << c.text;
        EXPECT_EQ(error.jsonPath, c.jsonPath) << c.text;
        EXPECT_NE(error.expected.find(c.expectedPart), std::string::npos)
            << c.text << " -> " << error.expected;
    }
}

TEST(AnimParser, ReadsValuesOfEveryKindAndSamplesThem) {
    LoadError error;
    auto clip = AnimationClip::Parse(R"({"curves": [
        {"property": "Image.color", "keys": [{"time": 0, "value": "#000000FF"}, {"time": 1, "value": [1, 1, 1, 0]}]},
        {"property": "SpriteRenderer.sprite", "keys": [{"time": 0, "value": "a"}, {"time": 0.5, "value": "b"}]},
        {"property": "alpha", "keys": [{"time": 0, "value": 0, "ease": "quadIn"}, {"time": 1, "value": 1}]}]})",
                                     "clip.json", &error);
    // ASSERT, because the lines below dereference the clip.
    ASSERT_TRUE(clip) << error.Message();
    // No length is given, so it comes from the latest key of all the curves: 1, although the
    // sprite curve ends at 0.5.
    EXPECT_FLOAT_EQ(clip->length, 1);
    // The two keys spell their colours differently, as hex and as an array, yet blend by channel:
    // red goes from 0 to 1 and alpha from 1 to 0, so both are 0.5 halfway.
    auto color = std::get<engine::Color>(clip->curves[0].Sample(0.5f));
    EXPECT_FLOAT_EQ(color.r, 0.5f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    // Strings cannot be blended: the first holds until the time of the next key, which already
    // shows the new one.
    EXPECT_EQ(std::get<std::string>(clip->curves[1].Sample(0.49f)), "a");
    EXPECT_EQ(std::get<std::string>(clip->curves[1].Sample(0.5f)), "b");
    // The easing of the earlier key shapes the way to the next: quadIn gives 0.5 * 0.5 = 0.25,
    // where a linear curve would give 0.5.
    EXPECT_FLOAT_EQ(std::get<float>(clip->curves[2].Sample(0.5f)), 0.25f);
    // Past the last key its value holds.
    EXPECT_FLOAT_EQ(std::get<float>(clip->curves[2].Sample(7)), 1);
}

}  // namespace
