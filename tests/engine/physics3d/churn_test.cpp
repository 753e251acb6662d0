// Churn: bodies and colliders added, switched, re-parented and destroyed between steps keep the world sound.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/internal/lifecycle.h"
#include "tests/engine/physics3d/physics3d_fixture.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Rigidbody;

class ChurnTest : public Physics3DFixture {
protected:
    /// The body a collider should belong to: the nearest enabled one on its object or above it.
    static Rigidbody* ExpectedBody(const engine::Collider& c) {
        for (const GameObject* at = &c.GetGameObject(); at; at = at->Parent()) {
            auto* body = at->GetComponent<Rigidbody>();
            if (body && body->IsActiveAndEnabled()) return body;
        }
        return nullptr;
    }
};

TEST_F(ChurnTest, RandomChangesBetweenStepsKeepEveryColliderOnTheRightBody) {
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
                auto* made =
                    Box("B" + std::to_string(round), {0, 2, 0}, {0.5f, 0.5f, 0.5f}, random() % 2, parent);
                made->GetComponent<engine::BoxCollider>()->SetTrigger(random() % 4 == 0);
                objects.emplace_back(made);
                break;
            }
            case 2:
                if (o)
                    o->GetTransform().SetParent(random() % 2 && pick() ? &pick()->GetTransform() : nullptr);
                break;
            case 3:
                if (o && o->GetComponent<Rigidbody>())
                    o->GetComponent<Rigidbody>()->SetKinematic(random() % 2);
                break;
            case 4:
                if (o) o->GetComponent<engine::Collider>()->SetEnabled(random() % 2);
                break;
            case 5:
                if (o && o->GetComponent<Rigidbody>()) o->GetComponent<Rigidbody>()->SetEnabled(random() % 2);
                break;
            case 6:
                if (o && random() % 3 == 0) engine::Destroy(o);
                break;
            case 7:
                if (o) o->GetTransform().SetLocalPosition({0.3f, 0.5f, 0});
                break;
        }
        Steps(1);
        engine::RaycastHit hit;
        engine::Physics3D::Raycast(engine::Ray({0, 10, 0}, engine::Vector3::Down()), hit);
        for (const auto& h : objects) {
            GameObject* live = h.Get();
            if (!live) continue;
            auto* c = live->GetComponent<engine::Collider>();
            if (c->IsActiveAndEnabled()) {
                EXPECT_EQ(c->AttachedRigidbody(), ExpectedBody(*c)) << live->Path();
            }
        }
    }
}

}  // namespace
}  // namespace enginetest
