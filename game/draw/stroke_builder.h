// StrokeBuilder: the rules that turn finger positions into the points of a drawn stroke.
#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace DrawPuzzle3DGame {

/// Points are in the stroke's own frame, the first at the origin. A move commits a point once it is more
/// than MIN_DISTANCE from the last committed one and turns by more than MIN_ANGLE from the last segment;
/// along a straight run the last point slides with the finger instead. Over an obstacle the stroke is
/// blocked, and it resumes only once the finger comes back within MIN_DISTANCE of its visible end. Pure.
class StrokeBuilder {
public:
    static constexpr float MIN_DISTANCE = 0.05f;
    /// Half a degree, in radians.
    static constexpr float MIN_ANGLE = 0.008726646f;

    /// What a move did: nothing, committed the second point, committed a later one, or slid the last one.
    enum class Step { NONE, FIRST_SEGMENT, ADDED, SLID };

    /// Starts a new stroke at the origin; a block left over from the last stroke is lifted.
    void Begin();
    /// The finger is over an obstacle: moves do nothing until it comes back to the stroke's end.
    void Block() { blocked = true; }
    /// The finger at `p`, in the stroke's frame.
    Step MoveTo(const engine::Vector3& p);
    /// Replaces the points (tools and benchmarks build strokes without a finger).
    void Set(const std::vector<engine::Vector3>& points);
    /// Forgets the points; a block stays.
    void Clear() { points.clear(); }

    const std::vector<engine::Vector3>& Points() const { return points; }
    bool IsBlocked() const { return blocked; }
    /// True when the turn from `lastDirection` to `direction` is more than MIN_ANGLE (false for a zero one).
    static bool Turns(const engine::Vector3& lastDirection, const engine::Vector3& direction);

private:
    std::vector<engine::Vector3> points;
    engine::Vector3 lastDirection;
    engine::Vector3 lastPoint;
    bool blocked = false;
};

}  // namespace DrawPuzzle3DGame
