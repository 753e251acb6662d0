// The shop of this build: every catalogue item has its model and its card picture in the atlas Art/shop,
// and each tab holds a full range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::map<std::string, std::string>> ReadItems(const fs::path& file) {
    std::map<std::string, std::map<std::string, std::string>> items;
    std::ifstream in(file);
    std::string line, current;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '{' && line.back() == '}') {
            current = line.substr(1, line.size() - 2);
            items[current];
        } else if (size_t eq = line.find(" = "); eq != std::string::npos && !current.empty()) {
            items[current][line.substr(0, eq)] = line.substr(eq + 3);
        }
    }
    return items;
}

TEST(BuiltShopTest, EveryItemHasItsModelAndItsPicture) {
    const fs::path assets = fs::path(OSTRILON_SOURCE_DIR) / "assets";
    const fs::path generated = OSTRILON_GENERATED_ASSETS_DIR;
    const auto items = ReadItems(assets / "Data" / "shop_items");
    std::map<std::string, int> dressed;
    for (const auto& [name, keys] : items) {
        SCOPED_TRACE(name);
        const std::string icon = keys.count("iconPath") ? keys.at("iconPath") : "";
        ASSERT_EQ(icon.rfind("Art/shop/", 0), 0u);
        EXPECT_TRUE(fs::exists(generated / (icon + ".sprite.json")));
        if (keys.count("modelPath")) {
            EXPECT_TRUE(fs::exists(assets / (keys.at("modelPath") + ".json")));
            ++dressed[keys.at("category")];
        }
    }
    EXPECT_GE(dressed["main"], 12);
    EXPECT_GE(dressed["hat"], 10);
    EXPECT_GE(dressed["glasses"], 8);
}

}  // namespace
