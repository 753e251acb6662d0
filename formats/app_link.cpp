// Checking app links: exact prefix, then the id's form, so a link can never smuggle in other text.
#include "formats/app_link.h"

namespace formats {

std::optional<std::string> AppLinkLevelId(std::string_view link) {
    if (const std::size_t query = link.find('?'); query != std::string_view::npos)
        link = link.substr(0, query);
    if (!link.starts_with(APP_LINK_PREFIX)) return std::nullopt;
    std::string_view id = link.substr(APP_LINK_PREFIX.size());
    if (id.ends_with('/')) id.remove_suffix(1);
    if (id.empty() || id.size() > 64) return std::nullopt;
    for (const char c : id) {
        const bool allowed =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) return std::nullopt;
    }
    return std::string(id);
}

}  // namespace formats
