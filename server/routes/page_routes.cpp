// The web pages of shared levels: the share page of a link's tags, the page of a stored level, their
// stylesheet and the site icon.
#include "server/routes/route_util.h"
#include "server/routes/routes.h"
#include "server/routes/share_page.h"

namespace server {
namespace {

// The pages run nothing, take styles only from this server and pictures from anywhere, and are never
// framed.
constexpr const char* PAGE_POLICY =
    "default-src 'none'; style-src 'self'; img-src 'self' http: https:; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'";
// Revalidated through the ETag the front end adds, so a renamed level shows soon.
constexpr const char* PAGE_CACHE = "public, max-age=300";

SiteLinks Links(const Context& ctx) {
    return SiteLinks{ctx.publicUrl, ctx.settings.storeUrl};
}

Response Page(int status, std::string html, const char* cache) {
    Response response;
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    response.headers.emplace_back("Content-Security-Policy", PAGE_POLICY);
    response.headers.emplace_back("X-Frame-Options", "DENY");
    response.headers.emplace_back("Cache-Control", cache);
    response.body = std::move(html);
    return response;
}

Response Share(Context& ctx, const Request& request) {
    std::string reason;
    auto page = BuildSharePage(request.Query("data").value_or(""), Links(ctx), &reason);
    if (!page) return Page(400, BuildBrokenLinkPage(reason, Links(ctx)), "no-store");
    return Page(200, std::move(*page), PAGE_CACHE);
}

Response Level(Context& ctx, const Request& request) {
    const std::string id = request.path.substr(std::string("level/").size());
    std::optional<LevelRecord> level;
    if (IsPlainId(id)) level = ctx.storage->GetLevel(id);
    if (!level) return Page(404, BuildMissingLevelPage(Links(ctx)), "no-cache");
    // Stored picture addresses are paths below the public address (older rows hold whole addresses).
    std::string picture = level->imgUrl;
    if (!picture.empty() && picture.rfind("http://", 0) != 0 && picture.rfind("https://", 0) != 0)
        picture = ctx.publicUrl + picture;
    return Page(200, BuildLevelPage({level->id, level->name, level->creatorName, picture}, Links(ctx)),
                PAGE_CACHE);
}

Response File(std::string_view bytes, const char* type, const char* cache) {
    Response response;
    response.contentType = type;
    response.headers.emplace_back("Cache-Control", cache);
    response.body = std::string(bytes);
    return response;
}

Response Stylesheet(Context&, const Request&) {
    return File(ShareStylesheet(), "text/css; charset=utf-8", "public, max-age=3600");
}

Response Favicon(Context&, const Request&) {
    return File(FaviconIco(), "image/x-icon", "public, max-age=86400");
}

}  // namespace

void AddPageRoutes(Router& router, Context& ctx) {
    auto add = [&](const char* path, Response (*handler)(Context&, const Request&)) {
        router.Add("GET", path, 0, Guarded(ctx, Access::PUBLIC, [&ctx, handler](const Request& r) {
                       return handler(ctx, r);
                   }));
    };
    add("player/share", Share);
    add("level/*", Level);
    add("static/share.css", Stylesheet);
    add("favicon.ico", Favicon);
}

}  // namespace server
