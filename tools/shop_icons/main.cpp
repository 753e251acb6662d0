// ostrilon-shop-icons: draws the shop's card pictures from the item models at build time and writes the
// art manifest of the atlas that holds them.
//   ostrilon-shop-icons --items FILE --assets DIR --emoji FILE --twemoji DIR --output DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tools/shop_icons/icon_renderer.h"

namespace fs = std::filesystem;

namespace {

// Nullopt means the file could not be opened. An empty file still gives an engaged, empty string,
// because inserting nothing sets the fail state only on the local string stream. Binary mode keeps
// line endings as they are, which is why Trim also strips "\r".
std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// A string of nothing but blanks ends up empty: the first erase gets npos and removes everything,
// then npos + 1 wraps to 0 for the second, which is valid on an empty string.
std::string Trim(std::string s) {
    const char* space = " \t\r";
    s.erase(0, s.find_first_not_of(space));
    s.erase(s.find_last_not_of(space) + 1);
    return s;
}

// An empty iconPath or modelPath means the section did not set that key, and main branches on
// this.
struct Item {
    std::string name, category, iconPath, modelPath;
};

/// The sections of the shop's item file with the two keys the pictures need.
std::vector<Item> ReadItems(const std::string& text) {
    std::vector<Item> items;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // A '#' starts a comment anywhere on the line, even inside a value. With no '#', find
        // gives npos and substr keeps the whole line.
        line = Trim(line.substr(0, line.find('#')));
        // "{Cap}" opens an item named "Cap"; a bare "{}" is too short and is ignored. Keys ahead
        // of the first section are dropped, since they have no item to belong to.
        if (line.size() > 2 && line.front() == '{' && line.back() == '}') {
            items.push_back({line.substr(1, line.size() - 2), "", "", ""});
        } else if (size_t eq = line.find('='); eq != std::string::npos && !items.empty()) {
            // The split is at the first '=', so a value may contain more of them. A key repeated
            // within a section keeps its last value.
            std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
            if (key == "iconPath") items.back().iconPath = value;
            if (key == "modelPath") items.back().modelPath = value;
            if (key == "category") items.back().category = value;
        }
    }
    return items;
}

/// Picture names to code points, from the Twemoji atlas manifest ("smile  1f604").
std::map<std::string, std::string> ReadEmoji(const std::string& text) {
    std::map<std::string, std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name, code;
        // Lines with fewer than two words are skipped, and so is a "size" line, which therefore
        // cannot serve as a picture name.
        if (words >> name >> code && name != "size") names[name] = code;
    }
    return names;
}

