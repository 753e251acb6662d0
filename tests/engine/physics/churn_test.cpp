// Churn in both worlds: bodies and colliders added, switched, re-parented and destroyed between steps keep
// the world sound.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/internal/lifecycle.h"
#include "tests/engine/physics2d/physics2d_fixture.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;

/// What the churn needs of the 2D world.
struct World2D {
    using Fixture = Physics2DFixture;
    using Body = engine::Rigidbody2D;
    using Collider = engine::Collider2D;
    using BoxCollider = engine::BoxCollider2D;
    static engine::Vector2 Vec(float x, float y, float) { return {x, y}; }
    /// Static, kinematic or dynamic.
    static void SwitchKind(Body& body, unsigned random) {
        body.SetBodyType(static_cast<engine::BodyType2D>(random % 3));
    }
    static void Query() {
        engine::RaycastHit2D hit;
        engine::Physics2D::Raycast({0, 10}, {0, -1}, hit);
        engine::Physics2D::OverlapCircle({0, 1}, 2);
    }
};

/// What the churn needs of the 3D world.
struct World3D {
    using Fixture = Physics3DFixture;
    using Body = engine::Rigidbody;
    using Collider = engine::Collider;
    using BoxCollider = engine::BoxCollider;
    static engine::Vector3 Vec(float x, float y, float z) { return {x, y, z}; }
    /// Kinematic or dynamic.
    static void SwitchKind(Body& body, unsigned random) { body.SetKinematic(random % 2); }
    static void Query() {
        engine::RaycastHit hit;
        engine::Physics3D::Raycast(engine::Ray({0, 10, 0}, engine::Vector3::Down()), hit);
    }
};

template <typename W>
class ChurnTest : public W::Fixture {
protected:
    using Body = typename W::Body;

    /// The body a collider should belong to: the nearest enabled one on its object or above it.
    static Body* ExpectedBody(const typename W::Collider& c) {
        for (const GameObject* at = &c.GetGameObject(); at; at = at->Parent()) {
            auto* body = at->template GetComponent<Body>();
            if (body && body->IsActiveAndEnabled()) return body;
        }
        return nullptr;
    }
};

using Worlds = ::testing::Types<World2D, World3D>;
TYPED_TEST_SUITE(ChurnTest, Worlds);

TYPED_TEST(ChurnTest, RandomChangesBetweenStepsKeepEveryColliderOnTheRightBody) {
    using W = TypeParam;
    using Body = typename W::Body;
    this->Floor();
    std::mt19937 random(7);
    std::vector<engine::Handle<GameObject>> objects;
    auto pick = [&]() -> GameObject* {
        for (int tries = 0; tries < 8 && !objects.empty(); ++tries) {
            if (GameObject* o = objects[random() % objects.size()].Get()) return o;
        }
        return nullptr;
    };
    for (int round = 0; round < 200; ++round) {
        GameObject* o = pick();
        switch (random() % 8) {
            case 0:
            case 1: {
                GameObject* parent = random() % 2 ? pick() : nullptr;
                auto* made = this->Box("B" + std::to_string(round), W::Vec(0, 2, 0), W::Vec(0.5f, 0.5f, 0.5f),
                                       random() % 2, parent);
                made->template GetComponent<typename W::BoxCollider>()->SetTrigger(random() % 4 == 0);
                objects.emplace_back(made);
                break;
            }
            case 2:
                if (o)
                    o->GetTransform().SetParent(random() % 2 && pick() ? &pick()->GetTransform() : nullptr);
                break;
            case 3:
                if (o && o->GetComponent<Body>()) W::SwitchKind(*o->GetComponent<Body>(), random());
                break;
            case 4:
                if (o) o->GetComponent<typename W::Collider>()->SetEnabled(random() % 2);
                break;
            case 5:
                if (o && o->GetComponent<Body>()) o->GetComponent<Body>()->SetEnabled(random() % 2);
                break;
            case 6:
                if (o && random() % 3 == 0) engine::Destroy(o);
                break;
            case 7:
                if (o) o->GetTransform().SetLocalPosition({0.3f, 0.5f, 0});
                break;
        }
        this->Steps(1);
        W::Query();
        for (const auto& h : objects) {
            GameObject* live = h.Get();
            if (!live) continue;
            auto* c = live->GetComponent<typename W::Collider>();
            if (c->IsActiveAndEnabled()) {
                EXPECT_EQ(c->AttachedRigidbody(), this->ExpectedBody(*c)) << live->Path();
            }
        }
    }
}

}  // namespace
}  // namespace enginetest
