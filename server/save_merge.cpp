// Cloud save merge: a union of the challenged friends per level and of the voted levels.
#include "server/save_merge.h"

#include <algorithm>
#include <map>
#include <vector>

namespace server {
namespace {

constexpr const char* VOTED_KEY = "votedLevel";

struct Record {
    std::vector<std::string> bare;                         ///< lines without a space
    std::map<std::string, std::vector<std::string>> keys;  ///< key -> values, in first-seen order
};

void AddUnique(std::vector<std::string>& into, const std::string& item) {
    if (std::find(into.begin(), into.end(), item) == into.end()) into.push_back(item);
}

void Read(const std::string& text, Record& record) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        size_t space = line.find(' ');
        if (space == std::string::npos) {
            AddUnique(record.bare, line);
            continue;
        }
        auto& values = record.keys[line.substr(0, space)];
        size_t from = space + 1;
        while (from <= line.size()) {
            size_t comma = line.find(',', from);
            if (comma == std::string::npos) comma = line.size();
            std::string value = line.substr(from, comma - from);
            if (!value.empty()) AddUnique(values, value);
            from = comma + 1;
        }
    }
}

std::string Line(const std::string& key, const std::vector<std::string>& values) {
    std::string line = key + " ";
    for (size_t i = 0; i < values.size(); ++i)
        line += (i ? "," : "") + values[i];
    return line + "\n";
}

}  // namespace

std::string MergeSaveTexts(const std::string& stored, const std::string& pushed) {
    if (stored == pushed) return stored;
    Record record;
    Read(stored, record);
    Read(pushed, record);
    std::string out;
    for (const std::string& line : record.bare)
        out += line + "\n";
    for (const auto& [key, values] : record.keys)
        if (key != VOTED_KEY) out += Line(key, values);
    if (auto voted = record.keys.find(VOTED_KEY); voted != record.keys.end() && !voted->second.empty())
        out += Line(VOTED_KEY, voted->second);
    return out;
}

}  // namespace server
