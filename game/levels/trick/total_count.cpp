// IncreasementItem's count and pop; TotalCount's sum, the slide together and the elastic zoom.
#include "game/levels/trick/total_count.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/easing.h"
#include "engine/render/text_label.h"
#include "game/levels/trick/feedback.h"
#include "game/sound/sound_system.h"

namespace TrickyTest {

void IncreasementItem::OnCreate() {
    startPosition = GetTransform().LocalPosition();
    UpdateText();
}

void IncreasementItem::UpdateText() {
    if (engine::TextLabel* label = content.Get()) label->text = std::to_string(startNumber);
}

void IncreasementItem::OnTap(const engine::TouchInfo& info) {
    (void)info;
    const Level* l = GetLevel();
    if (!l || !l->EnableTouch()) return;
    Increase();
}

bool IncreasementItem::Increase() {
    if (startNumber + jumpingStep > maximumNumber) {
        Feedback::Wrong(GetLevel(), GetTransform().Position());
        return false;
    }
    startNumber += jumpingStep;
    if (IncreaseEvent) IncreaseEvent(jumpingStep);
    UpdateText();
    if (tapSFX != OstrilonGame::SoundIDs::EMPTY) OstrilonGame::SoundSystem::Play(tapSFX);
    Feedback::Haptic(Corvane::UIFeedbackType::ImpactMedium);
    ticker = ZoomTimer;
    return true;
}

void IncreasementItem::UpdateLevel(float dt) {
    if (ticker <= 0) return;
    ticker = std::max(ticker - dt, 0.0f);
    float a = Feedback::EaseIn(1, 0, 4 * ticker);
    GetTransform().SetLocalScale(
        engine::Vector3::LerpUnclamped(engine::Vector3::One() * maxZoom, engine::Vector3::One(), a));
}

void IncreasementItem::LerpTo(const engine::Vector3& destination, float t) {
    GetTransform().SetLocalPosition(engine::Vector3::LerpUnclamped(startPosition, destination, t));
}

const std::vector<IncreasementItem*>& TotalCount::Items() {
    if (items.empty()) GetGameObject().GetComponentsInChildren(items, true);
    return items;
}

void TotalCount::BeginLevel() {
    LevelItem::BeginLevel();
    Init();
}

void TotalCount::Init() {
    currentPoints = 0;
    engine::Vector3 sum;
    for (IncreasementItem* tile : Items()) {
        currentPoints += tile->startNumber;
        tile->IncreaseEvent = [self = engine::Handle<TotalCount>(this)](int n) {
            if (TotalCount* count = self.Get()) count->OnIncreaseNumber(n);
        };
        sum += tile->GetTransform().LocalPosition();
    }
    if (engine::GameObject* custom = CustomPoint.Get())
        middlePoint = GetTransform().InverseTransformPoint(custom->GetTransform().Position());
    else
        middlePoint = sum / static_cast<float>(std::max<size_t>(items.size(), 1));
}

void TotalCount::OnIncreaseNumber(int increasement) {
    currentPoints += increasement;
    if (currentPoints < totalResult || summed) return;
    currentPoints = totalResult;
    ReachTotalEvent.Invoke();
    TriggerSumAllEvent();
}

void TotalCount::TriggerSumAllEvent() {
    summed = true;
    if (Level* l = GetLevel()) l->DisableTouches();
    state = State::SUM;
    ticker = 0;
}

void TotalCount::UpdateLevel(float dt) {
    if (state == State::SUM)
        Sum(dt);
    else if (state == State::ZOOM)
        Zoom(dt);
}

void TotalCount::Sum(float dt) {
    ticker = std::min(ticker + dt, sumInTimer);
    float t = Feedback::EaseIn(0, 1, 2 * ticker);
    for (IncreasementItem* tile : Items())
        tile->LerpTo(middlePoint, t);
    if (t < 1 || items.empty()) return;
    for (size_t i = 1; i < items.size(); ++i)
        items[i]->GetGameObject().SetActive(false);
    items[0]->startNumber = totalResult;
    items[0]->UpdateText();
    activeItem = &items[0]->GetGameObject();
    OstrilonGame::SoundSystem::Play(OstrilonGame::SoundIDs::SFX_SUCCESS);
    Feedback::Haptic(Corvane::UIFeedbackType::Success);
    state = State::ZOOM;
    ticker = 0;
}

void TotalCount::Zoom(float dt) {
    ticker = std::min(ticker + dt, sumInTimer);
    float e = engine::Easing::ElasticOut(2 * ticker, 0, 1, 1);
    if (engine::GameObject* o = activeItem.Get())
        o->GetTransform().SetLocalScale(
            engine::Vector3::LerpUnclamped(engine::Vector3::One(), engine::Vector3::One() * maxScale, e));
    if (2 * ticker < 1) return;
    state = State::NONE;
    SetWin();
}

}  // namespace TrickyTest
