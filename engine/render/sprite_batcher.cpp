// Sprite quads (simple and sliced, flipped), line ribbons and glyph quads in world space.
#include "engine/render/sprite_batcher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace engine {

void SpriteBatcher::Begin(const Camera& camera) {
    cameraPosition = camera.GetTransform().Position();
    cameraForward = camera.GetTransform().Forward();
    orthographic = camera.orthographic;
}

void SpriteBatcher::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

void SpriteBatcher::Add(const DrawItem& item) {
    switch (item.kind) {
        case RenderKind::SPRITE:
            AddSprite(static_cast<const SpriteRenderer&>(*item.renderable));
            break;
        case RenderKind::LINE:
            AddLine(static_cast<const LineRenderer&>(*item.renderable));
            break;
        case RenderKind::TEXT:
            AddText(static_cast<const TextLabel&>(*item.renderable));
            break;
        case RenderKind::MESH:
            break;
    }
}

void SpriteBatcher::UseTexture(const Texture2D* texture) {
    if (batches.empty() || batches.back().texture != texture) {
        batches.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    }
}

void SpriteBatcher::AddQuad(const Texture2D* texture, const Vector3 (&c)[4], const Rect& uv, Color32 color) {
    UseTexture(texture);
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({c[0].x, c[0].y, c[0].z, uv.XMin(), uv.YMin(), color});
    vertices.push_back({c[1].x, c[1].y, c[1].z, uv.XMax(), uv.YMin(), color});
    vertices.push_back({c[2].x, c[2].y, c[2].z, uv.XMax(), uv.YMax(), color});
    vertices.push_back({c[3].x, c[3].y, c[3].z, uv.XMin(), uv.YMax(), color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batches.back().indexCount += 6;
}

void SpriteBatcher::AddSprite(const SpriteRenderer& s) {
    const Sprite& sprite = s.sprite;
    const Texture2D* texture = sprite.texture.get();
    float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    Vector2 lo, hi;
    s.LocalRect(lo, hi);
    // Cell edges across x and y: the borders keep their size in the sliced mode, the middle stretches.
    bool sliced = s.drawMode == SpriteDrawMode::SLICED;
    float ppu = sprite.pixelsPerUnit;
    float bl = sliced ? sprite.border.x : 0, bb = sliced ? sprite.border.y : 0;
    float br = sliced ? sprite.border.z : 0, bt = sliced ? sprite.border.w : 0;
    // Borders wider than the sprite shrink in proportion, so the cells never overlap.
    float sx = std::min(1.0f, (hi.x - lo.x) * ppu / std::max(bl + br, 1e-6f));
    float sy = std::min(1.0f, (hi.y - lo.y) * ppu / std::max(bb + bt, 1e-6f));
    float xs[4] = {lo.x, lo.x + sx * bl / ppu, hi.x - sx * br / ppu, hi.x};
    float ys[4] = {lo.y, lo.y + sy * bb / ppu, hi.y - sy * bt / ppu, hi.y};
    const Rect& r = sprite.region;
    float us[4] = {r.x / tw, (r.x + bl) / tw, (r.XMax() - br) / tw, r.XMax() / tw};
    float vs[4] = {r.y / th, (r.y + bb) / th, (r.YMax() - bt) / th, r.YMax() / th};
    const Matrix4x4& m = s.GetTransform().LocalToWorldMatrix();
    float fx = s.flipX ? -1.0f : 1.0f, fy = s.flipY ? -1.0f : 1.0f;
    Color32 color = Color32::FromColor(s.color);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (xs[j + 1] <= xs[j] || ys[i + 1] <= ys[i]) continue;
            Vector3 corners[4] = {m.MultiplyPoint3x4({fx * xs[j], fy * ys[i], 0}),
                                  m.MultiplyPoint3x4({fx * xs[j + 1], fy * ys[i], 0}),
                                  m.MultiplyPoint3x4({fx * xs[j + 1], fy * ys[i + 1], 0}),
                                  m.MultiplyPoint3x4({fx * xs[j], fy * ys[i + 1], 0})};
            AddQuad(texture, corners, Rect::MinMaxRect(us[j], vs[i], us[j + 1], vs[i + 1]), color);
        }
    }
}

