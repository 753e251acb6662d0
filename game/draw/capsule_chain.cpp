// Splits a stroke into nearly straight runs for its capsule colliders.
#include "game/draw/capsule_chain.h"

#include <cstddef>

namespace DrawPuzzle3DGame {

using engine::Vector3;

std::vector<CapsuleRun> ComputeCapsuleRuns(const std::vector<Vector3>& points) {
    std::vector<CapsuleRun> runs;
    const size_t n = points.size();
    if (n < 2) return runs;
    const size_t last = n - 1;
    size_t s = 0;
    while (s < last) {
        const Vector3 reference = points[s + 1] - points[s];
        Vector3 sum = points[s] + points[s + 1];
        size_t e = s + 1;
        // A segment that turns 2.5 degrees or more from the run's first one begins the next run.
        while (e < last && Vector3::Angle(reference, points[e + 1] - points[e]) < CAPSULE_RUN_ANGLE) {
            ++e;
            sum += points[e];
        }
        CapsuleRun run;
        run.start = static_cast<int>(s);
        run.end = static_cast<int>(e);
        run.center = sum / static_cast<float>(e - s + 1);
        run.height = Vector3::Distance(points[s], points[e]);
        run.direction = (points[e] - points[s]).Normalized();
        runs.push_back(run);
        s = e;
    }
    return runs;
}

}  // namespace DrawPuzzle3DGame
