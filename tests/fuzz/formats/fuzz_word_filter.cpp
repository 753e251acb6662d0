// Fuzzes the word-list readers and the name matcher: a list (before the first NUL) and a name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/name_matcher.h"
#include "formats/word_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t split = input.find('\0');
    std::string_view list = input.substr(0, split);
    std::string_view name = split == std::string_view::npos ? input : input.substr(split + 1);
    formats::NameMatcher matcher;
    matcher.LoadList(list);
    bool banned = matcher.HasBannedWords(name);
    // Every entry that loaded bans itself.
    if (split != std::string_view::npos && list.find('\n') == std::string_view::npos && matcher.Size() == 1 &&
        list == name && !banned)
        std::abort();
    formats::WordFilter filter;
    filter.LoadList(list);
    filter.HasDirtyWords(name);
    return 0;
}
