// The focus navigator's frame: keys and the stick applied to the focus, the press and the cursor.
#include "engine/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/internal/ui_draw_list.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {
// Input is queued as it arrives and applied once per input phase, to a focus over widgets and
// world objects and to a cursor in screen pixels. OnInput drains the queue through ApplyKey, then
// looks for stick edges, then moves the cursor, so the cursor uses the held keys just updated.
// Step and Move rebuild the target list and settle on a target through FocusOn. Press either
// submits the focused widget or feeds a pointer to the input layer at the cursor.
FocusNavigator* current = nullptr;
uint64_t freeCursorFrame = 0;
bool freeCursorAsked = false;

// These numbers index held, stickOut, DIRECTIONS and the values array in StickEdges, and
// MoveCursor reads held by them too, so a new order must be made in all of those places. Keys that
// are not arrows give -1.
int Arrow(NavKey key) {
    switch (key) {
        case NavKey::UP:
            return 0;
        case NavKey::DOWN:
            return 1;
        case NavKey::LEFT:
            return 2;
        case NavKey::RIGHT:
            return 3;
        default:
            return -1;
    }
}

constexpr FocusDirection DIRECTIONS[4] = {FocusDirection::UP, FocusDirection::DOWN, FocusDirection::LEFT,
                                          FocusDirection::RIGHT};
}  // namespace

FocusNavigator& FocusNavigator::Install(Engine& engine) {
    if (FocusNavigator* existing = engine.FindModule<FocusNavigator>()) return *existing;
    return engine.AddOwnedModule(std::make_unique<FocusNavigator>());
}

FocusNavigator* FocusNavigator::Current() {
    return current;
}

FocusNavigator::FocusNavigator() {
    order = ORDER;
    current = this;
    // A request from an earlier engine (frame counts start again) is not one for this one.
    freeCursorAsked = false;
    UiDrawList::SetOverlay([this](std::vector<UiQuad>& out) { AppendRing(out); });
}

FocusNavigator::~FocusNavigator() {
    // A navigator built later has already replaced both the pointer and the overlay callback, so
    // an older one must leave them alone. The current one has to clear the callback because it
    // captures `this`.
    if (current == this) {
        current = nullptr;
        UiDrawList::SetOverlay({});
    }
}

void FocusNavigator::RequestFreeCursor() {
    freeCursorAsked = true;
    freeCursorFrame = Time::FrameCount();
}

bool FocusNavigator::FreeCursorWanted() const {
    // A request made in frame 10 holds in frames 10 and 11 and has lapsed by frame 12, so a scene
    // has to keep asking.
    return freeCursorAsked && freeCursorFrame + 1 >= Time::FrameCount();
}

void FocusNavigator::FeedKey(NavKey key, bool down, bool slowKey) {
    pending.push_back({key, down, slowKey});
}

void FocusNavigator::FeedStick(Vector2 deflection) {
    stick = {std::clamp(deflection.x, -1.0f, 1.0f), std::clamp(deflection.y, -1.0f, 1.0f)};
}

void FocusNavigator::Reset() {
    // The up goes out before the state is dropped, or the input layer would keep the cursor's
    // finger down.
    if (pressHeld) Press(false);
    focused = nullptr;
    focusedWorld = false;
    ringVisible = false;
    cursorActive = false;
}

void FocusNavigator::ReleaseAll() {
    for (bool& h : held)
        h = false;
    stick = {0, 0};
    Press(false);
}

bool FocusNavigator::WidgetFocused() const {
    return focused.Get() && !focusedWorld;
}

void FocusNavigator::OnInput() {
    // Keys meant for a field being edited stay with it; a key held when editing began counts as let go.
    if (EventSystem* events = EventSystem::Current(); events && events->Selected()) {
        pending.clear();
        ReleaseAll();
    }
    // A focused target that went away (its view closed) leaves no focus behind.
    if (GameObject* f = focused.Get(); f && !f->ActiveInHierarchy()) focused = nullptr;
    if (!focused.Get()) focusedWorld = false;
    std::vector<KeyFeed> feeds;
    // Swapping first means a key fed from inside a handler (Submit or backRequested) waits for the
    // next frame and does not grow the vector being walked.
    feeds.swap(pending);
    for (const KeyFeed& feed : feeds)
        ApplyKey(feed);
    StickEdges();
    MoveCursor(Time::UnscaledDeltaTime());
}

void FocusNavigator::ApplyKey(const KeyFeed& feed) {
    // The latest feed sets the speed, releases included.
    slow = feed.slow;
    const int arrow = Arrow(feed.key);
    if (arrow >= 0) held[arrow] = feed.down;
    if (!feed.down) {
        if (feed.key == NavKey::PRESS) Press(false);
        return;
    }
    ringVisible = true;
    // This runs before the switch so that a press with nothing focused finds the cursor active and
    // goes down at mid-screen, where Press would otherwise call Step.
    if (FreeCursorWanted() && !WidgetFocused() && !cursorActive) {
        cursorActive = true;
        cursor = {static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2};
    }
    switch (feed.key) {
        case NavKey::NEXT:
            return Step(1);
        case NavKey::PREVIOUS:
            return Step(-1);
        case NavKey::PRESS:
            return Press(true);
        case NavKey::BACK:
            return backRequested.Invoke();
        default:
            // While pressing, or on the free cursor, the arrows move the cursor (MoveCursor).
            if (pressHeld || (FreeCursorWanted() && !WidgetFocused())) return;
            // The index is 0 to 3 here, since the four other keys have their own cases.
            return Move(DIRECTIONS[arrow]);
    }
}

