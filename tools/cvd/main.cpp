// ostrilon-cvd: how well a draw level's hazards stand out on its screenshot, seen with normal vision and
// through simulated protanopia, deuteranopia and tritanopia.
//   ostrilon-cvd --screenshot FILE.png --dump FILE.json --label LABEL [--bound DELTA_E] [--out DIR]
// The dump's LABEL must hold draw.hazards (screen rectangles). Prints one line per hazard and vision; exits
// 1 when a hazard stands out less than the bound (ΔE*ab, 20 by default) in any of them or the dump lists no
// hazard, 2 for bad arguments or unreadable files. With --out it writes DIR/<vision>.png to look at.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/cvd/vision_filter.h"

namespace {

bool LoadPicture(const std::string& file, cvd::Picture& out) {
    int channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    stbi_image_free(data);
    return true;
}

/// The hazards of the dump's label, or false (with why) when the file or its members are not there.
bool LoadHazards(const std::string& file, const std::string& label, nlohmann::json& out, std::string& why) {
    std::ifstream in(file);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.is_object()) return why = file + ": not JSON", false;
    auto entry = dump.find(label);
    if (entry == dump.end() || !entry->is_object()) return why = file + ": no dump \"" + label + "\"", false;
    auto draw = entry->find("draw");
    if (draw == entry->end() || !draw->is_object() || !draw->contains("hazards") ||
        !(*draw)["hazards"].is_array())
        return why = file + ": \"" + label + "\" has no draw.hazards", false;
    out = (*draw)["hazards"];
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2)
        args[argv[i]] = argv[i + 1];
    if (argc % 2 == 0 || !args.count("--screenshot") || !args.count("--dump") || !args.count("--label")) {
        std::fprintf(
            stderr,
            "usage: ostrilon-cvd --screenshot FILE.png --dump FILE.json --label LABEL [--bound DELTA_E] "
            "[--out DIR]\n");
        return 2;
    }
    const double bound = args.count("--bound") ? std::atof(args["--bound"].c_str()) : 20.0;
    cvd::Picture picture;
    if (!LoadPicture(args["--screenshot"], picture)) {
        std::fprintf(stderr, "%s: not a readable picture\n", args["--screenshot"].c_str());
        return 2;
    }
    nlohmann::json hazards;
    std::string why;
    if (!LoadHazards(args["--dump"], args["--label"], hazards, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 2;
    }
    if (hazards.empty()) {
        std::fprintf(stderr, "the dump lists no hazard to check\n");
        return 1;
    }
    int low = 0;
    for (cvd::Vision vision :
         {cvd::Vision::NORMAL, cvd::Vision::PROTANOPIA, cvd::Vision::DEUTERANOPIA, cvd::Vision::TRITANOPIA}) {
        const cvd::Picture seen = cvd::Simulate(vision, picture);
        if (args.count("--out")) {
            std::filesystem::create_directories(args["--out"]);
            const std::string file = args["--out"] + "/" + cvd::VisionName(vision) + ".png";
            stbi_write_png(file.c_str(), seen.width, seen.height, 4, seen.rgba.data(), seen.width * 4);
        }
        for (const auto& h : hazards) {
            const auto& r = h.value("rect", nlohmann::json::array());
            if (!r.is_array() || r.size() != 4 || !r[0].is_number() || !r[1].is_number() ||
                !r[2].is_number() || !r[3].is_number()) {
                std::fprintf(stderr, "a hazard without a rect [x, y, w, h]\n");
                return 2;
            }
            const cvd::Region region{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(),
                                     r[3].get<double>()};
            const double score = cvd::StandOut(seen, region);
            const bool ok = score >= bound;
            low += ok ? 0 : 1;
            std::printf("%-8s %-20s %-13s %6.1f%s\n", h.value("kind", "?").c_str(),
                        h.value("name", "?").c_str(), cvd::VisionName(vision), score,
                        ok ? "" : "  below the bound");
        }
    }
    if (low > 0) {
        std::fprintf(stderr, "%d hazard views stand out less than ΔE %.1f\n", low, bound);
        return 1;
    }
    return 0;
}
