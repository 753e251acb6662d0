// The atlas build. rsvg-convert renders through cairo, which works premultiplied and writes PNGs with
// straight alpha: that is the one conversion. Pages keep straight alpha, which the renderer blends with
// (source alpha, one minus source alpha); the packer only copies pixels and bleeds colour into the gaps.
#include "tools/art/atlas_builder.h"

#include <spawn.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

// Turns a manifest, a palette and SVG sources into atlas pages, sprite settings files and an
// index. BuildAtlas parses the inputs, Prepare fills in the SVGs, RenderAll runs the converter and
// loads its PNGs, Pack chooses positions and WriteAtlas writes the results. The steps are tied
// together by position: job i, picture i and placement i belong to manifest entry i, so none of
// these lists may be reordered or filtered on its own. A failing step puts a message in error and
// stops the build. The old index is removed first and the new one is written last.
extern char** environ;

namespace art {

namespace fs = std::filesystem;

namespace {

// An empty file gives an empty string; nullopt means that the file could not be opened. Binary
// mode keeps the bytes as they are.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Starts a program with arguments as given (no shell); its process id, or -1 when it could not start.
pid_t Start(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer. The other pointers borrow from argv, which
    // stays alive for the whole call.
    args.push_back(nullptr);
    pid_t pid = 0;
    // The "p" variant searches PATH when the name has no slash, so the default "rsvg-convert"
    // works without a folder. The child gets this process's environment.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    return pid;
}

// Whether a started program ran and exited with status 0.
bool Succeeded(pid_t pid) {
    int status = 0;
    // The test for a negative id must come first: waitpid(-1) would wait for any child and could
    // take the exit status of another job in the batch.
    if (pid < 0 || waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Asks for four channels whatever the PNG holds, so the buffer is width * height * 4 bytes and a
// picture without alpha comes out opaque. The pixels are copied into the vector before stb's own
// buffer is freed.
std::optional<Picture> LoadPng(const fs::path& file) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    Picture picture{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(data);
    return picture;
}

// Returns false so that a caller can store the message and leave in one statement. The pointer is
// not checked, so callers must pass a real string.
bool Fail(std::string* error, std::string why) {
    *error = std::move(why);
    return false;
}

std::string Where(const AtlasOptions& o, const ArtEntry& e) {
    return o.manifest.string() + ":" + std::to_string(e.line) + ": ";
}

// One picture to render: its SVG filled in from the palette and written to the work folder, and the
// rsvg-convert command that turns it into a PNG there.
struct Job {
    // Points into the manifest's entry list, which must stay alive and unchanged for as long as
    // the jobs are in use.
    const ArtEntry* entry;
    fs::path source;
    fs::path png;
    std::vector<std::string> argv;
};

std::optional<Job> Prepare(const AtlasOptions& o, const Palette& palette, const ArtEntry& e,
                           std::string* error) {
    // An entry has either a code point or an SVG path. With the manifest assets/Art/ui.atlas.txt,
    // "ui/panel.svg" is read from assets/Art/ui/panel.svg, while "1f34e" is read as 1f34e.svg in
    // the Twemoji folder. Work files are named after the entry, and since the parser refuses
    // duplicate names, jobs running side by side do not share a file.
    Job job{&e,
            e.codePoint.empty() ? o.manifest.parent_path() / e.svg : o.twemoji / (e.codePoint + ".svg"),
            o.work / (e.name + ".png"),
            {}};
    auto text = ReadFile(job.source);
    if (!text) {
        *error = Where(o, e) + "cannot read " + job.source.string();
        if (!e.codePoint.empty())
            *error += " (no such Twemoji picture, or the cache is gone: run scripts/fetch_art.sh)";
        return std::nullopt;
    }
    // Twemoji pictures take this path too; text without "{{" comes back unchanged.
    auto filled = FillTemplate(*text, palette, job.source.string(), error);
    if (!filled) return std::nullopt;
    const fs::path svg = o.work / (e.name + ".svg");
    if (!WriteFile(svg, *filled)) {
        *error = "cannot write " + svg.string();
        return std::nullopt;
    }
    job.argv = {o.rsvg.string(), "--format", "png", "--output", job.png.string()};
    // Width 0 means the SVG's own size. The parser sets width and height together, so testing one
    // is enough.
    if (e.width > 0) {
        job.argv.insert(job.argv.end(),
                        {"--width", std::to_string(e.width), "--height", std::to_string(e.height)});
    }
    job.argv.push_back(svg.string());
    std::error_code ec;
    // Without this, a converter that exited with 0 but wrote nothing would leave the PNG of an
    // earlier build to be loaded as the new one. A file that does not exist is no error here.
    fs::remove(job.png, ec);
    return job;
}

// Renders every job, a few at a time, and loads the results in manifest order.
std::optional<std::vector<Picture>> RenderAll(const AtlasOptions& o, const std::vector<Job>& jobs,
                                              std::string* error) {
    constexpr size_t AT_ONCE = 4;
    std::vector<Picture> pictures;
    // Ten jobs run as 0-3, 4-7 and 8-9; a batch has to finish before the next one starts.
    for (size_t first = 0; first < jobs.size(); first += AT_ONCE) {
        const size_t last = std::min(jobs.size(), first + AT_ONCE);
        std::vector<pid_t> running;
        for (size_t i = first; i < last; ++i)
            running.push_back(Start(jobs[i].argv));
        // Holds the first failure in manifest order, whichever process ended first, so the same
        // broken entry gives the same message. Waiting for the rest of the batch leaves no
        // converter still writing to the work folder.
        std::optional<size_t> failed;
        for (size_t i = first; i < last; ++i) {
            if (!Succeeded(running[i - first]) && !failed) failed = i;  // wait for all before reporting
        }
        if (failed) {
            const Job& job = jobs[*failed];
            *error = Where(o, *job.entry) + o.rsvg.string() + " could not render " + job.source.string();
            return std::nullopt;
        }
        for (size_t i = first; i < last; ++i) {
            auto picture = LoadPng(jobs[i].png);
            if (!picture) {
                *error = Where(o, *jobs[i].entry) + "the rendering of " + jobs[i].source.string() +
                         " is not a PNG";
                return std::nullopt;
            }
            pictures.push_back(std::move(*picture));
        }
    }
    return pictures;
}

// Copies rows without clipping or blending, so the caller must give a position where the whole
// picture lies inside the page. On a page 64 wide, row 0 placed at x 2, y 2 starts at byte (2 * 64
// + 2) * 4 = 520.
void Blit(const Picture& from, Picture& to, int x, int y) {
    for (int row = 0; row < from.height; ++row) {
        const uint8_t* src = from.rgba.data() + static_cast<size_t>(row) * from.width * 4;
        uint8_t* dst = to.rgba.data() + (static_cast<size_t>(y + row) * to.width + x) * 4;
        std::copy(src, src + static_cast<size_t>(from.width) * 4, dst);
    }
}

nlohmann::json SpriteSettings(const ArtEntry& e, const std::string& texture, const Placement& at,
                              const Picture& picture, int pageHeight) {
    nlohmann::json j;
    j["texture"] = texture;
    // Sprite regions count rows from the bottom of the image.
    j["region"] = {at.x, pageHeight - at.y - picture.height, picture.width, picture.height};
    j["pivot"] = {e.pivot[0], e.pivot[1]};
    j["pixelsPerUnit"] = e.pixelsPerUnit;
    // Left, bottom, right, top, as in the manifest. The key is left out when the entry has no
    // border.
    if (e.border) j["border"] = {(*e.border)[0], (*e.border)[1], (*e.border)[2], (*e.border)[3]};
    return j;
}

// Removes what an earlier build of this atlas wrote, so dropped entries and pages do not linger.
void RemoveOldOutputs(const AtlasOptions& o) {
    std::error_code ec;
    fs::remove_all(o.output / "Art" / o.atlas, ec);
    // If the folder cannot be opened, the error code makes this an empty loop instead of an
    // exception.
    for (const auto& file : fs::directory_iterator(o.output / "Art" / "atlases", ec)) {
        const std::string name = file.path().filename().string();
        if (name.starts_with(o.atlas + "_") && name.ends_with(".png")) fs::remove(file.path(), ec);
    }
}

}  // namespace

void BleedColour(Picture& p, int passes) {
    std::vector<uint8_t> next;
    for (int pass = 0; pass < passes; ++pass) {
        // Reads come from p.rgba and writes go to next, so a pass spreads colour by exactly one
        // pixel. Writing in place would let colour run on to the right and downwards within a
        // single pass.
        next = p.rgba;
        bool changed = false;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                uint8_t* px = next.data() + (static_cast<size_t>(y) * p.width + x) * 4;
                const uint8_t* old = p.rgba.data() + (static_cast<size_t>(y) * p.width + x) * 4;
                // Any non-zero colour channel marks a transparent pixel as filled, so no separate
                // mask is needed. Transparent pixels that arrive with a colour keep it and pass it
                // on.
                if (old[3] != 0 || old[0] || old[1] || old[2]) continue;  // opaque, or filled in already
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= p.width || ny >= p.height)
                            continue;
                        const uint8_t* n = p.rgba.data() + (static_cast<size_t>(ny) * p.width + nx) * 4;
                        // Empty neighbours are left out of the average, or they would darken it.
                        // Opaque black still counts because its alpha is not 0.
                        if (n[3] == 0 && !n[0] && !n[1] && !n[2]) continue;
                        for (int c = 0; c < 3; ++c)
                            sum[c] += n[c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                // Neighbours of 200 and 101 give 301 / 2 = 150. The minimum of 1 matters next to
                // black: an average of 0,0,0 would look unfilled, so the colour would stop
                // spreading there. Alpha is not touched and stays 0.
                for (int c = 0; c < 3; ++c)
                    px[c] = static_cast<uint8_t>(std::max(1, sum[c] / count));
                changed = true;
            }
        }
        p.rgba.swap(next);
        // A pass that fills nothing would be followed by identical ones. This happens when the
        // page is full, or when it holds no colour at all.
        if (!changed) break;
    }
}

namespace {

// Writes the pages, one settings file per sprite and, last, the index.
bool WriteAtlas(const AtlasOptions& o, const ArtManifest& manifest, const std::vector<Picture>& pictures,
                const Packing& packing, std::string* error) {
    std::error_code ec;
    // The error code is not examined; a folder that could not be made shows up as a failed write
    // further down.
    fs::create_directories(o.output / "Art" / o.atlas, ec);
    std::vector<Picture> pages;
    for (const PackSize& size : packing.pages) {
        // Zero bytes are transparent black, which is the state BleedColour takes as not yet
        // filled.
        pages.push_back({size.width, size.height,
                         std::vector<uint8_t>(static_cast<size_t>(size.width) * size.height * 4, 0)});
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Placement& at = packing.places[i];
        Blit(pictures[i], pages[at.page], at.x, at.y);
    }
    nlohmann::json index = {{"atlas", o.atlas},
                            {"padding", o.padding},
                            {"pages", nlohmann::json::array()},
                            {"sprites", nlohmann::json::object()}};
    for (size_t page = 0; page < pages.size(); ++page) {
        // This has to follow the copying of every picture. With padding 2 it makes three passes,
        // one more than the gap between neighbouring pictures is wide.
        BleedColour(pages[page], o.padding + 1);
        const std::string name = o.atlas + "_" + std::to_string(page) + ".png";
        const fs::path file = o.output / "Art" / "atlases" / name;
        const Picture& p = pages[page];
        if (!stbi_write_png(file.c_str(), p.width, p.height, 4, p.rgba.data(), p.width * 4))
            return Fail(error, "cannot write " + file.string());
        index["pages"].push_back({{"file", "Art/atlases/" + name}, {"width", p.width}, {"height", p.height}});
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const ArtEntry& e = manifest.entries[i];
        const Placement& at = packing.places[i];
        // Must be built the same way as the page's file name above, since the settings refer to
        // the page by this path.
        const std::string texture = "Art/atlases/" + o.atlas + "_" + std::to_string(at.page) + ".png";
        const nlohmann::json settings = SpriteSettings(e, texture, at, pictures[i], pages[at.page].height);
        if (!WriteFile(o.output / "Art" / o.atlas / (e.name + ".sprite.json"), settings.dump(1) + "\n"))
            return Fail(error, "cannot write the sprite settings of " + e.name);
        index["sprites"][e.name] = {{"page", at.page},
                                    {"x", at.x},
                                    {"y", at.y},
                                    {"width", pictures[i].width},
                                    {"height", pictures[i].height}};
    }
    // The build treats the index as the atlas's output, so it exists only when everything else does.
    if (!WriteFile(o.output / "Art" / "atlases" / (o.atlas + ".atlas.json"), index.dump(1) + "\n"))
        return Fail(error, "cannot write the atlas index");
    return true;
}

}  // namespace

// Everything that can fail on bad input, from parsing to packing, runs before the old pages are
// removed. A manifest without entries is valid and produces an index with no pages and no sprites.
bool BuildAtlas(const AtlasOptions& o, std::string* error) {
    std::error_code ec;
    // Until this build succeeds there is no index, so a failure is retried by the next build.
    fs::remove(o.output / "Art" / "atlases" / (o.atlas + ".atlas.json"), ec);
    auto manifestText = ReadFile(o.manifest);
    if (!manifestText) return Fail(error, "cannot read " + o.manifest.string());
    ManifestError manifestError;
    auto manifest = ParseManifest(*manifestText, o.manifest.string(), &manifestError);
    if (!manifest) return Fail(error, manifestError.Text());
    auto paletteText = ReadFile(o.palette);
    if (!paletteText) return Fail(error, "cannot read " + o.palette.string());
    std::string why;
    auto palette = ParsePalette(*paletteText, &why);
    if (!palette) return Fail(error, o.palette.string() + ": " + why);

    fs::create_directories(o.work, ec);
    fs::create_directories(o.output / "Art" / "atlases", ec);
    std::vector<Job> jobs;
    for (const ArtEntry& entry : manifest->entries) {
        // Prepare has already put its message in error, as RenderAll does below, so both failures
        // return without adding to it.
        auto job = Prepare(o, *palette, entry, error);
        if (!job) return false;
        jobs.push_back(std::move(*job));
    }
    auto pictures = RenderAll(o, jobs, error);
    if (!pictures) return false;
    std::vector<PackSize> sizes;
    for (const Picture& picture : *pictures)
        sizes.push_back({picture.width, picture.height});
    auto packing = Pack(sizes, o.padding, o.maxPage, &why);
    if (!packing) return Fail(error, o.manifest.string() + ": " + why);
    RemoveOldOutputs(o);
    return WriteAtlas(o, *manifest, *pictures, *packing, error);
}

}  // namespace art
