// Browse orders kept sorted in memory: a page is a slice of a sorted list, never a sort per request.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/storage/storage.h"

namespace server {

/// The popular score of a level at `nowMs` (docs/server.md, "The popular sort"): a smoothed rate of
/// completions and votes per play plus a bonus for new levels that fades over a week.
double Popularity(const LevelStatsRow& row, int64_t nowMs);

/// Every level's stats row, sorted three ways per category (popular, newest, most voted), with the
/// count of levels per minimum build, so a page and its total cost a slice and a sum, not a sort and
/// a count over every level. Rebuilt from the database by `Refresh` (a thread of its own calls it
/// every `PERIOD` while counters may have changed, and at once after `Stale`); levels published or
/// changed through this server go in at once through `Upsert`. Thread-safe.
class BrowseIndex {
public:
    /// How old the counters in the orders may get after votes or plays through this server.
    static constexpr std::chrono::milliseconds PERIOD{1000};
    /// How old they may get after votes or plays through another server over the same database.
    static constexpr std::chrono::milliseconds SHARED_PERIOD{4000};

    /// `shared`: other servers write the same database (their votes are seen only by reading it),
    /// so the thread also rebuilds every `SHARED_PERIOD`, not only after `CountersChanged`.
    BrowseIndex(Storage& storage, bool shared);
    ~BrowseIndex();
    BrowseIndex(const BrowseIndex&) = delete;
    BrowseIndex& operator=(const BrowseIndex&) = delete;

    /// Starts the rebuilding thread.
    void Start();
    /// Rebuilds from the database on the calling thread; throws StorageError when that fails.
    void Refresh();
    /// A level was stored or its minimum build changed (through this server): in the orders at once.
    void Upsert(const LevelStatsRow& row);
    /// Votes or plays were stored through this server: the next rebuild is due within `PERIOD`.
    void CountersChanged();
    /// Levels changed through another server: the thread rebuilds now, and `AwaitCurrent` waits for it.
    void Stale();
    /// Waits (at most `timeout`) until a rebuild begun after the last `Stale` is in place; at once
    /// when there was none. Browse calls it first, so it sees a change another server announced.
    void AwaitCurrent(std::chrono::milliseconds timeout);

    struct Slice {
        std::vector<std::string> ids;  ///< in page order
        int64_t total = 0;             ///< levels of the category the build may play
    };
    /// The ids of `count` levels from `offset` on, of the category, whose minimum build is at most
    /// `minBuild`, in the order of `sort`.
    Slice Page(const std::string& category, LevelSort sort, int32_t minBuild, int64_t offset,
               int64_t count) const;
    /// The largest minimum build of a level of the category that is at most `minBuild`: every
    /// `minBuild` with the same answer sees the same levels. None when no level qualifies.
    std::optional<int32_t> BuildKey(const std::string& category, int32_t minBuild) const;

private:
    struct Entry {
        LevelStatsRow row;
        double popularity = 0;
    };
    struct Category {
        std::vector<Entry> entries;
        std::vector<uint32_t> orders[3];            ///< indices into entries, by LevelSort
        std::map<int32_t, int64_t> levelsPerBuild;  ///< minimum build → levels
    };
    using Snapshot = std::map<std::string, std::shared_ptr<const Category>>;

    static std::shared_ptr<const Snapshot> Build(std::vector<LevelStatsRow> rows, int64_t nowMs);
    static void Apply(Snapshot& snapshot, const LevelStatsRow& row, int64_t nowMs);
    std::shared_ptr<const Snapshot> Current() const;
    void Publish(std::shared_ptr<const Snapshot> next);
    void Run();

    Storage& storage;
    bool shared;
    std::mutex rebuildMutex;  ///< one rebuild at a time
    std::mutex writeMutex;    ///< orders the publishing of snapshots and upserts
    mutable std::mutex snapshotMutex;
    std::shared_ptr<const Snapshot> snapshot;
    std::shared_ptr<const Snapshot> retired;  ///< the one before, under writeMutex
    bool rebuilding = false;                  ///< under writeMutex
    std::vector<LevelStatsRow> pending;       ///< upserts made while a rebuild reads, under writeMutex

    std::mutex wakeMutex;
    std::condition_variable wake;
    std::atomic<bool> dirty{false};  ///< set for every counted vote, so without the lock
    bool urgent = false, stopping = false;
    uint64_t staleCount = 0;          ///< calls of Stale, under wakeMutex
    uint64_t builtFor = 0;            ///< the staleCount the newest rebuild began after, under wakeMutex
    std::atomic<bool> current{true};  ///< builtFor == staleCount, read without the lock
    std::condition_variable built;
    std::thread thread;
};

}  // namespace server
