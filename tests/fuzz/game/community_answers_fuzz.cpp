// Feeds arbitrary bytes to the readers of the community server's answers (a level page, one level, a
// vote): each reads or refuses with a reason, never crashes, and what it reads keeps its promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/community/online_level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    using OstrilonGame::OnlineLevelReader;
    std::string error;
    if (auto page = OnlineLevelReader::ReadPage(body, &error)) {
        for (const auto& level : page->content) {
            if (level.id.empty()) std::abort();
            (void)level.DecodedData();
        }
    } else if (error.empty()) {
        std::abort();
    }
    error.clear();
    if (auto level = OnlineLevelReader::ReadLevel(body, &error)) {
        if (level->id.empty()) std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    (void)OnlineLevelReader::ReadVote(body);
    return 0;
}