void FocusNavigator::StickEdges() {
    const float values[4] = {stick.y, -stick.y, -stick.x, stick.x};
    for (int i = 0; i < 4; ++i) {
        const bool out = values[i] >= STICK_STEP;
        // Only crossing the threshold steps: a stick kept at 0.8 moves the focus once and must
        // fall below 0.5 before it can again. A diagonal of (0.6, 0.6) steps up and then right.
        if (out && !stickOut[i] && !pressHeld && !(FreeCursorWanted() && !WidgetFocused())) {
            ringVisible = true;
            Move(DIRECTIONS[i]);
        }
        // Recorded even when the step was withheld, so a stick still out when a press ends does
        // not make the focus jump.
        stickOut[i] = out;
    }
    if (stick.Magnitude() > STICK_DEAD_ZONE && FreeCursorWanted() && !WidgetFocused() && !cursorActive) {
        ringVisible = true;
        cursorActive = true;
        cursor = {static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2};
    }
}

void FocusNavigator::FocusOn(const FocusTarget& target) {
    focused = target.object;
    focusedWorld = target.world;
    // The cursor goes to the object's centre because Press feeds the pointer there. A widget needs
    // no cursor, as Press submits it directly.
    if (target.world) {
        cursor = target.rect.Center();
        cursorActive = false;
    }
}

void FocusNavigator::Step(int delta) {
    const std::vector<FocusTarget> targets = Targets();
    // On the free cursor, the cursor itself is one stop of the cycle: past the last widget, back to it.
    const bool cursorStop = FreeCursorWanted();
    const int count = static_cast<int>(targets.size()) + (cursorStop ? 1 : 0);
    if (count == 0) return;
    // Position in the cycle: targets.size() stands for the cursor, -1 for no position.
    int at = cursorStop && !focused.Get() ? static_cast<int>(targets.size()) : -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].object.Get() == focused.Get()) at = static_cast<int>(i);
    }
    // With three targets and the cursor stop, count is 4: forward from 3 gives 0, and back from 0
    // gives (-1 % 4 + 4) % 4 = 3. The added count is needed because % keeps the sign in C++.
    int next = at < 0 ? (delta > 0 ? 0 : count - 1) : ((at + delta) % count + count) % count;
    if (next == static_cast<int>(targets.size())) {
        focused = nullptr;
        focusedWorld = false;
        return;
    }
    FocusOn(targets[static_cast<size_t>(next)]);
}

void FocusNavigator::Move(FocusDirection direction) {
    const std::vector<FocusTarget> targets = Targets();
    if (targets.empty()) return;
    const FocusTarget* from = nullptr;
    std::vector<Rect> rects;
    for (const FocusTarget& t : targets) {
        rects.push_back(t.rect);
        if (t.object.Get() == focused.Get()) from = &t;
    }
    // A focus that is no longer among the targets, for instance because something covers it,
    // restarts at the first in reading order.
    if (!from) return FocusOn(targets.front());
    if (auto best = FocusOrder::Nearest(rects, from->rect, direction)) FocusOn(targets[*best]);
}

void FocusNavigator::Press(bool down) {
    if (!down) {
        if (!pressHeld) return;
        pressHeld = false;
        Input::FeedPointer(CURSOR_FINGER, cursor, false);
        return;
    }
    GameObject* target = focused.Get();
    if (target && !focusedWorld) {
        for (const auto& c : target->Components()) {
            // A widget press never sets pressHeld, so letting the key go does nothing more.
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->Submit()) return;
        }
        return;
    }
    if (!target && !cursorActive) {
        // Nothing chosen yet: the first press only shows where the focus starts.
        Step(1);
        return;
    }
    // Enter and Space are both PRESS: the second one down adds nothing, and the first one released
    // ends the press.
    if (pressHeld) return;
    pressHeld = true;
    Input::FeedPointer(CURSOR_FINGER, cursor, true);
}

void FocusNavigator::MoveCursor(float dt) {
    const bool moving = pressHeld || (cursorActive && FreeCursorWanted() && !WidgetFocused());
    if (!moving) return;
    Vector2 v{(held[3] ? 1.0f : 0.0f) - (held[2] ? 1.0f : 0.0f),
              (held[0] ? 1.0f : 0.0f) - (held[1] ? 1.0f : 0.0f)};
    if (slow) v = v * SLOW_FACTOR;
    // Added after the slow factor, so Shift slows the arrows but not the stick.
    if (stick.Magnitude() > STICK_DEAD_ZONE) v = v + stick;
    if (v.x == 0 && v.y == 0) return;
    // On a screen 1080 pixels high this is 378 pixels a second, or 6.3 a frame at 60 frames a
    // second.
    const float speed = CURSOR_SPEED * static_cast<float>(Screen::Height());
    const Vector2 next = cursor + v * (speed * dt);
    cursor = {std::clamp(next.x, 0.0f, static_cast<float>(Screen::Width() - 1)),
              std::clamp(next.y, 0.0f, static_cast<float>(Screen::Height() - 1))};
    cursorActive = true;
    if (pressHeld) Input::FeedPointer(CURSOR_FINGER, cursor, true);
}

}  // namespace engine
