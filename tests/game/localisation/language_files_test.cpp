// The shipped language files: every language of the language data has a well-formed file holding every
// English key with the same placeholders, and every key a template or scene names has an English text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/localisation/localization.h"

namespace {

namespace fs = std::filesystem;
using OstrilonGame::Localization;

// The source directory comes from the build as a macro, so these tests read the real assets and
// not a fixture's temporary ones.
const fs::path ASSETS = fs::path(OSTRILON_SOURCE_DIR) / "assets";

// Binary mode keeps carriage returns, which the format check must be able to see. A missing file
// gives an empty string, so callers check for emptiness.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Key → text (first entry wins), by the file rules.
std::map<std::string, std::string> Texts(const std::string& file) {
    std::map<std::string, std::string> texts;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        size_t bar = line.find('|');
        // Lines without a bar are passed over here, as CheckLanguageText reports them.
        if (bar == std::string::npos) continue;
        std::string rest = line.substr(bar + 1);
        // emplace leaves an existing key alone, which keeps the first entry. Without a second bar,
        // find gives npos and the whole rest is kept; "A|first|note" gives "first".
        texts.emplace(line.substr(0, bar), rest.substr(0, rest.find('|')));
    }
    return texts;
}

// A multiset compares how often each placeholder occurs but not where, so a translation may
// reorder them, yet "{0} of {0}" does not match a single "{0}".
std::multiset<std::string> Placeholders(const std::string& text) {
    std::multiset<std::string> found;
    static const std::regex PLACEHOLDER(R"(\{[0-9]+\}|<sprite=[0-9]+>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), PLACEHOLDER); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

// Malformed language data gives an empty list, which the test of the four languages reports.
std::vector<std::string> Languages() {
    auto data =
        OstrilonGame::LanguageData::FromJson(Read(ASSETS / Localization::LANGUAGE_DATA_PATH), nullptr);
    std::vector<std::string> codes;
    if (data)
        for (const auto& info : data->infos)
            codes.push_back(info.Name);
    return codes;
}

TEST(LanguageFiles, TheFourLanguagesAreShipped) {
    EXPECT_EQ(Languages(), (std::vector<std::string>{"EN", "ES", "AR", "ZH"}));
}

TEST(LanguageFiles, EveryLanguageHasEveryEnglishKeyWithItsPlaceholders) {
    const std::string english = Read(ASSETS / "Localizations/EN.txt");
    // With no English text the key loop below would have nothing to compare and would pass.
    ASSERT_FALSE(english.empty());
    const auto englishTexts = Texts(english);
    for (const std::string& code : Languages()) {
        const std::string file = "Localizations/" + code + ".txt";
        const std::string text = Read(ASSETS / file);
        ASSERT_FALSE(text.empty()) << file << " is missing or empty";
        for (const std::string& problem : Localization::CheckLanguageText(text))
            ADD_FAILURE() << file << ", " << problem;
        const auto texts = Texts(text);
        // The comparison runs from English outwards, so an extra key in a translation is not
        // reported. English passes through the loop too, which checks its own format and blanks.
        for (const auto& [key, englishText] : englishTexts) {
            auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << file << " has no text for the key " << key;
                continue;
            }
            if (found->second.find_first_not_of(" \t") == std::string::npos)
                ADD_FAILURE() << file << ": the text of " << key << " is blank";
            if (Placeholders(found->second) != Placeholders(englishText))
                ADD_FAILURE() << file << ": the text of " << key
                              << " does not keep the placeholders of English";
        }
    }
}

TEST(LanguageFiles, EveryKeyNamedInTheAssetsHasAnEnglishText) {
    const auto english = Texts(Read(ASSETS / "Localizations/EN.txt"));
    // The pattern itself contains )", so the raw string needs the delimiter re. Empty values do
    // not match: a label may leave its key unset.
    static const std::regex KEY(R"re("(?:textID|String_ID)"\s*:\s*"([^"]+)")re");
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The regex iterator points into this string, so it has to be a named variable that
        // outlives the loop.
        const std::string text = Read(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), KEY); it != std::sregex_iterator();
             ++it) {
            const std::string key = (*it)[1];
            EXPECT_TRUE(english.count(key))
                << fs::relative(entry.path(), ASSETS).string() << " names the key " << key
                << ", which Localizations/EN.txt lacks";
        }
    }
}

}  // namespace
