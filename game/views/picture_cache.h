// PictureCache: the pictures of community levels shown in list rows: downloaded once, kept on disk within
// a size bound, decoded on a worker thread and handed to the widgets as sprites.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/render/image.h"

namespace OstrilonGame {

/// Owned by a screen (the creative screen) for its lifetime; the destructor stops the worker (a decode
/// in progress finishes first) and drops answers still on their way. SpriteFor and Poll run on the main
/// thread; only decoding, scaling and the disk writes of downloaded files run on the worker, which
/// touches nothing but its queues. A picture that cannot be had (no address, a refused download, more
/// than MAX_PICTURE_BYTES, not an image) leaves the default picture and is not asked for again.
class PictureCache {
public:
    static constexpr size_t MAX_PICTURE_BYTES = 512 * 1024;
    /// The server stores pictures of at most 2048 pixels a side; larger ones are not decoded.
    static constexpr int MAX_SIDE = 2048;
    /// Row pictures are shown at about 90 pixels: the decoded picture is scaled down to this side.
    static constexpr int ROW_SIDE = 128;
    static constexpr size_t DEFAULT_DISK_BUDGET = size_t{8} << 20;

    explicit PictureCache(std::filesystem::path folder, size_t diskBudget = DEFAULT_DISK_BUDGET);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// The sprite path of the level's picture once it is ready ("ugc/" + id), else "" and, the first
    /// time, its load starts: from the disk when a copy is kept there, otherwise downloaded (http and
    /// https addresses only).
    std::string SpriteFor(const std::string& levelID, const std::string& url);
    /// Takes at most `maxPictures` decoded pictures from the worker and makes them sprites; how many.
    /// Call once a frame: each picture costs the main thread one small texture.
    int Poll(int maxPictures = 4);
    /// Whether loads are still on their way (downloads or decodes).
    bool IsBusy() const;
    /// Bytes of the kept files; TrimDisk removes the oldest until they fit the budget.
    size_t DiskBytes() const;
    void TrimDisk();
    const std::filesystem::path& Folder() const { return folder; }
    /// The file a picture address is kept in.
    std::filesystem::path FileFor(const std::string& url) const;

    /// Decodes picture bytes and scales them to at most `side` pixels a side (keeping the shape); an
    /// empty image for bytes that are not a picture or larger than MAX_PICTURE_BYTES. Any thread.
    static engine::Image DecodeForRow(std::string_view bytes, int side = ROW_SIDE);

private:
    struct Job {
        std::string levelID;
        std::string bytes;           // downloaded bytes to keep and decode, or
        std::filesystem::path file;  // a kept file to read
    };
    struct Done {
        std::string levelID;
        engine::Image image;
    };
    void Work();
    void Queue(Job job);

    std::filesystem::path folder;
    size_t diskBudget;
    std::map<std::string, std::string, std::less<>> ready;  // level id -> sprite path
    std::set<std::string, std::less<>> asked;
    int pending = 0;  // main thread: downloads and decodes not yet polled

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::deque<Done> done;
    bool stopping = false;
    std::thread worker;
    /// Answers of downloads check it, so none lands after the cache is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace OstrilonGame
