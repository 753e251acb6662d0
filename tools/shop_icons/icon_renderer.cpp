// Projection of a template's primitives, their outlines and the SVG they make.
#include "tools/shop_icons/icon_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace shopicons {

namespace {

using engine::Matrix4x4;
using engine::Vector3;

struct Point {
    float x, y;
};

// One thing to draw, in world units with y up; RenderIcon turns it into pixels. A non-empty sprite
// selects the picture, which uses center, width and height; otherwise the outline is drawn with
// color, opacity and lit.
struct Shape {
    std::vector<Point> outline;  // convex, counter-clockwise
    float depth = 0;             // larger is farther from the camera
    std::string color;           // "#RRGGBB"
    float opacity = 1;
    bool lit = true;
    std::string sprite;  // a sprite's path instead of an outline
    Point center{0, 0};
    float width = 0, height = 0;
};

constexpr float PI = 3.14159265f;

Vector3 ReadVector(const nlohmann::json& o, const char* key, Vector3 fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_array() || it->size() != 3) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

/// Points on the surface of a built-in shape of unit size, enough for its outline from any side.
std::vector<Vector3> ShapePoints(const std::string& mesh) {
    // An unknown mesh name matches no branch and returns an empty list, which Collect skips.
    std::vector<Vector3> points;
    const int ring = 32;
    auto circle = [&](float radius, float y) {
        for (int i = 0; i < ring; ++i) {
            float a = 2 * PI * static_cast<float>(i) / ring;
            points.push_back({radius * std::cos(a), y, radius * std::sin(a)});
        }
    };
    auto sphere = [&](float radius, float centerY, float fromLat, float toLat) {
        // Nine circles run from one latitude to the other, both ends included, so a full sphere
        // steps by 22.5 degrees. At a pole the circle shrinks to practically one spot, which adds
        // nothing visible to the hull.
        for (int k = 0; k <= 8; ++k) {
            float lat = fromLat + (toLat - fromLat) * static_cast<float>(k) / 8;
            circle(radius * std::cos(lat), centerY + radius * std::sin(lat));
        }
    };
    if (mesh == "Cube") {
        // The three low bits of i pick the sign of x, y and z: i = 5 gives (0.5, -0.5, 0.5).
        for (int i = 0; i < 8; ++i)
            points.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    } else if (mesh == "Sphere") {
        sphere(0.5f, 0, -PI / 2, PI / 2);
    } else if (mesh == "Capsule") {
        // Two half spheres centred at -0.5 and 0.5 make a capsule from -1 to 1. The straight sides
        // need no points, since the hull joins the two halves.
        sphere(0.5f, -0.5f, -PI / 2, 0);
        sphere(0.5f, 0.5f, 0, PI / 2);
    } else if (mesh == "Cylinder") {
        circle(0.5f, -1);
        circle(0.5f, 1);
    } else if (mesh == "Cone") {
        circle(0.5f, -0.5f);
        points.push_back({0, 0.5f, 0});
    } else if (mesh == "Quad") {
        for (int i = 0; i < 4; ++i)
            points.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, 0});
    }
    return points;
}

