// The web pages of shared levels: the share page of a link's tags, the page of a stored level, their
// stylesheet and the site icon.
#include "server/routes/route_util.h"
#include "server/routes/routes.h"
#include "server/routes/share_page.h"

namespace server {
namespace {

// The scheme, host and port of an address ("https://play.example:8443/x/" gives
// "https://play.example:8443").
std::string Origin(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    return url.substr(0, url.find('/', scheme + 3));
}

// The pages run nothing, take styles and pictures only from this server (its own address, and the
// public address the pictures are named under), and are never framed.
std::string PagePolicy(const Context& ctx) {
    std::string pictures = Origin(ctx.publicUrl);
    return "default-src 'none'; style-src 'self'; img-src 'self'" + (pictures.empty() ? "" : " " + pictures) +
           "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
}
// Revalidated through the ETag the front end adds, so a renamed level shows soon.
constexpr const char* PAGE_CACHE = "public, max-age=300";

SiteLinks Links(const Context& ctx) {
    return SiteLinks{ctx.publicUrl, ctx.settings.storeUrl};
}

Response Page(const Context& ctx, int status, std::string html, const char* cache) {
    Response response;
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    response.headers.emplace_back("Content-Security-Policy", PagePolicy(ctx));
    response.headers.emplace_back("X-Frame-Options", "DENY");
    // A click out of a page carries no link (whose payload may be a player's) to the next site.
    response.headers.emplace_back("Referrer-Policy", "no-referrer");
    response.headers.emplace_back("Cache-Control", cache);
    response.body = std::move(html);
    return response;
}

Response Share(Context& ctx, const Request& request) {
    std::string reason;
    auto page = BuildSharePage(request.Query("data").value_or(""), Links(ctx), &reason);
    if (!page) return Page(ctx, 400, BuildBrokenLinkPage(reason, Links(ctx)), "no-store");
    return Page(ctx, 200, std::move(*page), PAGE_CACHE);
}

// A level's page is cached like the browse answers (a leading '2' or '4' keeps its status), so a
// shared link that many open at once costs one read; an unknown id is cached too, for as long.
Response Level(Context& ctx, const Request& request) {
    const std::string id = request.path.substr(std::string("level/").size());
    if (!IsPlainId(id)) return Page(ctx, 404, BuildMissingLevelPage(Links(ctx)), "no-cache");
    std::string cached = ctx.pageCache->GetOrLoad(id, [&ctx, id] {
        std::optional<LevelRecord> level = ctx.storage->GetLevel(id);
        if (!level) return "4" + BuildMissingLevelPage(Links(ctx));
        // A level's picture is "pictures/ID.jpg" below the public address (older rows hold the
        // whole address an earlier public address gave it, which the page policy would refuse).
        std::string picture = level->imgUrl.empty() ? "" : ctx.publicUrl + "pictures/" + level->id + ".jpg";
        return "2" + BuildLevelPage({level->id, level->name, level->creatorName, picture}, Links(ctx));
    });
    bool found = !cached.empty() && cached.front() == '2';
    cached.erase(0, 1);
    return Page(ctx, found ? 200 : 404, std::move(cached), found ? PAGE_CACHE : "no-cache");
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