/// The head and face of an outfit, moved so that the head's centre is the origin: hats and glasses are
/// drawn on it, placed as their loaders place them on the character.
std::optional<nlohmann::json> Mannequin(const std::string& outfitJson) {
    auto outfit = nlohmann::json::parse(outfitJson, nullptr, false);
    if (outfit.is_discarded()) return std::nullopt;
    nlohmann::json head = {{"name", "Mannequin"}, {"children", nlohmann::json::array()}};
    float centreY = 0;
    // The height is found in a pass of its own because Face may be listed before Head. With Head
    // at y 1.5 and Face at y 1.75, they move to 0 and 0.25. Only y is shifted; x and z stay as the
    // outfit has them.
    for (const auto& child : outfit.value("children", nlohmann::json::array()))
        if (child.value("name", "") == "Head") centreY = child["position"][1].get<float>();
    for (const auto& child : outfit.value("children", nlohmann::json::array())) {
        const std::string name = child.value("name", "");
        if (name != "Head" && name != "Face") continue;
        nlohmann::json moved = child;
        moved["position"][1] = moved["position"][1].get<float>() - centreY;
        head["children"].push_back(moved);
    }
    if (head["children"].empty()) return std::nullopt;
    return head;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    // Exit code 2 is for wrong usage; failures after this point return 1.
    for (const char* key : {"--items", "--assets", "--emoji", "--twemoji", "--output"}) {
        if (!args.count(key)) {
            std::fprintf(stderr,
                         "usage: ostrilon-shop-icons --items FILE --assets DIR --emoji FILE --twemoji DIR "
                         "--output DIR\n");
            return 2;
        }
    }
    const fs::path assets = args["--assets"], twemoji = args["--twemoji"], output = args["--output"];
    auto itemsText = ReadFile(args["--items"]);
    auto emojiText = ReadFile(args["--emoji"]);
    if (!itemsText || !emojiText) {
        std::fprintf(stderr, "cannot read %s or %s\n", args["--items"].c_str(), args["--emoji"].c_str());
        return 1;
    }
    const auto emoji = ReadEmoji(*emojiText);
    shopicons::IconOptions options;
    // "Art/emoji/smile" is looked up as "smile", gives "1f604" and reads 1f604.svg from the
    // Twemoji directory. Other prefixes, unknown names and unreadable files all give nullopt. The
    // lambda holds emoji and twemoji by reference, so options must not outlive them.
    options.spriteSvg = [&](std::string_view sprite) -> std::optional<std::string> {
        const std::string prefix = "Art/emoji/";
        if (sprite.substr(0, prefix.size()) != prefix) return std::nullopt;
        auto it = emoji.find(std::string(sprite.substr(prefix.size())));
        if (it == emoji.end()) return std::nullopt;
        return ReadFile(twemoji / (it->second + ".svg"));
    };
    std::error_code ec;
    // The error code overload does not throw; if the directory cannot be made, the first WriteFile
    // into it reports the failure.
    fs::create_directories(output, ec);
    std::string manifest = "# The shop's card pictures, drawn from the item models by ostrilon-shop-icons.\n";
    const std::string prefix = "Art/shop/";
    const auto items = ReadItems(*itemsText);
    std::optional<nlohmann::json> mannequin;
    // This runs ahead of the drawing loop because a hat may be listed before any outfit. The first
    // "main" item whose model reads, parses and has a Head or Face supplies the mannequin; later
    // ones are not read.
    for (const Item& item : items)
        if (!mannequin && item.category == "main" && !item.modelPath.empty())
            if (auto outfit = ReadFile(assets / (item.modelPath + ".json"))) mannequin = Mannequin(*outfit);
    for (const Item& item : items) {
        // Items whose iconPath lies elsewhere or is empty are passed over without an error.
        if (item.iconPath.rfind(prefix, 0) != 0) continue;
        const std::string name = item.iconPath.substr(prefix.size());
        std::optional<std::string> svg;
        std::string error = "no model and no picture of its own";
        if (!item.modelPath.empty()) {
            auto model = ReadFile(assets / (item.modelPath + ".json"));
            // Set before the result is checked, so it is the message left standing when the model
            // file could not be read.
            error = "cannot read its model " + item.modelPath;
            if (model && item.category != "main" && mannequin) {
                // Hats and glasses are shown worn, on the character's head.
                auto worn = nlohmann::json::parse(*model, nullptr, false);
                // A model that does not parse goes to RenderIcon as it was read. Without a
                // mannequin, the item is likewise drawn alone.
                if (!worn.is_discarded())
                    model = nlohmann::json({{"name", item.name}, {"children", {*mannequin, worn}}}).dump();
            }
            if (model) svg = shopicons::RenderIcon(*model, options, &error);
        } else {
            // An item that wears nothing has a picture of its own beside the UI kit.
            svg = ReadFile(assets / "Art" / "shop" / (name + ".svg"));
        }
        // One missing picture ends the whole run. The manifest is written last, so a failed run
        // leaves it untouched, though pictures already written stay in the output directory.
        if (!svg) {
            std::fprintf(stderr, "shop item %s: %s\n", item.name.c_str(), error.c_str());
            return 1;
        }
        if (!WriteFile(output / (name + ".svg"), *svg)) {
            std::fprintf(stderr, "cannot write %s\n", (output / (name + ".svg")).c_str());
            return 1;
        }
        // For "Art/shop/cap" the line is "cap  cap.svg  size=200x200".
        manifest += name + "  " + name + ".svg  size=200x200\n";
    }
    if (!WriteFile(output / "shop.atlas.txt", manifest)) return 1;
    return 0;
}
