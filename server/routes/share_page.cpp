// Share page rendering: the payload's tags or a stored level, one layout for phones and previews.
#include "server/routes/share_page.h"

#include <nlohmann/json.hpp>

#include "formats/base64.h"
#include "formats/word_filter.h"
#include "server/name_filter.h"

namespace server {
namespace {

// Builds the HTML of the share pages from a Base64 payload of tags or from a stored level, and
// notice pages for links that lead nowhere. Each builder fills a PageParts and passes it to
// Render, which holds the one layout. Escaping happens at the last step, in Render and Meta, so
// builders must not escape text themselves or it would show up escaped twice. Two fields are
// written as they stand: `metas`, which Meta has already escaped, and `levelId`, which must come
// from AppLinkId.
constexpr const char* SITE_NAME = "Ostrilon";

bool IsWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// Whether `url` is a level picture this server serves: the public address, "pictures/", a plain id
// and ".jpg". A link's payload may show no other picture, so a page under our address cannot be
// dressed up with someone else's images.
bool IsOwnPicture(const std::string& url, const std::string& publicUrl) {
    const std::string prefix = publicUrl + "pictures/";
    if (publicUrl.empty() || url.rfind(prefix, 0) != 0 || url.size() <= prefix.size() + 4) return false;
    std::string_view file = std::string_view(url).substr(prefix.size());
    if (file.substr(file.size() - 4) != ".jpg") return false;
    file.remove_suffix(4);
    for (char c : file)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// The level id of "zeviziviri://ID", empty when the value has another form.
std::string AppLinkId(const std::string& url) {
    const std::string scheme = "zeviziviri://";
    if (url.rfind(scheme, 0) != 0) return {};
    std::string id = url.substr(scheme.size());
    // These are the rules of IsPlainId. Letters, digits and underscores need no escaping in HTML
    // or in an address, which lets Render write the id directly.
    if (id.empty() || id.size() > 64) return {};
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return {};
    return id;
}

std::string Meta(std::string_view property, std::string_view content) {
    return "<meta property=\"" + HtmlEscape(property) + "\" content=\"" + HtmlEscape(content) + "\">\n";
}

// What one page shows; texts are raw (escaped when written), `metas` are finished tags.
struct PageParts {
    // Also used as the alternative text of the picture.
    std::string title;
    std::string byline;
    std::string image;    // an http(s) address or empty
    std::string levelId;  // a checked id for the app link, or empty
    std::string getUrl;   // an http(s) address or empty
    std::string metas;
};

// Both pages sit one folder below the public root ("player/share", "level/ID"), so the stylesheet and
// the icon are named relative to it and work behind a proxy that serves the server under a prefix.
std::string Render(const PageParts& page) {
    // \xC2\xB7 is the middle dot in UTF-8. The space after it ends the hex escape, which would
    // otherwise swallow a following hex digit.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        HtmlEscape(page.title) + " \xC2\xB7 " + SITE_NAME +
        "</title>\n"
        "<link rel=\"stylesheet\" href=\"../static/share.css\">\n"
        "<link rel=\"icon\" href=\"../favicon.ico\">\n" +
        page.metas + "</head>\n<body>\n<main class=\"card\">\n";
    html +=
        "<header class=\"brand\"><img class=\"logo\" src=\"../favicon.ico\" alt=\"\" width=\"40\" "
        "height=\"40\"><span>Ostrilon</span></header>\n";
    html += "<figure class=\"picture\">";
    // The placeholder keeps the id "picture", so the element exists with or without an image.
    if (!page.image.empty())
        html += "<img id=\"picture\" src=\"" + HtmlEscape(page.image) + "\" alt=\"" + HtmlEscape(page.title) +
                "\">";
    else
        html += "<div id=\"picture\" class=\"placeholder\" aria-hidden=\"true\">?</div>";
    html += "</figure>\n<section class=\"text\">\n<h1 id=\"title\">" + HtmlEscape(page.title) + "</h1>\n";
    if (!page.byline.empty()) html += "<p class=\"byline\">" + HtmlEscape(page.byline) + "</p>\n";
    html += "<nav class=\"actions\">\n";
    // Without a checked id, both this button and the note further down are left out.
    if (!page.levelId.empty())
        html += "<a class=\"button play\" id=\"play\" href=\"zeviziviri://" + page.levelId +
                "\">Play in Ostrilon</a>\n";
    if (!page.getUrl.empty())
        html +=
            "<a class=\"button get\" id=\"get\" href=\"" + HtmlEscape(page.getUrl) + "\">Get Ostrilon</a>\n";
    html += "</nav>\n";
    if (!page.levelId.empty())
        html +=
            "<p class=\"note\">Open this link on a device with Ostrilon installed to play the level.</p>\n";
    html += "</section>\n</main>\n</body></html>\n";
    return html;
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    // The extra 16 bytes are a guess that saves regrowing for a few escapes; longer results still
    // fit.
    out.reserve(text.size() + 16);
    for (char c : text) {
        // Each input byte is looked at once, so the & of an inserted entity is not escaped again:
        // "a<b" becomes "a&lt;b". Bytes of multi-byte UTF-8 characters equal none of these cases
        // and are copied unchanged.
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string QueryEscape(std::string_view text) {
    static constexpr const char* HEX = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += HEX[u >> 4];
            out += HEX[u & 15];
        }
    }
    return out;
}

std::optional<std::string> BuildSharePage(std::string_view base64Payload, const SiteLinks& site,
                                          std::string* reason) {
    auto decoded = formats::DecodeBase64(base64Payload);
    if (!decoded) return *reason = "data is not valid Base64", std::nullopt;
    auto tags = nlohmann::ordered_json::parse(*decoded, nullptr, false);
    if (tags.is_discarded() || !tags.is_object()) return *reason = "data is not a JSON object", std::nullopt;
    if (tags.size() > 64) return *reason = "too many tags", std::nullopt;
    PageParts page;
    for (auto& [key, value] : tags.items()) {
        if (!value.is_string()) return *reason = "tag values must be strings", std::nullopt;
        const std::string& text = value.get_ref<const std::string&>();
        if (key.size() > 64 || text.size() > 2048 || !IsCleanText(key) || !IsCleanText(text))
            return *reason = "tag too long or not UTF-8", std::nullopt;
        // The page's own address, its picture and where "Get Ostrilon" leads are the server's to
        // state, not the link's: a payload may name only a picture of ours, and no download page.
        if (key == "og:url" || key == "al:web:url") continue;
        if (key == "og:image" && !IsOwnPicture(text, site.publicUrl)) continue;
        page.metas += Meta(key, text);
    }
    auto member = [&](const char* key) {
        auto found = tags.find(key);
        return found != tags.end() ? found->get<std::string>() : std::string();
    };
    // Link previews name the site; a payload that names it already keeps its own.
    if (!tags.contains("og:site_name")) page.metas += Meta("og:site_name", SITE_NAME);
    page.metas += Meta("og:url", site.publicUrl + "player/share?data=" + QueryEscape(base64Payload));
    page.title = member("og:title");
    if (page.title.empty()) page.title = "Ostrilon level";
    page.byline = member("og:description");
    if (std::string image = member("og:image"); IsOwnPicture(image, site.publicUrl)) page.image = image;
    page.levelId = AppLinkId(member("al:android:url"));
    if (page.levelId.empty()) page.levelId = AppLinkId(member("al:ios:url"));
    page.getUrl = site.storeUrl;
    if (!page.getUrl.empty()) page.metas += Meta("al:web:url", page.getUrl);
    return Render(page);
}

std::string BuildLevelPage(const LevelSummary& level, const SiteLinks& site) {
    PageParts page;
    page.title = level.name.empty() ? "Ostrilon level" : level.name;
    page.byline = level.creatorName.empty() ? "A community puzzle" : "A puzzle by " + level.creatorName;
    if (IsWebAddress(level.pictureUrl)) page.image = level.pictureUrl;
    // Passing the id through AppLinkId applies the same check as for payloads. A stored id that
    // fails it leaves levelId empty, and the page then has no play button and no app tags.
    page.levelId = AppLinkId("zeviziviri://" + level.id);
    page.getUrl = site.storeUrl;
    // With an empty levelId this is just the bare scheme; the check further down keeps it out of
    // the page.
    const std::string link = "zeviziviri://" + page.levelId;
    page.metas = Meta("og:type", "website") + Meta("og:site_name", SITE_NAME) + Meta("og:title", page.title) +
                 Meta("og:description", page.byline + " on Ostrilon. Can you solve it?") +
                 Meta("og:url", site.publicUrl + "level/" + QueryEscape(level.id));
    // The large preview card is named only together with a picture to fill it.
    if (!page.image.empty())
        page.metas += Meta("og:image", page.image) + Meta("twitter:card", "summary_large_image");
    if (!page.levelId.empty()) page.metas += Meta("al:android:url", link) + Meta("al:ios:url", link);
    if (!page.getUrl.empty()) page.metas += Meta("al:web:url", page.getUrl);
    return Render(page);
}

namespace {

std::string NoticePage(std::string title, std::string byline, const SiteLinks& site) {
    PageParts page;
    page.title = std::move(title);
    page.byline = std::move(byline);
    page.getUrl = site.storeUrl;
    // levelId stays empty, so a notice page offers no play button, and noindex asks search engines
    // not to list it.
    page.metas = Meta("og:site_name", SITE_NAME) + "<meta name=\"robots\" content=\"noindex\">\n";
    return Render(page);
}

}  // namespace

std::string BuildMissingLevelPage(const SiteLinks& site) {
    return NoticePage("Level not found", "This puzzle is no longer shared, or the link is mistyped.", site);
}

std::string BuildBrokenLinkPage(std::string_view reason, const SiteLinks& site) {
    // The reason is added raw, because Render escapes the whole byline.
    return NoticePage("This link is damaged",
                      "The share link was cut short or changed on its way (" + std::string(reason) + ").",
                      site);
}

}  // namespace server
