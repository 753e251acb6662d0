// Feeds arbitrary bytes to the sprite settings reader: it must refuse or apply, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/sprite_metadata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Sprite sprite;
    sprite.region = engine::Rect(0, 0, 64, 64);
    std::string error;
    engine::ApplySpriteMetadata(std::string_view(reinterpret_cast<const char*>(data), size), sprite, &error);
    return 0;
}
