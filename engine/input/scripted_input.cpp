// Scripted pointers: each action presses, moves and releases fingers through Input::FeedPointer frame by
// frame.
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/internal/camera_bridge.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
/// Float frame times add up to slightly less than the duration they stand for.
constexpr float TIME_SLACK = 1e-4f;

/// The point a fraction (0..1) of the way along a polyline, by length.
Vector2 AlongPath(const std::vector<Vector2>& points, float fraction) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += Vector2::Distance(points[i - 1], points[i]);
    float want = std::clamp(fraction, 0.0f, 1.0f) * total;
    for (size_t i = 1; i < points.size(); ++i) {
        float piece = Vector2::Distance(points[i - 1], points[i]);
        if (piece > 0 && want <= piece) return Vector2::Lerp(points[i - 1], points[i], want / piece);
        want -= piece;
    }
    return points.back();
}
}  // namespace

Vector2 InputPoint::ToScreen() const {
    switch (space) {
        case Space::SCREEN:
            return {value.x, value.y};
        case Space::VIEWPORT:
            return {value.x * static_cast<float>(Screen::Width()),
                    value.y * static_cast<float>(Screen::Height())};
        case Space::WORLD:
            break;
    }
    Vector2 screen;
    if (detail::MainCameraWorldToScreen(value, screen)) return screen;
    Log::Warning("Input", "scripted world point with no main camera; using the screen centre");
    return {Screen::Width() * 0.5f, Screen::Height() * 0.5f};
}

struct ScriptedInput::Action {
    enum class Kind { TAP, DRAG, HOLD, PINCH, WAIT } kind = Kind::WAIT;
    std::vector<InputPoint> path;
    float seconds = 0;
    int finger = 0;
    float startDistance = 0, endDistance = 0;
    bool releaseNext = false;
    /// Fingers this action holds down and where they are, for the release and for Clear.
    std::vector<std::pair<int, Vector2>> held;

    void Place(float fraction) {
        held.clear();
        if (kind == Kind::PINCH) {
            Vector2 centre = path[0].ToScreen();
            float half =
                (startDistance + (endDistance - startDistance) * std::clamp(fraction, 0.0f, 1.0f)) / 2;
            held = {{0, centre - Vector2(half, 0)}, {1, centre + Vector2(half, 0)}};
        } else {
            std::vector<Vector2> points;
            for (const InputPoint& p : path)
                points.push_back(p.ToScreen());
            held = {{finger, AlongPath(points, fraction)}};
        }
        for (const auto& [id, at] : held)
            Input::FeedPointer(id, at, true);
    }
    void Release() {
        for (const auto& [id, at] : held)
            Input::FeedPointer(id, at, false);
        held.clear();
    }
};

ScriptedInput::ScriptedInput() = default;
ScriptedInput::~ScriptedInput() = default;

void ScriptedInput::Tap(InputPoint at, int fingerId) {
    auto a = std::make_unique<Action>();
    a->kind = Action::Kind::TAP;
    a->path = {at};
    a->finger = fingerId;
    queue.push_back(std::move(a));
}

void ScriptedInput::Drag(std::vector<InputPoint> path, float seconds, int fingerId) {
    if (path.empty()) {
        Log::Warning("Input", "scripted drag with an empty path ignored");
        return;
    }
    auto a = std::make_unique<Action>();
    a->kind = Action::Kind::DRAG;
    a->path = std::move(path);
    a->seconds = std::max(seconds, 0.0f);
    a->finger = fingerId;
    queue.push_back(std::move(a));
}

void ScriptedInput::Hold(InputPoint at, float seconds, int fingerId) {
    Drag({at}, seconds, fingerId);
    queue.back()->kind = Action::Kind::HOLD;
}

void ScriptedInput::Pinch(InputPoint centre, float startDistance, float endDistance, float seconds) {
    auto a = std::make_unique<Action>();
    a->kind = Action::Kind::PINCH;
    a->path = {centre};
    a->seconds = std::max(seconds, 0.0f);
    a->startDistance = std::max(startDistance, 0.0f);
    a->endDistance = std::max(endDistance, 0.0f);
    queue.push_back(std::move(a));
}

void ScriptedInput::Wait(float seconds) {
    auto a = std::make_unique<Action>();
    a->seconds = std::max(seconds, 0.0f);
    queue.push_back(std::move(a));
}

bool ScriptedInput::Busy() const {
    return !queue.empty();
}

void ScriptedInput::Clear() {
    if (!queue.empty()) queue.front()->Release();
    queue.clear();
    started = false;
}

void ScriptedInput::Advance(float dt) {
    while (!queue.empty()) {
        Action& a = *queue.front();
        if (!started) {
            started = true;
            elapsed = 0;
            if (a.kind != Action::Kind::WAIT) {
                a.Place(0);
                return;
            }
        } else {
            elapsed += dt;
        }
        bool due = elapsed + TIME_SLACK >= a.seconds;
        switch (a.kind) {
            case Action::Kind::WAIT:
                if (!due) return;
                break;  // a finished wait lets the next action start in the same frame
            case Action::Kind::TAP:
                a.Release();
                break;
            case Action::Kind::HOLD:
                if (!due) return;
                a.Release();
                break;
            case Action::Kind::DRAG:
            case Action::Kind::PINCH:
                if (!a.releaseNext) {
                    // Move (reaching the end once due), and release on the following frame.
                    a.Place(a.seconds > 0 ? elapsed / a.seconds : 1);
                    a.releaseNext = due;
                    return;
                }
                a.Release();
                break;
        }
        bool wasWait = a.kind == Action::Kind::WAIT;
        queue.pop_front();
        started = false;
        if (!wasWait) return;
    }
}

}  // namespace engine
