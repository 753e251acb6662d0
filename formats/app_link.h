// The game's app links, "zeviziviri://ID": what a share page's "Play" button opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace formats {

constexpr std::string_view APP_LINK_PREFIX = "zeviziviri://";

/// The community level id of an app link: the text after exactly "zeviziviri://" (any "?..." query cut off
/// first, and one trailing "/" that browsers may add), which must be 1 to 64 characters of [A-Za-z0-9_].
/// nullopt for anything else.
std::optional<std::string> AppLinkLevelId(std::string_view link);

}  // namespace formats
