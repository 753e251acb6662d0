// HandTutorialPath: the state machine of fades, path playing and waits.
#include "game/levels/hand_tutorial_path.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace Base {

namespace {
// Animates a tutorial hand that fades in at the first point, glides along the path, fades out,
// waits and starts again. Awake copies the path from the children of a root object and asks for
// the hidden state; setting the state to SHOW begins the cycle. SetState performs what happens on
// entering a state, while Tick advances the current one each frame and calls SetState when it is
// done. Fades and waits share one timer, which is reset on entry, and the path keeps its own
// progress counters.
float EaseOutQuad(float from, float to, float t) {
    return from + (to - from) * (1 - (1 - t) * (1 - t));
}
}  // namespace

engine::GameObject* HandTutorialPath::Display() const {
    if (engine::GameObject* d = displayTransform.Get()) return d;
    return &GetGameObject();
}

void HandTutorialPath::Awake() {
    // The sprite's own colour is kept as the base, because Apply overwrites the alpha on the
    // sprite during each fade.
    if (auto* sprite = handDisplay.Get()) displayColor = sprite->color;
    points.clear();
    if (engine::GameObject* root = pointsRoot.Get()) {
        // The positions are copied once, so moving the children afterwards does not change the
        // path.
        engine::Transform& t = root->GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i)
            points.push_back(t.GetChild(i)->LocalPosition());
    }
    pointCount = static_cast<int>(points.size());
    SetState(STATE::HIDE);
}

void HandTutorialPath::Update() {
    Tick(engine::Time::DeltaTime());
}

void HandTutorialPath::Apply(float alpha, float scale) {
    if (auto* sprite = handDisplay.Get()) {
        engine::Color c = displayColor;
        c.a = alpha;
        sprite->color = c;
        sprite->GetTransform().SetLocalScale({scale, scale, 1});
    }
}

void HandTutorialPath::SetHandPosition(const engine::Vector3& p) {
    if (auto* sprite = handDisplay.Get()) sprite->GetTransform().SetLocalPosition(p);
}

engine::Vector3 HandTutorialPath::HandPosition() const {
    auto* sprite = handDisplay.Get();
    return sprite ? sprite->GetTransform().LocalPosition() : engine::Vector3();
}

float HandTutorialPath::Alpha() const {
    auto* sprite = handDisplay.Get();
    return sprite ? sprite->color.a : 0;
}

float HandTutorialPath::Scale() const {
    auto* sprite = handDisplay.Get();
    return sprite ? sprite->GetTransform().LocalScale().x : 0;
}

bool HandTutorialPath::IsShown() const {
    return Display()->ActiveSelf();
}

void HandTutorialPath::StartFade(float fromAlpha, float toAlpha, float fromScale, float toScale, STATE then) {
    ticker = 0;
    startAlpha = fromAlpha;
    nextAlpha = toAlpha;
    startScale = fromScale;
    nextScale = toScale;
    nextState = then;
    // The start values are applied at once, so the hand does not show the look of the previous
    // fade until the next tick.
    Apply(fromAlpha, fromScale);
}

void HandTutorialPath::Reset() {
    currentIndex = 0;
    deltaTicker = segmentTicker = delta = oldDelta = 0;
    speed = baseSpeed;
}

void HandTutorialPath::SetState(STATE s) {
    // Entering the current state again does nothing, so a repeated call cannot restart a fade or a
    // wait.
    if (s == state) return;
    state = s;
    switch (s) {
        case STATE::HIDE:
            Display()->SetActive(false);
            break;
        case STATE::SHOW:
            // SHOW passes straight on to FADE_IN, so asking for it again restarts the hand from
            // the first point, even in mid-fade.
            SetState(STATE::FADE_IN);
            break;
        case STATE::FADE_IN:
            // Without points the hand is not shown, and Tick leaves the state as it is.
            if (pointCount < 1) break;
            SetHandPosition(points[0]);
            Display()->SetActive(true);
            // The hand shrinks from double size to handSize as it appears, like a finger coming
            // down; FADE_OUT runs the same change backwards.
            StartFade(0, 1, 2 * handSize, handSize, STATE::PLAYING);
            break;
        case STATE::FADE_OUT:
            StartFade(1, 0, handSize, 2 * handSize, STATE::WAIT);
            break;
        case STATE::PLAYING:
            Reset();
            // With a single point there is no segment to play, so the hand fades out right after
            // fading in.
            if (!NextSegment()) SetState(STATE::FADE_OUT);
            break;
        case STATE::WAIT:
            ticker = 0;
            break;
        case STATE::NONE:
            break;
    }
}

