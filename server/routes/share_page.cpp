// Share page rendering.
#include "server/routes/share_page.h"

#include <nlohmann/json.hpp>

#include "formats/base64.h"
#include "formats/word_filter.h"
#include "server/name_filter.h"

namespace server {
namespace {

bool IsWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

// The level id of "zeviziviri://ID", empty when the value has another form.
std::string AppLinkId(const std::string& url) {
    const std::string scheme = "zeviziviri://";
    if (url.rfind(scheme, 0) != 0) return {};
    std::string id = url.substr(scheme.size());
    if (id.empty() || id.size() > 64) return {};
    for (char c : id)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return {};
    return id;
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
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

std::optional<std::string> BuildSharePage(std::string_view base64Payload, std::string* reason) {
    auto decoded = formats::DecodeBase64(base64Payload);
    if (!decoded) return *reason = "data is not valid Base64", std::nullopt;
    auto tags = nlohmann::ordered_json::parse(*decoded, nullptr, false);
    if (tags.is_discarded() || !tags.is_object()) return *reason = "data is not a JSON object", std::nullopt;
    if (tags.size() > 64) return *reason = "too many tags", std::nullopt;
    std::string metas;
    for (auto& [key, value] : tags.items()) {
        if (!value.is_string()) return *reason = "tag values must be strings", std::nullopt;
        const std::string& text = value.get_ref<const std::string&>();
        if (key.size() > 64 || text.size() > 2048 || !IsCleanText(key) || !IsCleanText(text))
            return *reason = "tag too long or not UTF-8", std::nullopt;
        metas += "<meta property=\"" + HtmlEscape(key) + "\" content=\"" + HtmlEscape(text) + "\">\n";
    }
    auto member = [&](const char* key) {
        auto found = tags.find(key);
        return found != tags.end() ? found->get<std::string>() : std::string();
    };
    std::string title = member("og:title");
    std::string image = member("og:image");
    std::string id = AppLinkId(member("al:android:url"));
    if (id.empty()) id = AppLinkId(member("al:ios:url"));
    std::string fallback = member("al:web:url");
    // Link previews name the site; a payload that names it already keeps its own.
    if (!tags.contains("og:site_name")) metas += "<meta property=\"og:site_name\" content=\"Ostrilon\">\n";
    // Phones lay the page out at their own width instead of a zoomed-out desktop page.
    std::string page =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
        HtmlEscape(title.empty() ? "Ostrilon level" : title) + "</title>\n" + metas + "</head>\n<body>\n";
    page += "<h1>" + HtmlEscape(title) + "</h1>\n";
    if (IsWebAddress(image))
        page += "<img src=\"" + HtmlEscape(image) + "\" alt=\"" + HtmlEscape(title) + "\">\n";
    if (!id.empty())
        page += "<p><a class=\"play\" href=\"zeviziviri://" + id + "\">Play in Ostrilon</a></p>\n";
    if (IsWebAddress(fallback)) page += "<p><a href=\"" + HtmlEscape(fallback) + "\">Get Ostrilon</a></p>\n";
    page += "<p>Open this link on a device with Ostrilon installed to play the level.</p>\n</body></html>\n";
    return page;
}

}  // namespace server
