// The capsule chain of a drawn stroke: one capsule per nearly straight run of its segments.
#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace DrawPuzzle3DGame {

/// One capsule of the chain, in the stroke's local frame.
struct CapsuleRun {
    /// Index of the run's first and last stroke point.
    int start = 0;
    int end = 0;
    /// Mean of the run's points p(start) ... p(end).
    engine::Vector3 center;
    /// Distance from p(start) to p(end).
    float height = 0;
    /// normalise(p(end) - p(start)): the capsule's axis.
    engine::Vector3 direction;
};

/// Segments whose directions stay within this many degrees of a run's reference join the run.
inline constexpr float CAPSULE_RUN_ANGLE = 2.5f;

/// Cuts `points` (two or more) into runs: a run's reference is its own first segment; each following
/// segment joins while it is within CAPSULE_RUN_ANGLE of the reference, and the first segment that is not
/// starts the next run, so a capsule never cuts across a sharp turn. Every segment belongs to exactly one
/// run and consecutive runs share their end point. Fewer than two points give no runs. Pure.
std::vector<CapsuleRun> ComputeCapsuleRuns(const std::vector<engine::Vector3>& points);

}  // namespace DrawPuzzle3DGame
