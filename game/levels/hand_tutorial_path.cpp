// HandTutorialPath: fades, the path walk and the loop of the hint's pointing hand.
#include "game/levels/hand_tutorial_path.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Base {

using engine::Vector3;

namespace {

float EaseOut(float from, float to, float t) {
    return from + (to - from) * (1 - (1 - t) * (1 - t));
}

}  // namespace

engine::Transform* HandTutorialPath::Hand() {
    engine::GameObject* shown = displayTransform.Get();
    return shown ? &shown->GetTransform() : &GetTransform();
}

void HandTutorialPath::Awake() {
    if (!displayTransform) displayTransform = engine::Handle<engine::GameObject>(&GetGameObject());
    if (engine::SpriteRenderer* sprite = handDisplay.Get()) displayColor = sprite->color;
    points.clear();
    if (engine::GameObject* root = pointsRoot.Get()) {
        for (size_t i = 0; i < root->GetTransform().ChildCount(); ++i)
            points.push_back(root->GetTransform().GetChild(i)->LocalPosition());
    }
    SetState(STATE::HIDE);
}

void HandTutorialPath::SetLook(float alpha, float scale) {
    if (engine::SpriteRenderer* sprite = handDisplay.Get()) {
        engine::Color c = displayColor;
        c.a = alpha;
        sprite->color = c;
    }
    Hand()->SetLocalScale({scale, scale, scale});
}

void HandTutorialPath::Reset() {
    currentIndex = 0;
    deltaTicker = segmentTicker = delta = oldDelta = 0;
    speed = baseSpeed;
}

bool HandTutorialPath::NextSegment() {
    if (points.size() < 2) return false;
    ++currentIndex;
    if (currentIndex >= static_cast<int>(points.size())) return false;
    startPos = points[size_t(currentIndex - 1)];
    nextPos = points[size_t(currentIndex)];
    const float length = Vector3::Distance(startPos, nextPos);
    speed = length > 0 ? baseSpeed / length : baseSpeed;
    return true;
}

void HandTutorialPath::SetState(STATE s) {
    if (s == state) return;
    state = s;
    switch (s) {
        case STATE::HIDE:
            if (engine::GameObject* shown = displayTransform.Get()) shown->SetActive(false);
            break;
        case STATE::SHOW:
            SetState(STATE::FADE_IN);
            break;
        case STATE::FADE_IN:
            if (points.empty()) break;
            Hand()->SetLocalPosition(points.front());
            if (engine::GameObject* shown = displayTransform.Get()) shown->SetActive(true);
            ticker = 0;
            startAlpha = 0, nextAlpha = 1;
            startScale = 2 * handSize, nextScale = handSize;
            SetLook(startAlpha, startScale);
            nextState = STATE::PLAYING;
            break;
        case STATE::FADE_OUT:
            ticker = 0;
            startAlpha = 1, nextAlpha = 0;
            startScale = handSize, nextScale = 2 * handSize;
            SetLook(startAlpha, startScale);
            nextState = STATE::WAIT;
            break;
        case STATE::PLAYING:
            Reset();
            if (!NextSegment()) SetState(STATE::FADE_OUT);
            break;
        case STATE::WAIT:
            ticker = 0;
            break;
        default:
            break;
    }
}

Vector3 HandTutorialPath::GetPosition(float dt, const Vector3& current) {
    if (points.empty()) return current;
    if (points.size() == 1) return points.front();
    if (deltaTicker >= 1) return current;
    deltaTicker += speed * dt;
    segmentTicker += (std::min(deltaTicker, 1.0f) - oldDelta) * static_cast<float>(points.size());
    oldDelta = delta = std::min(deltaTicker, 1.0f);
    segmentTicker = std::max(segmentTicker, 0.0f);
    while (segmentTicker >= 1) {
        if (!NextSegment()) return current;
        segmentTicker -= 1;
    }
    if (deltaTicker >= 1) deltaTicker -= 1;
    return {EaseOut(startPos.x, nextPos.x, segmentTicker), EaseOut(startPos.y, nextPos.y, segmentTicker),
            EaseOut(startPos.z, nextPos.z, segmentTicker)};
}

void HandTutorialPath::Update() {
    const float dt = engine::Time::DeltaTime();
    switch (state) {
        case STATE::FADE_IN:
        case STATE::FADE_OUT:
            if (points.empty() || ticker >= FADE_TIMER) break;
            ticker = std::min(ticker + dt, FADE_TIMER);
            SetLook(EaseOut(startAlpha, nextAlpha, 4 * ticker), EaseOut(startScale, nextScale, 4 * ticker));
            if (ticker >= FADE_TIMER) SetState(nextState);
            break;
        case STATE::WAIT:
            if (ticker < waitTime) {
                ticker += dt;
                if (ticker > waitTime) SetState(STATE::FADE_IN);
            }
            break;
        case STATE::PLAYING: {
            const Vector3 current = Hand()->LocalPosition();
            const Vector3 next = GetPosition(dt, current);
            if (next != current) {
                Hand()->SetLocalPosition(next);
            } else if (IsLoop) {
                Reset();
                if (!NextSegment()) SetState(STATE::FADE_OUT);
            } else {
                SetState(STATE::FADE_OUT);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace Base
