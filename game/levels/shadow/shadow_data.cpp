// Reading and checking a shadow level's data text.
#include "game/levels/shadow/shadow_data.h"

#include <algorithm>

namespace Shadow {

namespace {
// Turns a shadow level's tokens into checked lists of picture and shadow ids, or a reason for
// refusing them. ReadShadowData splits both tokens with SplitIds, then checks the ids and stops at
// the first failure. Fail drops the message when the caller passed no place for it.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool CheckIds(const std::vector<std::string>& ids, const char* what, std::string* error) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) return Fail(error, std::string(what) + " " + std::to_string(i + 1) + " is empty");
        // Looks only at the ids before i, so the second copy is the one reported: in "a,b,a" it is
        // found at i = 2.
        if (std::find(ids.begin(), ids.begin() + static_cast<long>(i), ids[i]) !=
            ids.begin() + static_cast<long>(i))
            return Fail(error, std::string(what) + " \"" + ids[i] + "\" is listed twice");
    }
    return true;
}
}  // namespace

std::vector<std::string> SplitIds(std::string_view text) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        // Without a further comma, npos as the length takes the rest of the text. "a,,b" gives
        // "a", "" and "b", and "a," ends with an empty id, which CheckIds refuses.
        ids.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return ids;
}

std::optional<ShadowData> ReadShadowData(const std::vector<std::string>& tokens,
                                         const std::function<bool(std::string_view)>& pictureExists,
                                         std::string* error) {
    if (tokens.size() != 2) {
        Fail(error, "expected 2 tokens (pictures, shadows), found " + std::to_string(tokens.size()));
        return std::nullopt;
    }
    ShadowData data{SplitIds(tokens[0]), SplitIds(tokens[1])};
    if (!CheckIds(data.pictures, "picture", error) || !CheckIds(data.shadows, "shadow", error))
        return std::nullopt;
    if (data.pictures.size() > MAX_PICTURES) {
        Fail(error, std::to_string(data.pictures.size()) + " pictures, at most " +
                        std::to_string(MAX_PICTURES) + " fit");
        return std::nullopt;
    }
    // Shadows are free of repeats by now, so being among the pictures also keeps their number
    // within MAX_PICTURES.
    for (const std::string& id : data.shadows) {
        if (std::find(data.pictures.begin(), data.pictures.end(), id) == data.pictures.end()) {
            Fail(error, "shadow \"" + id + "\" is not one of the pictures");
            return std::nullopt;
        }
    }
    // Without this callback the ids are accepted unchecked against the real pictures.
    if (pictureExists) {
        for (const std::string& id : data.pictures) {
            if (!pictureExists(id)) {
                Fail(error, "picture \"" + id + "\" does not exist");
                return std::nullopt;
            }
        }
    }
    return data;
}

}  // namespace Shadow
