// The share pages: HTML pages carrying the Open Graph and app-link tags of a shared level, for phones
// (a viewport, one large picture, the play and get buttons) and for link previews.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Where the pages point: the server's public address (ends with "/") and the store or download page
/// that "Get Ostrilon" opens (may be empty: then the pages have no such button).
struct SiteLinks {
    std::string publicUrl;
    std::string storeUrl;
};

/// What the page of a stored level shows. `pictureUrl` is an absolute http(s) address or empty.
struct LevelSummary {
    std::string id;
    std::string name;
    std::string creatorName;
    std::string pictureUrl;
};

/// Escapes text for HTML element content and double-quoted attribute values.
std::string HtmlEscape(std::string_view text);

/// Percent-encodes everything but unreserved characters, for a query value.
std::string QueryEscape(std::string_view text);

/// Builds the page from the "data" query value (Base64 of a JSON object of string members); no value
/// and a reason when the payload is malformed. `og:url` is the page's own public address and
/// `og:site_name` is added unless the payload names one; the payload's `og:image` is shown only when
/// it is one of this server's level pictures, and its `al:web:url` never (the button and that tag
/// come from `site.storeUrl`). Pure function.
std::optional<std::string> BuildSharePage(std::string_view base64Payload, const SiteLinks& site,
                                          std::string* reason);

/// The page of a stored level at "level/ID": its name, creator and picture, and the app link. Pure.
std::string BuildLevelPage(const LevelSummary& level, const SiteLinks& site);

/// The page for a level id that is not stored (served with 404). Pure.
std::string BuildMissingLevelPage(const SiteLinks& site);

/// The page for a share link whose payload cannot be read (served with 400), naming why. Pure.
std::string BuildBrokenLinkPage(std::string_view reason, const SiteLinks& site);

/// The pages' stylesheet, served at "static/share.css" (built into the binary).
std::string_view ShareStylesheet();

/// The site icon, served at "favicon.ico" (built into the binary from the game's logo).
std::string_view FaviconIco();

}  // namespace server
