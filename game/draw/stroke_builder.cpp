// StrokeBuilder: committing, sliding and resuming the points of a stroke.
#include "game/draw/stroke_builder.h"

#include <algorithm>
#include <cmath>

namespace DrawPuzzle3DGame {

using engine::Vector3;

void StrokeBuilder::Begin() {
    blocked = false;
    points.assign(1, Vector3::Zero());
    lastPoint = Vector3::Zero();
}

StrokeBuilder::Step StrokeBuilder::MoveTo(const Vector3& p) {
    if (points.empty()) return Step::NONE;
    // After crossing an obstacle, drawing resumes only where the line stopped: at its visible end, which
    // along a straight run is the sliding last point rather than the last committed one. That end becomes
    // the committed point the line goes on from.
    if (blocked && Vector3::Distance(p, points.back()) <= MIN_DISTANCE) {
        blocked = false;
        if (points.size() >= 2) lastDirection = points.back() - points[points.size() - 2];
        lastPoint = points.back();
    }
    if (blocked || Vector3::Distance(p, lastPoint) <= MIN_DISTANCE) return Step::NONE;
    const Vector3 d = p - lastPoint;
    if (points.size() < 2) {
        lastDirection = d;
        lastPoint = p;
        points.push_back(p);
        return Step::FIRST_SEGMENT;
    }
    if (Turns(lastDirection, d)) {
        lastDirection = d;
        lastPoint = p;
        points.push_back(p);
        return Step::ADDED;
    }
    points.back() = p;
    return Step::SLID;
}

void StrokeBuilder::Set(const std::vector<Vector3>& newPoints) {
    points = newPoints;
}

bool StrokeBuilder::Turns(const Vector3& a, const Vector3& b) {
    const float lengths = a.Magnitude() * b.Magnitude();
    if (!(lengths > 0)) return false;
    const float c = std::clamp(Vector3::Dot(a, b) / lengths, -1.0f, 1.0f);
    return std::acos(c) > MIN_ANGLE;
}

}  // namespace DrawPuzzle3DGame
