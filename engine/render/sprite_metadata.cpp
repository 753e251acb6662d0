// Reading the sprite settings files that sit beside images.
#include "engine/render/sprite_metadata.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"

namespace engine {

namespace {
using Json = nlohmann::json;

bool Numbers(const Json& j, size_t count, float* out) {
    if (!j.is_array() || j.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!JsonNumber::ToFloat(j[i], out[i])) return false;
    }
    return true;
}

bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

bool ApplySpriteMetadata(std::string_view text, Sprite& sprite, std::string* error) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(error, "expected a JSON object");
    Sprite out = sprite;
    float v[4];
    for (const auto& [key, value] : j.items()) {
        if (key == "region") {
            if (!Numbers(value, 4, v) || v[2] <= 0 || v[3] <= 0) {
                return Fail(error, "at /region: expected [x, y, width, height] with a positive size");
            }
            out.region = Rect(v[0], v[1], v[2], v[3]);
        } else if (key == "pivot") {
            if (!Numbers(value, 2, v)) return Fail(error, "at /pivot: expected [x, y]");
            out.pivot = Vector2(v[0], v[1]);
        } else if (key == "pixelsPerUnit") {
            float ppu = 0;
            if (!JsonNumber::ToFloat(value, ppu) || ppu <= 0) {
                return Fail(error, "at /pixelsPerUnit: expected a positive number");
            }
            out.pixelsPerUnit = ppu;
        } else if (key == "border") {
            if (!Numbers(value, 4, v) || v[0] < 0 || v[1] < 0 || v[2] < 0 || v[3] < 0) {
                return Fail(error, "at /border: expected [left, bottom, right, top], none negative");
            }
            out.border = Vector4(v[0], v[1], v[2], v[3]);
        } else if (key == "texture") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                return Fail(error, "at /texture: expected a resource path");
            }
        } else {
            return Fail(error,
                        "at /" + key + ": expected only texture, region, pivot, pixelsPerUnit and border");
        }
    }
    if (out.texture) {
        const float w = static_cast<float>(out.texture->Width()),
                    h = static_cast<float>(out.texture->Height());
        const Rect& r = out.region;
        if (r.x < 0 || r.y < 0 || r.x + r.width > w || r.y + r.height > h) {
            return Fail(error, "at /region: expected a region inside the image");
        }
    }
    if (out.border.x + out.border.z > out.region.width || out.border.y + out.border.w > out.region.height) {
        return Fail(error, "at /border: expected borders that fit inside the region");
    }
    sprite = out;
    return true;
}

std::string SpriteMetadataTexture(std::string_view text) {
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return {};
    auto it = j.find("texture");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace engine