// Positive when the path from o through a to b turns left with y up, zero when the three lie on a
// line. Hull depends on this sign.
float Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Andrew's monotone chain: the convex hull, counter-clockwise, without repeated points.
std::vector<Point> Hull(std::vector<Point> p) {
    // The chain needs the points from left to right, with ties in x ordered by y, so that equal
    // points end up next to each other.
    std::sort(p.begin(), p.end(), [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Point> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // Popping on zero as well as on a right turn removes points along an edge and repeated
        // points, not just dents.
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // The way back from right to left adds the upper side. The limit t stops it from popping
    // points of the finished lower side.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    // The way back ends on the starting point again, so the last entry is dropped: the four
    // corners of a square leave k at 5 and an outline of 4 points.
    h.resize(k - 1);
    return h;
}

// Walks the object tree depth first and appends an object's own shapes before those of its
// children. That order decides which of two equally deep shapes is painted on top.
void Collect(const nlohmann::json& o, const Matrix4x4& parent, std::vector<Shape>& out) {
    // Returning here also skips the children, so an inactive object hides its whole subtree.
    if (o.contains("active") && o["active"].is_boolean() && !o["active"].get<bool>()) return;
    const Vector3 angles = ReadVector(o, "rotation", {0, 0, 0});
    const Matrix4x4 local =
        Matrix4x4::TRS(ReadVector(o, "position", {0, 0, 0}), engine::Quaternion::Euler(angles),
                       ReadVector(o, "scale", {1, 1, 1}));
    // The parent stands on the left, so a point goes through the object's own placement first and
    // its ancestors' after that.
    const Matrix4x4 world = parent * local;
    for (const auto& c : o.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        if (type == "MeshRenderer") {
            Shape s;
            std::vector<Point> projected;
            float depth = 0;
            const auto points = ShapePoints(c.value("mesh", ""));
            for (const Vector3& p : points) {
                // The projection has no perspective: x and y are kept as they are, and z goes into
                // the depth, averaged over the shape's points.
                Vector3 w = world.MultiplyPoint3x4(p);
                projected.push_back({w.x, w.y});
                depth += w.z;
            }
            // This also keeps the division by the number of points below from meeting zero.
            if (projected.size() < 3) continue;
            s.outline = Hull(projected);
            s.depth = depth / static_cast<float>(points.size());
            const auto material = c.value("material", nlohmann::json::object());
            std::string color = material.value("color", "#FFFFFF");
            // Nine characters mean "#RRGGBBAA". "#FF000080" becomes the colour "#FF0000" with
            // opacity 128/255, about 0.5; the colour must be cut to seven because it is written
            // into the SVG as it stands.
            if (color.size() == 9) {
                s.opacity = static_cast<float>(std::stoi(color.substr(7, 2), nullptr, 16)) / 255.0f;
                color.resize(7);
            }
            s.color = color;
            s.lit = material.value("lit", true);
            out.push_back(std::move(s));
        } else if (type == "SpriteRenderer") {
            Shape s;
            s.sprite = c.value("sprite", "");
            const Vector3 at = world.MultiplyPoint3x4({0, 0, 0});
            const Vector3 scale = world.LossyScale();
            // Sprites of the picture atlases are 160 px at 100 px per unit.
            s.center = {at.x, at.y};
            // A negative scale would make a negative width, hence the absolute value. The box
            // holds no angle, so a sprite is drawn upright.
            s.width = 1.6f * std::abs(scale.x);
            s.height = 1.6f * std::abs(scale.y);
            s.depth = at.z;
            out.push_back(std::move(s));
        }
    }
    for (const auto& child : o.value("children", nlohmann::json::array()))
        Collect(child, world, out);
}

// From 1 upwards the factor's excess moves a channel towards white, and below 1 the factor scales
// it towards black. A channel of 100 becomes 134 with 1.22 and 78 with 0.78.
std::string Shade(const std::string& hex, float factor) {
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        int v = std::stoi(hex.substr(1 + 2 * static_cast<size_t>(i), 2), nullptr, 16);
        float f = factor >= 1 ? static_cast<float>(v) + (255.0f - static_cast<float>(v)) * (factor - 1)
                              : static_cast<float>(v) * factor;
        rgb[i] = std::clamp(static_cast<int>(std::lround(f)), 0, 255);
    }
    char out[8];
    std::snprintf(out, sizeof out, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    return out;
}

std::string Num(float v) {
    char out[32];
    std::snprintf(out, sizeof out, "%.2f", static_cast<double>(v));
    return out;
}

/// The inside of an SVG document (what its root element holds) and its viewBox.
bool SplitSvg(const std::string& svg, std::string& body, std::string& viewBox) {
    // A missing "<svg" carries npos through to the test below. Searching for the closing tag from
    // the end keeps nested svg elements inside the body.
    size_t open = svg.find("<svg");
    size_t openEnd = open == std::string::npos ? open : svg.find('>', open);
    size_t close = svg.rfind("</svg>");
    if (openEnd == std::string::npos || close == std::string::npos || close < openEnd) return false;
    std::string head = svg.substr(open, openEnd - open);
    size_t vb = head.find("viewBox=\"");
    viewBox = vb == std::string::npos ? "0 0 36 36" : head.substr(vb + 9, head.find('"', vb + 9) - vb - 9);
    body = svg.substr(openEnd + 1, close - openEnd - 1);
    return true;
}

}  // namespace

std::optional<std::string> RenderIcon(std::string_view templateJson, const IconOptions& options,
                                      std::string* error) {
    // With exceptions turned off, text that does not parse comes back as a discarded value, tested
    // next.
    auto doc = nlohmann::json::parse(templateJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "the template is not a JSON object";
        return std::nullopt;
    }
    std::vector<Shape> shapes;
    // The root's own placement does not matter to a picture of it.
    nlohmann::json root = doc;
    // The scale is kept: an even one cancels out when the model is fitted to the picture, but an
    // uneven one changes its proportions.
    root.erase("position");
    root.erase("rotation");
    Collect(root, Matrix4x4::Identity(), shapes);
    if (shapes.empty()) {
        if (error) *error = "the template draws nothing";
        return std::nullopt;
    }
    // The bounds start inside out, so the first shape measured replaces all four.
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const Shape& s : shapes) {
        if (!s.sprite.empty()) {
            minX = std::min(minX, s.center.x - s.width / 2);
            maxX = std::max(maxX, s.center.x + s.width / 2);
            minY = std::min(minY, s.center.y - s.height / 2);
            maxY = std::max(maxY, s.center.y + s.height / 2);
        }
        for (Point p : s.outline) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    const float size = static_cast<float>(options.size);
    const float room = size * (1 - 2 * options.margin);
    // The longer side fills the room. At size 256 and margin 0.08 the room is 215.04, so a model 2
    // wide and 1 high gets a scale of 107.52. The small minimum avoids dividing by zero for a
    // model without extent.
    const float scale = room / std::max({maxX - minX, maxY - minY, 1e-3f});
    const float offsetX = size / 2 - (minX + maxX) / 2 * scale;
    // The plus sign belongs with toY, which subtracts: together they put the middle of the model
    // at half the size.
    const float offsetY = size / 2 + (minY + maxY) / 2 * scale;
    auto toX = [&](float x) { return offsetX + x * scale; };
    auto toY = [&](float y) { return offsetY - y * scale; };  // SVG's y runs down

    // SVG paints later elements over earlier ones, so the farthest shape has to come first. The
    // stable sort keeps Collect's order for equal depths.
    std::stable_sort(shapes.begin(), shapes.end(),
                     [](const Shape& a, const Shape& b) { return a.depth > b.depth; });
    std::string defs, body;
    int index = 0;
    for (const Shape& s : shapes) {
        if (!s.sprite.empty()) {
            // Calling an empty std::function would throw, so a caller that sets none simply gets
            // no sprites. A sprite left out here has still counted in the bounds above.
            auto svg = options.spriteSvg ? options.spriteSvg(s.sprite) : std::nullopt;
            std::string inner, viewBox;
            if (!svg || !SplitSvg(*svg, inner, viewBox)) continue;
            // The nested svg is placed by its top-left corner, which with y up is the centre plus
            // half the height. Its viewBox scales the picture to the box.
            body += "<svg x=\"" + Num(toX(s.center.x - s.width / 2)) + "\" y=\"" +
                    Num(toY(s.center.y + s.height / 2)) + "\" width=\"" + Num(s.width * scale) +
                    "\" height=\"" + Num(s.height * scale) + "\" viewBox=\"" + viewBox + "\">" + inner +
                    "</svg>\n";
            continue;
        }
        std::string points;
        for (Point p : s.outline)
            points += Num(toX(p.x)) + "," + Num(toY(p.y)) + " ";
        std::string fill = s.color;
        // Every lit part gets a gradient of its own, since the stops depend on its colour. The id
        // comes from a running index so that parts do not share one.
        if (s.lit) {
            // One light from the upper left, as the scenes have it: a gradient across the part.
            const std::string id = "g" + std::to_string(index++);
            defs += "<linearGradient id=\"" + id +
                    "\" x1=\"0.15\" y1=\"0\" x2=\"0.85\" y2=\"1\">"
                    "<stop offset=\"0\" stop-color=\"" +
                    Shade(s.color, 1.22f) +
                    "\"/>"
                    "<stop offset=\"0.55\" stop-color=\"" +
                    s.color +
                    "\"/>"
                    "<stop offset=\"1\" stop-color=\"" +
                    Shade(s.color, 0.78f) + "\"/></linearGradient>\n";
            fill = "url(#" + id + ")";
        }
        body += "<polygon points=\"" + points + "\" fill=\"" + fill + "\"";
        // The opacity applies to the fill; the outline of a lit part stays solid.
        if (s.opacity < 1) body += " fill-opacity=\"" + Num(s.opacity) + "\"";
        if (s.lit)
            body += " stroke=\"" + Shade(s.color, 0.62f) + "\" stroke-width=\"" + Num(size / 160) +
                    "\" stroke-linejoin=\"round\"";
        body += "/>\n";
    }
    const std::string sz = std::to_string(options.size);
    // The viewBox equals the size in pixels, so the coordinates computed above are pixels one to
    // one.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + sz + "\" height=\"" + sz +
           "\" viewBox=\"0 0 " + sz + " " + sz + "\">\n<defs>\n" + defs + "</defs>\n" + body + "</svg>\n";
}

}  // namespace shopicons
