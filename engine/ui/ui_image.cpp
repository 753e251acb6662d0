// UiImage geometry: simple (optionally aspect-kept), nine-sliced and filled quads.
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

namespace {
/// Maps unit coordinates (-1..1 across the rectangle) into an area and its texture window.
UiVertex Unit(Vector2 p, const engine::Rect& area, const engine::Rect& uv) {
    // Shifts -1..1 to 0..1, so (0, 0) lands on the centre of both the area and the texture window.
    const Vector2 f((p.x + 1) * 0.5f, (p.y + 1) * 0.5f);
    return {{area.x + area.width * f.x, area.y + area.height * f.y},
            {uv.x + uv.width * f.x, uv.y + uv.height * f.y}};
}
// Each quarter maps (x, y) to (y, -x): the top (0, 1) goes to the right (1, 0), then to the bottom
// (0, -1).
Vector2 TurnClockwise(Vector2 p, int quarters) {
    for (int i = 0; i < quarters; ++i)
        p = {p.y, -p.x};
    return p;
}
}  // namespace

const UiSprite* UiImage::Sprite() const {
    return UiSprites::Find(sprite);
}

void UiImage::SetNativeSize() {
    const UiSprite* s = Sprite();
    RectTransform* rt = Rect();
    if (s && rt) rt->sizeDelta = s->size;
}

void UiImage::BuildQuads(std::vector<UiQuad>& out) const {
    const RectTransform* rt = Rect();
    if (!rt) return;
    const UiSprite* s = Sprite();
    const Color c = EffectiveColor();
    engine::Rect area = rt->CanvasRect();
    const engine::Rect uv = s ? s->uv : engine::Rect(0, 0, 1, 1);
    // Without a sprite the texture name stays empty, which UiOverlay::TextureFor answers with the
    // white texture, so the colour shows alone.
    const std::string texture = s ? s->texture : std::string();
    // A sliced image without a sprite has no borders to cut by and falls through to the plain quad
    // below.
    if (type == ImageType::SLICED && s) return BuildSliced(out, area, *s, c);
    if (type == ImageType::FILLED) return BuildFilled(out, area, uv, c, texture);
    if (preserveAspect && s && s->size.x > 0 && s->size.y > 0) {
        // The smaller ratio makes the whole sprite fit: 100x50 in a 200x200 area gives k = 2 and a
        // 200x100 quad, with 50 units free above and below.
        const float k = std::min(area.width / s->size.x, area.height / s->size.y);
        const Vector2 size = s->size * k;
        area = engine::Rect(area.Center() - size * 0.5f, size);
    }
    AppendQuad(out, area, uv, c, texture);
}

void UiImage::BuildSliced(std::vector<UiQuad>& out, const engine::Rect& area, const UiSprite& s,
                          const Color& c) const {
    // BuildQuads has already checked that Rect() is not null. The scale's sign is dropped below so
    // that a mirrored rectangle does not get negative borders.
    const Vector2 k = Rect()->CanvasScale();
    // Borders in canvas units: left, bottom, right, top; shrunk together when they do not fit.
    float l = s.border.x * std::fabs(k.x), b = s.border.y * std::fabs(k.y);
    float r = s.border.z * std::fabs(k.x), t = s.border.w * std::fabs(k.y);
    // Left and right shrink by one factor: borders of 30 and 10 in a width of 20 give 0.5, so they
    // become 15 and 5 and the middle column has no width.
    const float fitX = l + r > area.width && l + r > 0 ? area.width / (l + r) : 1;
    const float fitY = b + t > area.height && b + t > 0 ? area.height / (b + t) : 1;
    l *= fitX, r *= fitX, b *= fitY, t *= fitY;
    const float xs[4] = {area.XMin(), area.XMin() + l, area.XMax() - r, area.XMax()};
    const float ys[4] = {area.YMin(), area.YMin() + b, area.YMax() - t, area.YMax()};
    // The divisor falls back to 1 for a sprite without a size, which avoids dividing by zero.
    const float w = s.size.x > 0 ? s.size.x : 1, h = s.size.y > 0 ? s.size.y : 1;
    // Texture cuts come from the unshrunk borders, so a squeezed corner still shows its whole part
    // of the sprite.
    const float us[4] = {0, s.border.x / w, 1 - s.border.z / w, 1};
    const float vs[4] = {0, s.border.y / h, 1 - s.border.w / h, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const auto cell = engine::Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            // Cells without area, such as the edges of a sprite with no borders, add no quad.
            if (cell.width <= 0 || cell.height <= 0) continue;
            const auto cellUv = engine::Rect::MinMaxRect(
                s.uv.x + s.uv.width * us[col], s.uv.y + s.uv.height * vs[row],
                s.uv.x + s.uv.width * us[col + 1], s.uv.y + s.uv.height * vs[row + 1]);
            AppendQuad(out, cell, cellUv, c, s.texture);
        }
    }
}

void UiImage::BuildFilled(std::vector<UiQuad>& out, const engine::Rect& area, const engine::Rect& uv,
                          const Color& c, const std::string& texture) const {
    const float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod != FillMethod::RADIAL_360) {
        const bool horizontal = fillMethod == FillMethod::HORIZONTAL;
        engine::Rect a = area, u = uv;
        // These references pick the axis once, so the code below edits the area and its texture
        // window alike, and the image is revealed rather than squeezed.
        float& size = horizontal ? a.width : a.height;
        float& uvSize = horizontal ? u.width : u.height;
        float& start = horizontal ? a.x : a.y;
        float& uvStart = horizontal ? u.x : u.y;
        // The start must move before the size shrinks, as it needs the full size: a width of 200
        // at f = 0.25 starts 150 further right and is then cut to 50.
        if (fillFromEnd) {
            start += size * (1 - f);
            uvStart += uvSize * (1 - f);
        }
        size *= f;
        uvSize *= f;
        return AppendQuad(out, a, u, c, texture);
    }
    // Radial: four quarter sweeps clockwise from the top, each a quad from the centre to the edge.
    for (int q = 0; q < 4; ++q) {
        // The share of quarter q that is filled: f = 0.375 gives 1 for the first quarter, 0.5 for
        // the second and 0 for the third, which ends the loop.
        const float part = Mathf::Clamp01(f * 4 - static_cast<float>(q));
        if (part <= 0) break;
        const float angle = part * 90 * Mathf::DEG2RAD;
        // The point where the sweep's ray meets the edge of the unit square: up to 45 degrees it
        // runs along the top, after that down the right side.
        Vector2 end = angle <= Mathf::PI / 4 ? Vector2(std::tan(angle), 1)
                                             : Vector2(1, std::tan(Mathf::PI / 2 - angle));
        // Before the ray passes the corner, corner and end coincide and the quad's second triangle
        // has no area.
        Vector2 corner = angle <= Mathf::PI / 4 ? end : Vector2(1, 1);
        UiQuad quad;
        quad.corners[0] = Unit(TurnClockwise({0, 0}, q), area, uv);
        quad.corners[1] = Unit(TurnClockwise({0, 1}, q), area, uv);
        quad.corners[2] = Unit(TurnClockwise(corner, q), area, uv);
        quad.corners[3] = Unit(TurnClockwise(end, q), area, uv);
        quad.color = c;
        quad.texture = texture;
        out.push_back(std::move(quad));
    }
}

}  // namespace engine
