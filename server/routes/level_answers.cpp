// Browse: normalised keys, the kept orders, and page answers written straight to text.
#include "server/routes/level_answers.h"

#include <unordered_map>

#include "server/client_address.h"
#include "server/routes/route_util.h"

namespace server {
namespace {

// Browse answers not in the cache, per address: a player paging through the lists needs a few a
// minute; a scan of distinct pages is held to this.
constexpr double BROWSE_MISSES_PER_MINUTE = 120;
constexpr double BROWSE_MISS_BURST = 60;
// The categories levels are published and browsed in (the game uses "protect" alone).
const char* const CATEGORIES[] = {"protect"};

// A JSON string: quotes, backslashes and control characters escaped; the text is valid UTF-8
// (names are checked when stored), which JSON carries as it is.
void AppendString(std::string& out, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Page sizes a browse answer comes in: any asked size is rounded up to one of them (the game asks
// 10 and 100), so sizes do not multiply the cached answers.
constexpr int64_t PAGE_SIZES[] = {10, 20, 50, MAX_PAGE_SIZE};

int64_t BrowseSize(const Request& request) {
    int64_t asked = QueryInt(request, "size", 1, INT32_MAX, 10);
    for (int64_t size : PAGE_SIZES)
        if (asked <= size) return size;
    return MAX_PAGE_SIZE;
}

}  // namespace

// Browse answers are cached by their normalised key (every query that must give the same answer
// gives the same key), and a page that is not cached is a slice of the kept orders plus one read of
// its rows. Each load a request has to wait for counts against its address.
Response Browse(Context& ctx, const Request& request) {
    std::string sort = QueryText(request, "sort_by", true, 16);
    LevelSort order;
    if (sort == "drop_rate") {
        order = LevelSort::POPULAR;
    } else if (sort == "time") {
        order = LevelSort::TIME;
    } else if (sort == "vote") {
        order = LevelSort::VOTE;
    } else {
        throw HttpError(400, "sort_by must be drop_rate, time or vote");
    }
    auto minBuild = int32_t(QueryInt(request, "min_build", INT32_MIN, INT32_MAX, INT32_MAX));
    int64_t page = QueryInt(request, "page", 0, INT32_MAX, 0);
    int64_t size = BrowseSize(request);
    std::string category = CategoryQuery(request);
    // After another server announced a level change, the orders being rebuilt for it (one read of
    // the stats rows) are waited for, so a level published there is seen here as soon as announced.
    ctx.browseIndex->AwaitCurrent(std::chrono::seconds(2));
    auto build = ctx.browseIndex->BuildKey(category, minBuild);
    // Every page past the last is the same empty answer.
    int64_t total = build ? ctx.browseIndex->Page(category, order, *build, 0, 0).total : 0;
    page = std::min(page, (total + size - 1) / size);
    std::string key = sort + "|" + (build ? std::to_string(*build) : "none") + "|" + std::to_string(page) +
                      "|" + std::to_string(size) + "|" + category;
    Response response;
    response.body = ctx.browseCache.GetOrLoad(
        key,
        [&ctx, category, order, build, page, size] {
            LevelPage result;
            if (build) {
                auto slice = ctx.browseIndex->Page(category, order, *build, page * size, size);
                result.total = slice.total;
                auto rows = ctx.storage->LevelsById(slice.ids);
                std::unordered_map<std::string, LevelRecord*> byId;
                for (LevelRecord& level : rows)
                    byId.emplace(level.id, &level);
                for (const std::string& id : slice.ids)
                    if (auto found = byId.find(id); found != byId.end())
                        result.levels.push_back(*found->second);
            }
            return PageBody(ctx, result, size);
        },
        [&] {
            RateLimit(ctx, "browse-miss:" + LimitKey(request.remote), BROWSE_MISSES_PER_MINUTE,
                      BROWSE_MISS_BURST);
        });
    return response;
}

// Pictures are stored as a path below the public address, which is added here: an address does not
// outlive the process that took the upload, and every server names the same one.
std::string PictureAddress(const Context& ctx, const std::string& stored) {
    if (stored.empty() || stored.rfind("http://", 0) == 0 || stored.rfind("https://", 0) == 0) return stored;
    return ctx.publicUrl + stored;
}

nlohmann::json OnlineLevel(const Context& ctx, const LevelRecord& level) {
    return nlohmann::json{{"id", level.id},
                          {"externalUserId", level.externalUserId},
                          {"name", level.name},
                          {"creatorName", level.creatorName},
                          {"data", level.data},
                          {"voteCount", level.voteCount},
                          {"minBuild", level.minBuild},
                          {"imgURL", PictureAddress(ctx, level.imgUrl)}};
}

std::string CategoryQuery(const Request& request) {
    std::string category = QueryText(request, "category_name", false, 32, "protect");
    for (const char* known : CATEGORIES)
        if (category == known) return category;
    throw HttpError(400, "unknown category_name");
}

std::string PageBody(const Context& ctx, const LevelPage& page, int64_t size) {
    std::string out = "{\"data\":{\"content\":[";
    for (const LevelRecord& level : page.levels) {
        if (out.back() != '[') out += ',';
        out += "{\"id\":";
        AppendString(out, level.id);
        out += ",\"externalUserId\":";
        AppendString(out, level.externalUserId);
        out += ",\"name\":";
        AppendString(out, level.name);
        out += ",\"creatorName\":";
        AppendString(out, level.creatorName);
        out += ",\"data\":";
        AppendString(out, level.data);
        out += ",\"voteCount\":" + std::to_string(level.voteCount);
        out += ",\"minBuild\":" + std::to_string(level.minBuild);
        out += ",\"imgURL\":";
        AppendString(out, PictureAddress(ctx, level.imgUrl));
        out += '}';
    }
    out += "],\"totalPages\":" + std::to_string((page.total + size - 1) / size);
    out += ",\"totalElements\":" + std::to_string(page.total) + "}}";
    return out;
}

}  // namespace server
