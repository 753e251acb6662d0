// The share page: an HTML page carrying the Open Graph and app-link tags of a share link.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

/// Escapes text for HTML element content and double-quoted attribute values.
std::string HtmlEscape(std::string_view text);

/// Builds the page from the "data" query value (Base64 of a JSON object of string members); no value
/// and a reason when the payload is malformed. Pure function.
std::optional<std::string> BuildSharePage(std::string_view base64Payload, std::string* reason);

}  // namespace server
