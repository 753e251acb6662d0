// A strict reader of multipart/form-data bodies (RFC 7578), for the level picture upload.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct FormPart {
    std::string name;         ///< from Content-Disposition
    std::string filename;     ///< empty when absent
    std::string contentType;  ///< empty when absent
    std::string data;
};

/// The boundary of a "multipart/form-data; boundary=..." content type; no value for other types.
std::optional<std::string> MultipartBoundary(std::string_view contentType);

/// Splits a body into parts; no value (and a reason) when it is malformed. Pure function.
std::optional<std::vector<FormPart>> ParseMultipart(std::string_view body, std::string_view boundary,
                                                    std::string* error);

}  // namespace server
