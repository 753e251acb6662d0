// A headless engine with input, the event system and a canvas, and helpers to build widgets.
#pragma once

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_sprite.h"
#include "tests/engine/core/engine_fixture.h"

namespace uitest {

class UiFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        engine::Input::Install(*engine);
        events = &engine::EventSystem::Install(*engine);
        canvasObject = Make("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::UiSprites::Clear();
        EngineFixture::TearDown();
    }

    /// A widget pinned at `anchor` with its pivot there too, offset by `position`, of `size`.
    engine::RectTransform* Widget(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                  engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject* o = Make(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetAnchor(anchor);
        rt->pivot = anchor;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }
    engine::UiImage* ImageWidget(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                                 engine::Vector2 position, engine::Vector2 size) {
        return Widget(name, parent, anchor, position, size)->GetGameObject().AddComponent<engine::UiImage>();
    }
    void Tap(engine::Vector2 screen) {
        engine::Input::Script()->Tap(engine::InputPoint::AtScreen(screen));
        Frames(3);
    }

    engine::EventSystem* events = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_TRUE(engine::Rect::Approximately(actual, expected, 1e-3f))
        << "(" << actual.x << ", " << actual.y << ", " << actual.width << ", " << actual.height << ") != ("
        << expected.x << ", " << expected.y << ", " << expected.width << ", " << expected.height << ")";
}

}  // namespace uitest
