// Feeds arbitrary bytes to the automation script parser: it must refuse or read, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    OstrilonGame::Automation::ParseScript(std::string_view(reinterpret_cast<const char*>(data), size),
                                          &error);
    return 0;
}
