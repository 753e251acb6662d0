// PictureCache: download, disk copy, worker-thread decoding and sprites of community level pictures.
#include "game/views/picture_cache.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_sprite.h"
#include "formats/md5.h"
#include "game/services/logger.h"

namespace OstrilonGame {

namespace {
bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

std::string ReadFile(const std::filesystem::path& path, size_t limit) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > limit) return {};
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return {};
    return bytes;
}

// A box filter: each output pixel averages the source pixels it covers.
engine::Image ScaleDown(const engine::Image& source, int side) {
    const int longest = std::max(source.width, source.height);
    if (longest <= side) return source;
    const int w = std::max(1, source.width * side / longest), h = std::max(1, source.height * side / longest);
    engine::Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const int y0 = y * source.height / h, y1 = std::max(y0 + 1, (y + 1) * source.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * source.width / w, x1 = std::max(x0 + 1, (x + 1) * source.width / w);
            unsigned r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const engine::Color32& p = source.pixels[static_cast<size_t>(sy) * source.width + sx];
                    r += p.r, g += p.g, b += p.b, a += p.a, ++n;
                }
            out.pixels[static_cast<size_t>(y) * w + x] = {
                static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n),
                static_cast<uint8_t>(a / n)};
        }
    }
    return out;
}
}  // namespace

PictureCache::PictureCache(std::filesystem::path folderPath, size_t budget)
    : folder(std::move(folderPath)), diskBudget(budget) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    worker = std::thread([this] { Work(); });
}

PictureCache::~PictureCache() {
    *alive = false;
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

std::filesystem::path PictureCache::FileFor(const std::string& url) const {
    return folder / (formats::Md5Hex(url) + ".jpg");
}

engine::Image PictureCache::DecodeForRow(std::string_view bytes, int side) {
    if (bytes.empty() || bytes.size() > MAX_PICTURE_BYTES) return {};
    // The size check first: bytes that are no picture, or one too large to decode, stop here quietly.
    int w = 0, h = 0;
    if (!engine::Image::ReadSize(bytes, w, h) || w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE) return {};
    auto image = engine::Image::Decode(bytes);
    if (!image) return {};
    return ScaleDown(*image, side);
}

std::string PictureCache::SpriteFor(const std::string& levelID, const std::string& url) {
    if (auto it = ready.find(levelID); it != ready.end()) return it->second;
    if (levelID.empty() || url.empty() || !IsWebAddress(url) || !asked.insert(levelID).second) return {};
    ++pending;
    const std::filesystem::path kept = FileFor(url);
    std::error_code ec;
    if (std::filesystem::exists(kept, ec)) {
        // Seen again: it counts as new for the disk bound.
        std::filesystem::last_write_time(kept, std::filesystem::file_time_type::clock::now(), ec);
        Queue({levelID, {}, kept});
        return {};
    }
    engine::HttpClient* client = engine::HttpClient::Current();
    if (!client) {
        --pending;
        return {};
    }
    engine::HttpRequest request;
    request.url = url;
    request.maxResponseBytes = MAX_PICTURE_BYTES;
    std::weak_ptr<bool> guard = alive;
    client->Send(std::move(request), [this, guard, levelID, kept](const engine::HttpResponse& answer) {
        if (guard.expired()) return;
        if (answer.networkError || answer.status != 200) {
            Corvane::Logger::Warning("Picture of " + levelID + " not loaded: " +
                                     (answer.networkError ? answer.error : std::to_string(answer.status)));
            --pending;
            return;
        }
        Queue({levelID, answer.text, kept});
    });
    return {};
}

void PictureCache::Queue(Job job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void PictureCache::Work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        std::string bytes = job.bytes.empty() ? ReadFile(job.file, MAX_PICTURE_BYTES) : job.bytes;
        engine::Image image = DecodeForRow(bytes);
        // Only a picture that decodes is kept, so a broken download is not read again next time.
        if (!image.Empty() && !job.bytes.empty()) engine::WriteFileAtomically(job.file, job.bytes);
        std::lock_guard lock(mutex);
        done.push_back({std::move(job.levelID), std::move(image)});
    }
}

int PictureCache::Poll(int maxPictures) {
    int made = 0;
    while (made < maxPictures) {
        Done next;
        {
            std::lock_guard lock(mutex);
            if (done.empty()) break;
            next = std::move(done.front());
            done.pop_front();
        }
        --pending;
        if (next.image.Empty()) continue;
        const std::string path = "ugc/" + next.levelID;
        const int w = next.image.width, h = next.image.height;
        auto texture = engine::Texture2D::FromImage(std::move(next.image));
        texture->SetKeepsPixels(false);
        engine::Texture2D::Register(path, std::move(texture));
        engine::UiSprite sprite;
        sprite.texture = path;
        sprite.size = {static_cast<float>(w), static_cast<float>(h)};
        engine::UiSprites::Register(path, sprite);
        ready[next.levelID] = path;
        ++made;
    }
    return made;
}

bool PictureCache::IsBusy() const {
    return pending > 0;
}

size_t PictureCache::DiskBytes() const {
    size_t total = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) total += entry.file_size(ec);
    return total;
}

void PictureCache::TrimDisk() {
    std::error_code ec;
    std::vector<std::filesystem::directory_entry> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry);
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.last_write_time() < b.last_write_time(); });
    size_t total = 0;
    for (const auto& f : files)
        total += f.file_size(ec);
    for (const auto& f : files) {
        if (total <= diskBudget) break;
        total -= f.file_size(ec);
        std::filesystem::remove(f.path(), ec);
    }
}

}  // namespace OstrilonGame
