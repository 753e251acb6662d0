// Fuzz target: the level text reader and the word filter on untrusted text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/level_text.h"
#include "formats/word_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    formats::ReadLevelText(text, &error, formats::BuiltInRecordCheck());
    auto level = formats::ReadLevelText(text, &error);
    if (!level && error.empty()) std::abort();
    if (level) {
        for (const auto& record : level->records)
            if (record.name.empty() || record.name.find(' ') != std::string::npos) std::abort();
        // What was read writes back as a text that reads again, and writing that gives the same text.
        std::string written = formats::WriteLevelText(*level);
        auto again = formats::ReadLevelText(written, &error);
        if (!again || formats::WriteLevelText(*again) != written) std::abort();
    }
    static formats::WordFilter filter = [] {
        formats::WordFilter f;
        f.LoadList("bad\nvery bad\n\xc3\xa6sel");
        return f;
    }();
    filter.HasDirtyWords(text);
    std::string lower = formats::LowerCaseUtf8(text);
    if (formats::IsValidUtf8(text) && !formats::IsValidUtf8(lower)) std::abort();
    return 0;
}
