// Text label layout through engine/text, rich inline sprite icons and the glyph quads.
#include "engine/ui/text.h"

#include "engine/text/bidi.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

namespace {
constexpr std::string_view TAG_OPEN = "<sprite=";
constexpr std::string_view PLACEHOLDER = "\xEF\xBF\xBC";  // U+FFFC, drawn as a missing-glyph box we replace
}  // namespace

Text::Rich Text::ParseRich(const std::string& source) {
    Rich rich;
    size_t at = 0;
    while (at < source.size()) {
        const size_t tag = source.find(TAG_OPEN, at);
        if (tag == std::string::npos) break;
        const size_t digits = tag + TAG_OPEN.size();
        const size_t close = source.find('>', digits);
        int number = -1;
        const char* first = source.data() + digits;
        const char* last = close == std::string::npos ? first : source.data() + close;
        auto [end, ec] = std::from_chars(first, last, number);
        rich.plain.append(source, at, tag - at);
        if (close == std::string::npos || ec != std::errc() || end != last || number < 0) {
            rich.plain.append(TAG_OPEN);  // not a tag: keep it as written
            at = digits;
            continue;
        }
        rich.icons.emplace_back(static_cast<uint32_t>(rich.plain.size()), number);
        rich.plain.append(PLACEHOLDER);
        at = close + 1;
    }
    rich.plain.append(source, std::min(at, source.size()));
    return rich;
}

namespace {
float sizeScale = 1;
}  // namespace

void Text::SetSizeScale(float scale) {
    sizeScale = std::clamp(scale, 0.5f, 3.0f);
}

float Text::SizeScale() {
    return sizeScale;
}

TextSettings Text::Settings(Vector2 box, std::string_view plain, float size) const {
    TextSettings s;
    s.pixelSize = std::clamp(size, 1.0f, 1024.0f);
    s.maxWidth = wrap ? box.x : 0;
    s.boxSize = box;
    s.lineSpacing = lineSpacing;
    s.horizontal = horizontalAlign;
    // Start-aligned text whose paragraph reads right to left (Arabic, typed or looked up) starts at the
    // right edge, as a reader of that script expects.
    if (horizontalAlign == HorizontalAlign::LEFT && alignStartForRightToLeft &&
        (direction == TextDirection::RIGHT_TO_LEFT ||
         (direction == TextDirection::AUTO && Bidi::StartsRightToLeft(plain))))
        s.horizontal = HorizontalAlign::RIGHT;
    s.vertical = verticalAlign;
    s.direction = direction;
    return s;
}

engine::Rect Text::FitRegion(Vector2 box) const {
    engine::Rect region(0, 0, box.x, box.y);
    const RectTransform* own = Rect();
    if (!own) return region;
    // The widget the label sits on (a button, a pill, a card): enlarged text stays on it too.
    const Graphic* under = nullptr;
    for (const GameObject* at = GetGameObject().Parent(); at && !under; at = at->Parent())
        under = at->GetComponent<Graphic>();
    const RectTransform* parent = under ? under->Rect() : nullptr;
    const Vector2 k = own->CanvasScale();
    if (!parent || k.x <= 0 || k.y <= 0) return region;
    const Vector2 origin = own->CanvasRect().Position();
    const engine::Rect& p = parent->CanvasRect();
    const float xMin = std::max(0.0f, (p.x - origin.x) / k.x), yMin = std::max(0.0f, (p.y - origin.y) / k.y);
    const float xMax = std::min(box.x, (p.XMax() - origin.x) / k.x);
    const float yMax = std::min(box.y, (p.YMax() - origin.y) / k.y);
    return xMax > xMin && yMax > yMin ? engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax) : region;
}

