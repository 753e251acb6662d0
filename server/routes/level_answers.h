// The level answers the game reads (OnlineLevel, pages of them) and the browse handler.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "server/context.h"
#include "server/http/message.h"

namespace server {

/// Largest page of levels an answer holds.
inline constexpr int64_t MAX_PAGE_SIZE = 100;

/// A stored picture path with the public address in front (absolute addresses stay as they are).
std::string PictureAddress(const Context& ctx, const std::string& stored);
/// `{"id", "externalUserId", "name", "creatorName", "data", "voteCount", "minBuild", "imgURL"}`.
nlohmann::json OnlineLevel(const Context& ctx, const LevelRecord& level);
/// `{"data": {"content": [OnlineLevel], "totalPages", "totalElements"}}` as text, written directly
/// (a page of 100 levels costs a tenth of building it as a JSON value).
std::string PageBody(const Context& ctx, const LevelPage& page, int64_t size);
/// The "category_name" query (default "protect"): one of the categories levels are published in,
/// 400 otherwise.
std::string CategoryQuery(const Request& request);
/// GET player/ugc/browse.
Response Browse(Context& ctx, const Request& request);

}  // namespace server