// Moves on to the segment between the previous and the next point; false means the path is used
// up. Reset sets the index to 0, so the first call selects points 0 and 1.
bool HandTutorialPath::NextSegment() {
    if (pointCount < 2) return false;
    ++currentIndex;
    if (currentIndex >= pointCount) return false;
    startPos = points[static_cast<size_t>(currentIndex - 1)];
    nextPos = points[static_cast<size_t>(currentIndex)];
    float length = (nextPos - startPos).Magnitude();
    // Longer segments progress more slowly, which evens out the pace: with baseSpeed 2, a length
    // of 4 gives 0.5. Coinciding points skip the division by zero.
    speed = length > 0 ? baseSpeed / length : baseSpeed;
    return true;
}

engine::Vector3 HandTutorialPath::GetPosition(float dt, const engine::Vector3& current) {
    if (pointCount < 1) return current;
    if (pointCount == 1) return points[0];
    if (deltaTicker >= 1) return current;
    deltaTicker += speed * dt;
    // Overall progress is stretched by the number of points to give progress within a segment.
    // With 3 points and steps of 0.1, segmentTicker grows by 0.3 a call; the fourth call reaches
    // 1.2, so the next segment starts at 0.2.
    segmentTicker += (std::min(deltaTicker, 1.0f) - oldDelta) * static_cast<float>(pointCount);
    oldDelta = delta = std::min(deltaTicker, 1.0f);
    if (segmentTicker < 0) segmentTicker = 0;
    // A loop rather than a single check, because a long frame can cross several segments.
    while (segmentTicker >= 1) {
        // Returning the unchanged position is the signal by which Tick recognizes the end of the
        // path.
        if (!NextSegment()) return current;
        segmentTicker -= 1;
    }
    if (deltaTicker >= 1) deltaTicker -= 1;
    // All axes share the same eased progress, so the hand stays on the straight line between the
    // points. It starts fast and slows down: halfway through a segment it has covered 75 percent,
    // 3 units out of 4.
    return {EaseOutQuad(startPos.x, nextPos.x, segmentTicker),
            EaseOutQuad(startPos.y, nextPos.y, segmentTicker),
            EaseOutQuad(startPos.z, nextPos.z, segmentTicker)};
}

void HandTutorialPath::Tick(float dt) {
    switch (state) {
        case STATE::FADE_IN:
        case STATE::FADE_OUT: {
            if (pointCount < 1 || ticker >= FADE_TIMER) break;
            // Capped, so the last step lands on the end of the fade however long the frame was.
            ticker = std::min(ticker + dt, FADE_TIMER);
            // Tied to FADE_TIMER: the easing reaches its target when ticker is 0.25, so the factor
            // and the timer must be changed together.
            float t = 4 * ticker;
            Apply(EaseOutQuad(startAlpha, nextAlpha, t), EaseOutQuad(startScale, nextScale, t));
            if (ticker >= FADE_TIMER) SetState(nextState);
            break;
        }
        case STATE::WAIT:
            if (ticker < waitTime) {
                ticker += dt;
                if (ticker > waitTime) SetState(STATE::FADE_IN);
            }
            break;
        case STATE::PLAYING: {
            engine::Vector3 current = HandPosition();
            engine::Vector3 next = GetPosition(dt, current);
            if (!(next == current)) {
                SetHandPosition(next);
            } else if (IsLoop) {
                // A looping path jumps back to its first segment without fading.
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