float Text::FittedSize(const Rich& rich, Vector2 box) const {
    if (sizeScale <= 1) return fontSize * sizeScale;
    const engine::Rect region = FitRegion(box);
    if (fitScale == sizeScale && fitBase == fontSize && fitBox == box && fitRegion == region &&
        fitText == text)
        return fitSize;
    Font* f = FontLibrary::Get(font);
    float size = fontSize * sizeScale;
    // What is drawn must stay in the box and on the widget under it: every glyph's quad, accents and
    // descenders included.
    auto fits = [&](float candidate) {
        const TextLayout layout = LayoutText(*f, rich.plain, Settings(box, rich.plain, candidate));
        if (layout.textSize.x > box.x + 0.5f) return false;
        for (const TextQuad& g : layout.glyphs) {
            if (g.bottomLeft.x < region.x - 0.5f || g.bottomLeft.y < region.y - 0.5f ||
                g.topRight.x > region.XMax() + 0.5f || g.topRight.y > region.YMax() + 0.5f)
                return false;
        }
        return true;
    };
    // Down in steps of a twentieth of the enlarged size. A label that overflowed at its authored size may go
    // below it, to MIN_FIT of it, rather than spill at a size the player chose for reading.
    const float step = size / 20;
    while (f && size - step >= fontSize * MIN_FIT - 1e-3f && !fits(size))
        size -= step;
    fitText = text, fitBox = box, fitRegion = region, fitScale = sizeScale, fitBase = fontSize,
    fitSize = size;
    return size;
}

float Text::EffectiveFontSize() const {
    const RectTransform* rt = Rect();
    return FittedSize(richText ? ParseRich(text) : Rich{text, {}}, rt ? rt->Size() : Vector2());
}

TextLayout Text::Layout(const Rich& rich, Vector2 box) const {
    Font* f = FontLibrary::Get(font);
    if (!f) return {};
    return LayoutText(*f, rich.plain, Settings(box, rich.plain, FittedSize(rich, box)));
}

int Text::LineCount() const {
    const RectTransform* rt = Rect();
    return Layout(richText ? ParseRich(text) : Rich{text, {}}, rt ? rt->Size() : Vector2()).lineCount;
}

Vector2 Text::TextSize() const {
    const RectTransform* rt = Rect();
    return Layout(richText ? ParseRich(text) : Rich{text, {}}, rt ? rt->Size() : Vector2()).textSize;
}

Vector2 Text::PreferredSize(float availableWidth) const {
    Font* f = FontLibrary::Get(font);
    if (!f) return {0, 0};
    const Rich rich = richText ? ParseRich(text) : Rich{text, {}};
    TextSettings s = Settings({availableWidth > 0 ? availableWidth : 0, 0}, rich.plain, fontSize * sizeScale);
    s.maxWidth = wrap && availableWidth > 0 ? availableWidth : 0;
    return MeasureText(*f, rich.plain, s);
}

void Text::BuildQuads(std::vector<UiQuad>& out) const {
    const RectTransform* rt = Rect();
    if (!rt || text.empty()) return;
    const Rich rich = richText ? ParseRich(text) : Rich{text, {}};
    const TextLayout layout = Layout(rich, rt->Size());
    const Color c = EffectiveColor();
    // Layout space has the box's bottom-left at the origin; the rectangle's corner and scale place it.
    const Vector2 origin = rt->CanvasRect().Position();
    const Vector2 k = rt->CanvasScale();
    auto place = [&](Vector2 p) { return origin + Vector2::Scale(p, k); };
    for (const auto& g : layout.glyphs) {
        auto icon = std::find_if(rich.icons.begin(), rich.icons.end(),
                                 [&](const auto& i) { return i.first == g.cluster; });
        if (icon == rich.icons.end()) {
            AppendQuad(out,
                       engine::Rect::MinMaxRect(place(g.bottomLeft).x, place(g.bottomLeft).y,
                                                place(g.topRight).x, place(g.topRight).y),
                       // The atlas's v runs down its rows; textures' v runs up from the bottom row.
                       engine::Rect::MinMaxRect(g.uvBottomLeft.x, 1 - g.uvBottomLeft.y, g.uvTopRight.x,
                                                1 - g.uvTopRight.y),
                       c, GLYPH_ATLAS);
            continue;
        }
        const UiSprite* sprite = UiSprites::Find(spriteSheet + "/" + std::to_string(icon->second));
        if (!sprite) continue;
        const float h = FittedSize(rich, rt->Size());
        const float w = sprite->size.y > 0 ? h * sprite->size.x / sprite->size.y : h;
        const Vector2 centre = (g.bottomLeft + g.topRight) * 0.5f;
        const Vector2 lo = place(centre - Vector2(w, h) * 0.5f), hi = place(centre + Vector2(w, h) * 0.5f);
        // Icons keep their own colours; only the label's alpha applies.
        AppendQuad(out, engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), sprite->uv, Color(1, 1, 1, c.a),
                   sprite->texture);
    }
}

}  // namespace engine
