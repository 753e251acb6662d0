// Fuzz target: the server's own parsers of outside input: request targets, multipart bodies,
// share payloads, pictures and level names. The first byte picks the parser.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/word_filter.h"
#include "server/http/message.h"
#include "server/multipart.h"
#include "server/routes/level_checks.h"
#include "server/routes/share_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string reason;
    switch (data[0] % 5) {
        case 0: {
            std::string path;
            std::vector<std::pair<std::string, std::string>> query;
            server::ParseTarget(text, path, query);
            break;
        }
        case 1: {
            size_t split = text.find('\n');
            std::string contentType = text.substr(0, split);
            std::string body = split == std::string::npos ? "" : text.substr(split + 1);
            if (auto boundary = server::MultipartBoundary(contentType))
                server::ParseMultipart(body, *boundary, &reason);
            server::ParseMultipart(text, "xyz", &reason);
            break;
        }
        case 2: {
            const server::SiteLinks site{"https://levels.example/", "https://store.example/"};
            auto page = server::BuildSharePage(text, site, &reason);
            if (page && page->find("<script") != std::string::npos) std::abort();  // every value is escaped
            // Stored names and creators are player input too.
            std::string level = server::BuildLevelPage({"Lv_1", text, text, ""}, site);
            if (level.find("<script") != std::string::npos || level.find("<img src=x") != std::string::npos)
                std::abort();
            break;
        }
        case 3:
            server::CheckJpeg(text, &reason);
            server::ReencodeJpeg(text, &reason);
            break;
        default: {
            static server::NameFilter words = [] {
                server::NameFilter w;
                w.LoadList("bad");
                return w;
            }();
            auto name = server::CheckLevelName(text, words, &reason);
            if (name && (name->empty() || formats::CountCodePoints(*name) > 30)) std::abort();
            server::CheckLevelData(text, &reason);
        }
    }
    return 0;
}
