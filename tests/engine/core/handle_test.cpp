// Handles: tests, comparisons and copies where the target is only declared, and null once it is destroyed.
#include "engine/core/handle.h"

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "tests/engine/core/engine_fixture.h"
#include "tests/engine/core/forward_handle_ops.h"

namespace enginetest {

class LaterComponent : public engine::Component {};

using HandleTest = EngineFixture;

TEST_F(HandleTest, ForwardDeclaredTargetsTestCompareAndClear) {
    engine::GameObject* object = Make("holder");
    engine::Handle<LaterComponent> a(object->AddComponent<LaterComponent>());
    engine::Handle<LaterComponent> b(Make("other")->AddComponent<LaterComponent>());
    engine::Handle<LaterComponent> none;

    EXPECT_TRUE(IsSet(a));
    EXPECT_FALSE(IsNull(a));
    EXPECT_TRUE(IsNull(none));
    EXPECT_TRUE(Same(a, a));
    EXPECT_FALSE(Same(a, b));
    EXPECT_TRUE(Same(none, engine::Handle<LaterComponent>()));

    engine::Handle<LaterComponent> kept = a;
    engine::Destroy(object);
    Frames(1);
    EXPECT_FALSE(IsSet(kept));
    EXPECT_TRUE(IsNull(kept));
    EXPECT_TRUE(Same(kept, none));  // a destroyed target compares like no target

    Clear(b);
    EXPECT_TRUE(IsNull(b));
}

}  // namespace enginetest
