// Screenshot: camera capture or flat sketch of a level, encoded as a bounded JPEG.
#include "game/editor/screenshot.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "formats/level_text.h"
#include "game/services/logger.h"

namespace DrawPuzzle3DGame::Editor {

namespace {

// The sketch shows the play area the editor's widest preset frames: 12 x 12 units around the origin.
constexpr double VIEW_UNITS = 12.0;

using engine::Color32;

constexpr Color32 SKY_TOP{150, 200, 250, 255}, SKY_BOTTOM{215, 235, 252, 255};
constexpr Color32 ITEM_COLOURS[] = {
    {92, 141, 255, 255}, {255, 159, 46, 255}, {76, 199, 106, 255}, {224, 71, 91, 255}, {158, 110, 230, 255}};
constexpr Color32 CHARACTER{255, 205, 60, 255}, OUTLINE{38, 48, 79, 255};

// Low edges round down and high edges round up, so a partly covered pixel is painted whole: x from
// 10.3 to 12.1 fills columns 10, 11 and 12. Clamping to the image cuts off what lies outside, and
// a box wholly outside leaves an empty loop.
void FillRect(engine::Image& image, double x0, double y0, double x1, double y1, Color32 colour) {
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int right = std::min(image.width, static_cast<int>(std::ceil(x1)));
    const int bottom = std::max(0, static_cast<int>(std::floor(y0)));
    const int top = std::min(image.height, static_cast<int>(std::ceil(y1)));
    for (int y = bottom; y < top; ++y)
        for (int x = left; x < right; ++x)
            image.SetPixel(x, y, colour);
}

// Scans the square around the centre and keeps the pixels whose squared distance is within the
// squared radius, which needs no square root.
void FillDisc(engine::Image& image, double cx, double cy, double radius, Color32 colour) {
    for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
        for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) image.SetPixel(x, y, colour);
}

}  // namespace

// Draws from back to front: sky, then the records in text order, then the character, so later
// shapes cover earlier ones. World y grows with the row number, which puts row 0 at the bottom of
// the view.
engine::Image Screenshot::Sketch(std::string_view levelText, int width, int height) {
    auto level = formats::ReadLevelText(levelText);
    if (!level || width <= 0 || height <= 0) return {};
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Runs from 0 at the bottom row to just under 1 at the top. Halfway up, red is 215 + (150
        // - 215) * 0.5 = 182.5, stored as 182.
        const double t = static_cast<double>(y) / height;
        const Color32 row{static_cast<uint8_t>(SKY_BOTTOM.r + (SKY_TOP.r - SKY_BOTTOM.r) * t),
                          static_cast<uint8_t>(SKY_BOTTOM.g + (SKY_TOP.g - SKY_BOTTOM.g) * t),
                          static_cast<uint8_t>(SKY_BOTTOM.b + (SKY_TOP.b - SKY_BOTTOM.b) * t), 255};
        FillRect(image, 0, y, width, y + 1, row);
    }
    // The shorter side spans VIEW_UNITS, so nothing in that square is cut off in an oblong
    // picture. At 512 x 512 a unit is about 42.7 pixels, and world x = -6 lands on column 0.
    const double scale = std::min(width, height) / VIEW_UNITS;
    auto px = [&](double wx) { return width * 0.5 + wx * scale; };
    auto py = [&](double wy) { return height * 0.5 + wy * scale; };
    size_t colour = 0;
    for (const formats::LevelTextRecord& record : level->records) {
        // Without two numbers there is no position to draw at. The skip comes before the colour
        // counter moves, so such a record uses up no palette entry.
        if (record.numbers.size() < 2) continue;
        // Records hold the position first; the sized kinds follow with their width and height.
        const double w = record.numbers.size() >= 5 ? std::abs(record.numbers[3]) : 1.0;
        // A negative size would swap the edges and make FillRect paint nothing, hence the absolute
        // value. Records with fewer than five numbers become 1 x 1 boxes.
        const double h = record.numbers.size() >= 5 ? std::abs(record.numbers[4]) : 1.0;
        const double x = record.numbers[0], y = record.numbers[1];
        const Color32 fill = ITEM_COLOURS[colour++ % std::size(ITEM_COLOURS)];
        // The outline is a box two pixels larger on each side; the fill painted over its middle
        // leaves the border showing.
        FillRect(image, px(x - w / 2) - 2, py(y - h / 2) - 2, px(x + w / 2) + 2, py(y + h / 2) + 2, OUTLINE);
        FillRect(image, px(x - w / 2), py(y - h / 2), px(x + w / 2), py(y + h / 2), fill);
    }
    const double cx = px(level->character[0]), cy = py(level->character[1]);
    FillDisc(image, cx, cy, 0.5 * scale + 3, OUTLINE);
    FillDisc(image, cx, cy, 0.5 * scale, CHARACTER);
    return image;
}

std::string Screenshot::Encode(const engine::Image& image) {
    // Tries 75, 60, 45 and 30 in turn and keeps the first result that fits.
    for (int quality = QUALITY; quality >= 30; quality -= 15) {
        std::string bytes = image.EncodeJpeg(quality);
        // Zero bytes would pass the size test below, so a failed encoding has to leave here.
        if (bytes.empty()) return {};
        if (bytes.size() <= MAX_BYTES) return bytes;
    }
    return {};
}

void Screenshot::Shoot(std::string_view levelText, engine::Camera* camera,
                       const std::function<void(bool, const std::string&)>& callback) {
    // The kept picture is returned without comparing levelText or camera, so call Reset before
    // shooting another level.
    if (!cachedData.empty()) {
        callback(true, cachedData);
        return;
    }
    engine::Image picture;
    engine::Renderer* renderer = engine::Renderer::Current();
    if (camera && renderer && !renderer->IsNull())
        if (auto shot = renderer->CaptureCamera(*camera, SIZE, SIZE)) picture = std::move(*shot);
    // Reached with an empty picture when there is no usable renderer or camera, or when the
    // capture itself failed.
    if (picture.Empty()) picture = Sketch(levelText, SIZE, SIZE);
    // A failure leaves cachedData empty, so the next Shoot tries again from the start.
    cachedData = picture.Empty() ? std::string() : Encode(picture);
    if (cachedData.empty()) {
        Corvane::Logger::Warning("Something wrong. Cannot Take Screenshot");
        callback(false, {});
        return;
    }
    // The callback gets a reference to the member, so it must copy the bytes if it needs them
    // after Reset.
    callback(true, cachedData);
}

}  // namespace DrawPuzzle3DGame::Editor
