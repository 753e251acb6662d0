// Splitting a polygon outline into convex pieces Box2D accepts: at most 8 points, counter-clockwise, not
// tiny.
#include <algorithm>
#include <cmath>

#include "engine/physics2d/internal/world_impl2d.h"

namespace engine::physics2d {

namespace {

// Box2D welds points closer than half its linear slop and turns a degenerate hull into a unit box, so
// pieces are checked against a margin above that first.
constexpr float MIN_POINT_DISTANCE = 0.005f;
constexpr float MIN_AREA = 1e-6f;

float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) {
    return b2Cross(a - o, b - o);
}

float SignedArea(const std::vector<b2Vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i)
        area += b2Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

bool Usable(const std::vector<b2Vec2>& piece) {
    if (piece.size() < 3 || std::fabs(SignedArea(piece)) < MIN_AREA) return false;
    for (size_t i = 0; i < piece.size(); ++i) {
        for (size_t j = i + 1; j < piece.size(); ++j) {
            if (b2Distance(piece[i], piece[j]) < MIN_POINT_DISTANCE) return false;
        }
    }
    return true;
}

bool IsConvex(const std::vector<b2Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-7f) return false;
    }
    return true;
}

bool Inside(const b2Vec2& q, const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<b2Vec2>> Triangles(std::vector<b2Vec2> p) {
    std::vector<std::vector<b2Vec2>> out;
    size_t guard = p.size() * p.size();
    while (p.size() > 3 && guard-- > 0) {
        const size_t n = p.size();
        for (size_t i = 0; i < n; ++i) {
            const b2Vec2& a = p[(i + n - 1) % n];
            const b2Vec2& b = p[i];
            const b2Vec2& c = p[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k != i && k != (i + 1) % n && k != (i + n - 1) % n) empty = !Inside(p[k], a, b, c);
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}

}  // namespace

std::vector<std::vector<b2Vec2>> ConvexPieces(const std::vector<b2Vec2>& outline) {
    std::vector<b2Vec2> p;
    for (const b2Vec2& v : outline) {
        if (p.empty() || b2Distance(p.back(), v) >= MIN_POINT_DISTANCE) p.push_back(v);
    }
    while (p.size() > 1 && b2Distance(p.front(), p.back()) < MIN_POINT_DISTANCE)
        p.pop_back();
    std::vector<std::vector<b2Vec2>> pieces;
    if (!Usable(p)) return pieces;
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p)) {
        // A fan of sub-polygons from the first point keeps each within Box2D's 8 points.
        for (size_t start = 1; start + 1 < p.size(); start += b2_maxPolygonVertices - 2) {
            std::vector<b2Vec2> piece{p[0]};
            for (size_t i = start; i < p.size() && piece.size() < b2_maxPolygonVertices; ++i)
                piece.push_back(p[i]);
            if (Usable(piece)) pieces.push_back(std::move(piece));
        }
        return pieces;
    }
    for (auto& t : Triangles(p)) {
        if (Usable(t)) pieces.push_back(std::move(t));
    }
    return pieces;
}

}  // namespace engine::physics2d