void SpriteBatcher::AddLine(const LineRenderer& line) {
    std::vector<Vector3> points = line.WorldPositions();
    if (points.size() < 2) return;
    if (line.roundJoins) {
        AddRoundLine(line, points);
        return;
    }
    const Texture2D* white = Texture2D::White().get();
    size_t n = points.size();
    // Each point's offset across the ribbon: perpendicular to its tangent and to the view direction.
    std::vector<Vector3> side(n);
    for (size_t i = 0; i < n; ++i) {
        Vector3 tangent = (points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0]).Normalized();
        Vector3 view = orthographic ? cameraForward : (points[i] - cameraPosition).Normalized();
        Vector3 across = Vector3::Cross(view, tangent).Normalized();
        side[i] = across * (line.width * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        Color32 color = Color32::FromColor(Color::Lerp(line.color, line.endColor, t0));
        Vector3 corners[4] = {points[i] - side[i], points[i + 1] - side[i + 1], points[i + 1] + side[i + 1],
                              points[i] + side[i]};
        AddQuad(white, corners, Rect(0, 0, 1, 1), color);
    }
}

void SpriteBatcher::AddRoundLine(const LineRenderer& line, const std::vector<Vector3>& points) {
    constexpr int DISC_SEGMENTS = 12;
    const Texture2D* white = Texture2D::White().get();
    const size_t n = points.size();
    const float half = line.width * 0.5f;
    auto colorAt = [&](size_t i) {
        return Color32::FromColor(Color::Lerp(line.color, line.endColor, static_cast<float>(i) / (n - 1)));
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector3 along = points[i + 1] - points[i];
        if (along.SqrMagnitude() < 1e-12f) continue;
        const Vector3 view = orthographic ? cameraForward : (points[i] - cameraPosition).Normalized();
        const Vector3 side = Vector3::Cross(view, along.Normalized()).Normalized() * half;
        Vector3 corners[4] = {points[i] - side, points[i + 1] - side, points[i + 1] + side, points[i] + side};
        AddQuad(white, corners, Rect(0, 0, 1, 1), colorAt(i));
    }
    // A disc at every point, in the plane facing the camera; each wedge is a quad with two equal corners.
    for (size_t i = 0; i < n; ++i) {
        const Vector3 view = orthographic ? cameraForward : (points[i] - cameraPosition).Normalized();
        Vector3 u = Vector3::Cross(view, Vector3::Up());
        if (u.SqrMagnitude() < 1e-8f) u = Vector3::Cross(view, Vector3::Right());
        u = u.Normalized() * half;
        const Vector3 v = Vector3::Cross(view, u.Normalized()).Normalized() * half;
        for (int k = 0; k < DISC_SEGMENTS; ++k) {
            const float a0 = 6.2831853f * k / DISC_SEGMENTS, a1 = 6.2831853f * (k + 1) / DISC_SEGMENTS;
            const Vector3 p0 = points[i] + u * std::cos(a0) + v * std::sin(a0);
            const Vector3 p1 = points[i] + u * std::cos(a1) + v * std::sin(a1);
            Vector3 corners[4] = {points[i], p0, p1, points[i]};
            AddQuad(white, corners, Rect(0, 0, 1, 1), colorAt(i));
        }
    }
}

void SpriteBatcher::AddText(const TextLabel& label) {
    static std::vector<GlyphQuad> glyphs;  // reused between labels to avoid allocating per frame
    if (!label.Layout(glyphs)) return;
    const Matrix4x4& m = label.GetTransform().LocalToWorldMatrix();
    float scale = 1.0f / (label.pixelsPerUnit > 0 ? label.pixelsPerUnit : 100.0f);
    Color32 color = Color32::FromColor(label.color);
    for (const GlyphQuad& g : glyphs) {
        if (!g.texture) continue;
        const Rect& p = g.position;
        Vector3 corners[4] = {m.MultiplyPoint3x4({p.XMin() * scale, p.YMin() * scale, 0}),
                              m.MultiplyPoint3x4({p.XMax() * scale, p.YMin() * scale, 0}),
                              m.MultiplyPoint3x4({p.XMax() * scale, p.YMax() * scale, 0}),
                              m.MultiplyPoint3x4({p.XMin() * scale, p.YMax() * scale, 0})};
        AddQuad(g.texture, corners, g.uv, color);
    }
}

}  // namespace engine
