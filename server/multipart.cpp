// multipart/form-data parsing.
#include "server/multipart.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The value of `key` among "; key=value" or "; key=\"value\"" parameters.
std::optional<std::string> Parameter(std::string_view header, std::string_view key) {
    size_t pos = 0;
    while ((pos = header.find(';', pos)) != std::string_view::npos) {
        ++pos;
        std::string_view rest = Trim(header.substr(pos));
        size_t eq = rest.find('=');
        if (eq == std::string_view::npos) continue;
        if (Lower(Trim(rest.substr(0, eq))) != key) continue;
        std::string_view value = rest.substr(eq + 1);
        if (!value.empty() && value.front() == '"') {
            size_t close = value.find('"', 1);
            if (close == std::string_view::npos) return std::nullopt;
            return std::string(value.substr(1, close - 1));
        }
        return std::string(Trim(value.substr(0, value.find(';'))));
    }
    return std::nullopt;
}

bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

std::optional<std::string> MultipartBoundary(std::string_view contentType) {
    std::string lower = Lower(contentType.substr(0, contentType.find(';')));
    if (Trim(lower) != "multipart/form-data") return std::nullopt;
    auto boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 70) return std::nullopt;
    return boundary;
}

std::optional<std::vector<FormPart>> ParseMultipart(std::string_view body, std::string_view boundary,
                                                    std::string* error) {
    std::string delimiter = "--" + std::string(boundary);
    std::vector<FormPart> parts;
    // The preamble before the first delimiter is ignored, as RFC 2046 allows.
    size_t pos = body.find(delimiter);
    if (pos == std::string_view::npos) return Fail(error, "no multipart boundary"), std::nullopt;
    pos += delimiter.size();
    while (true) {
        if (body.substr(pos, 2) == "--") return parts;  // closing delimiter
        if (body.substr(pos, 2) != "\r\n") return Fail(error, "bad multipart delimiter line"), std::nullopt;
        pos += 2;
        size_t headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string_view::npos)
            return Fail(error, "unterminated part headers"), std::nullopt;
        FormPart part;
        bool disposition = false;
        std::string_view headers = body.substr(pos, headersEnd - pos);
        while (!headers.empty()) {
            size_t end = headers.find("\r\n");
            std::string_view line = headers.substr(0, end);
            headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 2);
            size_t colon = line.find(':');
            if (colon == std::string_view::npos) return Fail(error, "bad part header"), std::nullopt;
            std::string name = Lower(Trim(line.substr(0, colon)));
            std::string_view value = Trim(line.substr(colon + 1));
            if (name == "content-disposition") {
                if (Lower(Trim(value.substr(0, value.find(';')))) != "form-data")
                    return Fail(error, "part is not form-data"), std::nullopt;
                auto fieldName = Parameter(value, "name");
                if (!fieldName) return Fail(error, "part without a name"), std::nullopt;
                part.name = *fieldName;
                part.filename = Parameter(value, "filename").value_or("");
                disposition = true;
            } else if (name == "content-type") {
                part.contentType = std::string(value);
            }
        }
        if (!disposition) return Fail(error, "part without Content-Disposition"), std::nullopt;
        size_t dataStart = headersEnd + 4;
        std::string closing = "\r\n" + delimiter;
        size_t dataEnd = body.find(closing, dataStart);
        if (dataEnd == std::string_view::npos) return Fail(error, "unterminated part"), std::nullopt;
        part.data = std::string(body.substr(dataStart, dataEnd - dataStart));
        parts.push_back(std::move(part));
        if (parts.size() > 16) return Fail(error, "too many parts"), std::nullopt;
        pos = dataEnd + closing.size();
    }
}

}  // namespace server
