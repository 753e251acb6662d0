// Shadow::ShadowData: the two tokens of a shadow level's data text, read and checked apart from the scene.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Shadow {

/// The pictures a level shows and the ids whose shadows sway above them. A plain value.
struct ShadowData {
    std::vector<std::string> pictures;
    std::vector<std::string> shadows;
};

/// Most pictures a level lays out: the largest slot group has six places.
inline constexpr size_t MAX_PICTURES = 6;

/// Reads token 0 (picture ids, comma separated) and token 1 (shadow ids). nullopt with `error` set when a
/// token is missing or extra, an id is empty or repeated, there are more than MAX_PICTURES pictures, a
/// shadow names no picture of token 0, or `pictureExists` (when given) does not know an id. Pure.
std::optional<ShadowData> ReadShadowData(const std::vector<std::string>& tokens,
                                         const std::function<bool(std::string_view)>& pictureExists,
                                         std::string* error);

/// Splits "a,b,c" into its ids; empty pieces are kept (as "") so the reader can refuse them.
std::vector<std::string> SplitIds(std::string_view text);

}  // namespace Shadow
