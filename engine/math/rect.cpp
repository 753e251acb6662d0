// Rect helpers that need the maths library.
#include "engine/math/rect.h"

#include "engine/math/mathf.h"

namespace engine {

bool Rect::Approximately(const Rect& a, const Rect& b, float eps) {
    return Mathf::Abs(a.x - b.x) <= eps && Mathf::Abs(a.y - b.y) <= eps &&
           Mathf::Abs(a.width - b.width) <= eps && Mathf::Abs(a.height - b.height) <= eps;
}

}  // namespace engine
