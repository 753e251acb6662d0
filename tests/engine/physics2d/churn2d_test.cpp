// Churn in 2D: bodies and colliders added, switched, re-parented and destroyed between steps keep the world
// sound.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/internal/lifecycle.h"
#include "tests/engine/physics2d/physics2d_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Rigidbody2D;

class Churn2DTest : public Physics2DFixture {
protected:
    /// The body a collider should belong to: the nearest enabled one on its object or above it.
    static Rigidbody2D* ExpectedBody(const engine::Collider2D& c) {
        for (const GameObject* at = &c.GetGameObject(); at; at = at->Parent()) {
            auto* body = at->GetComponent<Rigidbody2D>();
            if (body && body->IsActiveAndEnabled()) return body;
        }
        return nullptr;
    }
};

TEST_F(Churn2DTest, RandomChangesBetweenStepsKeepEveryColliderOnTheRightBody) {
    Floor();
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
                auto* made = Box("B" + std::to_string(round), {0, 2}, {0.5f, 0.5f}, random() % 2, parent);
                made->GetComponent<engine::BoxCollider2D>()->SetTrigger(random() % 4 == 0);
                objects.emplace_back(made);
                break;
            }
            case 2:
                if (o)
                    o->GetTransform().SetParent(random() % 2 && pick() ? &pick()->GetTransform() : nullptr);
                break;
            case 3:
                if (o && o->GetComponent<Rigidbody2D>())
                    o->GetComponent<Rigidbody2D>()->SetBodyType(
                        static_cast<engine::BodyType2D>(random() % 3));
                break;
            case 4:
                if (o) o->GetComponent<engine::Collider2D>()->SetEnabled(random() % 2);
                break;
            case 5:
                if (o && o->GetComponent<Rigidbody2D>())
                    o->GetComponent<Rigidbody2D>()->SetEnabled(random() % 2);
                break;
            case 6:
                if (o && random() % 3 == 0) engine::Destroy(o);
                break;
            case 7:
                if (o) o->GetTransform().SetLocalPosition({0.3f, 0.5f, 0});
                break;
        }
        Steps(1);
        engine::RaycastHit2D hit;
        engine::Physics2D::Raycast({0, 10}, {0, -1}, hit);
        engine::Physics2D::OverlapCircle({0, 1}, 2);
        for (const auto& h : objects) {
            GameObject* live = h.Get();
            if (!live) continue;
            auto* c = live->GetComponent<engine::Collider2D>();
            if (c->IsActiveAndEnabled()) {
                EXPECT_EQ(c->AttachedRigidbody(), ExpectedBody(*c)) << live->Path();
            }
        }
    }
}

}  // namespace
}  // namespace enginetest
