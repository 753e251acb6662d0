// Feeds arbitrary bytes as a shadow level's data text through the tokeniser to its reader: it must refuse
// or read, never crash, and what it reads must hold to its checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/levels/level.h"
#include "game/levels/shadow/shadow_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> tokens;
    Base::TokenizeDataText(std::string_view(reinterpret_cast<const char*>(data), size), tokens);
    std::string error;
    auto read = Shadow::ReadShadowData(
        tokens, [](std::string_view id) { return id.size() < 40; }, &error);
    if (read &&
        (read->pictures.size() > Shadow::MAX_PICTURES || read->shadows.size() > read->pictures.size()))
        std::abort();
    return 0;
}
