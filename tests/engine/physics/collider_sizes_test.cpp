// Collider sizes in data files: a radius, side or height that is not above zero is a load error naming its
// path, in scenes and templates alike, instead of a shape the physics engines cannot give a mass.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d.h"
#include "tests/engine/core/engine_fixture.h"

namespace enginetest {
namespace {

struct SizeCase {
    const char* body;      // the body component beside the collider
    const char* collider;  // the collider's type and fields, without the braces
    const char* field;     // the field that is refused
    const char* expected;  // what the load error says was expected
    const char* good;      // the collider with that field mended, which loads and runs
};

void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.collider;
}

class ColliderSizeTest : public EngineFixture, public ::testing::WithParamInterface<SizeCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::RegisterPhysics2DComponents();
        engine::RegisterPhysics3DComponents();
    }
    static std::string Object(const char* collider) {
        const SizeCase& c = GetParam();
        return std::string(R"({"name": "Thing", "position": [0, 1, 0], "components": [{"type": ")") + c.body +
               R"(", "mass": 2}, {)" + collider + "}]}";
    }
    static std::string Scene(const char* collider) { return R"({"objects": [)" + Object(collider) + "]}"; }
};

TEST_P(ColliderSizeTest, SceneRefusesTheSizeWithItsPath) {
    const SizeCase& c = GetParam();
    engine::LoadError error;
    EXPECT_FALSE(engine::LoadSceneObjects(*scene, Scene(c.collider), "sizes.json", &error));
    EXPECT_EQ(error.jsonPath, std::string("/objects/0/components/1/") + c.field);
    EXPECT_EQ(error.expected, c.expected);
    EXPECT_TRUE(scene->RootObjects().empty()) << "nothing of a refused scene is kept";
}

TEST_P(ColliderSizeTest, TemplateRefusesTheSizeWithItsPath) {
    const SizeCase& c = GetParam();
    engine::LoadError error;
    EXPECT_EQ(engine::Template::Parse(Object(c.collider), "sizes.json", &error), nullptr);
    EXPECT_EQ(error.jsonPath, std::string("/components/1/") + c.field);
    EXPECT_EQ(error.expected, c.expected);
}

TEST_P(ColliderSizeTest, TheMendedSizeLoadsAndSteps) {
    engine::LoadError error;
    ASSERT_TRUE(engine::LoadSceneObjects(*scene, Scene(GetParam().good), "sizes.json", &error))
        << error.Message();
    Frames(10);
    EXPECT_LT(scene->RootObjects().front()->GetTransform().Position().y, 1) << "the body falls";
}

constexpr const char* NUMBER = "a number above zero";
constexpr const char* SIDES_2D = "an array of 2 numbers above zero";
constexpr const char* SIDES_3D = "an array of 3 numbers above zero";

INSTANTIATE_TEST_SUITE_P(
    Kinds, ColliderSizeTest,
    ::testing::Values(
        // The fuzz-found crash: a negative radius on a dynamic body, off the body's centre.
        SizeCase{"Rigidbody2D", R"("type": "CircleCollider2D", "radius": -0.25, "offset": [5, 0])", "radius",
                 NUMBER, R"("type": "CircleCollider2D", "radius": 0.25, "offset": [5, 0])"},
        SizeCase{"Rigidbody2D", R"("type": "CircleCollider2D", "radius": 0)", "radius", NUMBER,
                 R"("type": "CircleCollider2D", "radius": 1e-3)"},
        SizeCase{"Rigidbody2D", R"("type": "BoxCollider2D", "size": [2, 0])", "size", SIDES_2D,
                 R"("type": "BoxCollider2D", "size": [2, 1])"},
        SizeCase{"Rigidbody2D", R"("type": "BoxCollider2D", "size": [-1, 1])", "size", SIDES_2D,
                 R"("type": "BoxCollider2D", "size": [1, 1])"},
        SizeCase{"Rigidbody", R"("type": "SphereCollider", "radius": -1)", "radius", NUMBER,
                 R"("type": "SphereCollider", "radius": 1)"},
        // Two numbers leave the depth at zero.
        SizeCase{"Rigidbody", R"("type": "BoxCollider", "size": [1, 1])", "size", SIDES_3D,
                 R"("type": "BoxCollider", "size": [1, 1, 1])"},
        SizeCase{"Rigidbody", R"("type": "BoxCollider", "size": [1, -1, 1])", "size", SIDES_3D,
                 R"("type": "BoxCollider", "size": [1, 1, 1])"},
        SizeCase{"Rigidbody", R"("type": "CapsuleCollider", "radius": 0, "height": 2)", "radius", NUMBER,
                 R"("type": "CapsuleCollider", "radius": 0.5, "height": 2)"},
        SizeCase{"Rigidbody", R"("type": "CapsuleCollider", "radius": 0.5, "height": -2)", "height", NUMBER,
                 R"("type": "CapsuleCollider", "radius": 0.5, "height": 0.5)"}));

}  // namespace
}  // namespace enginetest
