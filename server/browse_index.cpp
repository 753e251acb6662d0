// The sorted browse orders: built from the stats rows, patched by upserts, rebuilt by a thread.
#include "server/browse_index.h"

#include <pthread.h>

#include <algorithm>
#include <iostream>
#include <utility>

namespace server {
namespace {

int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

double Popularity(const LevelStatsRow& row, int64_t nowMs) {
    // Only what counts toward popular (players with three plays a day old), so fresh accounts cannot
    // lift a level.
    double rate =
        (2.0 * double(row.popularVotes) + double(std::min(row.popularCompletions, row.popularPlays)) + 1.0) /
        (double(row.popularPlays) + 2.0);
    return rate + std::max(0.0, 1.0 - double(nowMs - row.createdAt) / 604800000.0);
}

BrowseIndex::BrowseIndex(Storage& store, bool sharedDatabase) : storage(store), shared(sharedDatabase) {}

BrowseIndex::~BrowseIndex() {
    {
        std::lock_guard lock(wakeMutex);
        stopping = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
}

void BrowseIndex::Start() {
    thread = std::thread([this] {
        pthread_setname_np(pthread_self(), "browse-index");
        Run();
    });
}

void BrowseIndex::Run() {
    std::unique_lock lock(wakeMutex);
    auto last = std::chrono::steady_clock::now();
    while (!stopping) {
        wake.wait_for(lock, PERIOD, [this] { return stopping || urgent; });
        if (stopping) return;
        bool due = shared && std::chrono::steady_clock::now() - last >= SHARED_PERIOD;
        if (!urgent && !dirty.load() && !due) continue;
        last = std::chrono::steady_clock::now();
        urgent = false;
        dirty = false;
        lock.unlock();
        try {
            Refresh();
        } catch (const std::exception& e) {
            // The database is away for now: the previous orders stay, the next period tries again.
            std::cerr << "[server] rebuilding the browse orders failed: " << e.what() << "\n";
            dirty = true;
        }
        lock.lock();
    }
}

void BrowseIndex::CountersChanged() {
    if (!dirty.load(std::memory_order_relaxed)) dirty = true;
}

void BrowseIndex::Stale() {
    {
        std::lock_guard lock(wakeMutex);
        urgent = true;
        ++staleCount;
        current = false;
    }
    wake.notify_all();
}

void BrowseIndex::AwaitCurrent(std::chrono::milliseconds timeout) {
    if (current.load()) return;
    std::unique_lock lock(wakeMutex);
    uint64_t wanted = staleCount;
    built.wait_for(lock, timeout, [&] { return builtFor >= wanted || stopping; });
}

void BrowseIndex::Refresh() {
    std::lock_guard rebuild(rebuildMutex);
    uint64_t beganAfter;
    {
        std::lock_guard lock(wakeMutex);
        beganAfter = staleCount;
    }
    {
        std::lock_guard lock(writeMutex);
        rebuilding = true;
        pending.clear();
    }
    std::shared_ptr<const Snapshot> fresh;
    int64_t now = NowMillis();
    try {
        fresh = Build(storage.AllLevelStats(), now);
    } catch (...) {
        std::lock_guard lock(writeMutex);
        rebuilding = false;
        pending.clear();
        throw;
    }
    std::lock_guard lock(writeMutex);
    // An upsert whose row the read may have missed (it committed while the read ran) is applied
    // again; applying one twice changes nothing.
    if (!pending.empty()) {
        auto patched = std::make_shared<Snapshot>(*fresh);
        for (const LevelStatsRow& row : pending)
            Apply(*patched, row, now);
        fresh = std::move(patched);
    }
    rebuilding = false;
    pending.clear();
    Publish(std::move(fresh));
    std::lock_guard done(wakeMutex);
    builtFor = std::max(builtFor, beganAfter);
    current = builtFor == staleCount;
    built.notify_all();
}

void BrowseIndex::Upsert(const LevelStatsRow& row) {
    std::lock_guard lock(writeMutex);
    auto patched = std::make_shared<Snapshot>(*Current());
    Apply(*patched, row, NowMillis());
    if (rebuilding) pending.push_back(row);
    Publish(std::move(patched));
}

// The swap is all that happens under the readers' lock. The snapshot replaced is kept until the
// next one (called with writeMutex held), so that freeing its rows, milliseconds at 100,000
// levels, happens here and not on the I/O thread that happened to hold it last.
void BrowseIndex::Publish(std::shared_ptr<const Snapshot> next) {
    std::shared_ptr<const Snapshot> previous;
    {
        std::lock_guard swap(snapshotMutex);
        previous = std::exchange(snapshot, std::move(next));
    }
    retired = std::move(previous);
}

std::shared_ptr<const BrowseIndex::Snapshot> BrowseIndex::Current() const {
    std::lock_guard lock(snapshotMutex);
    if (!snapshot) return std::make_shared<const Snapshot>();
    return snapshot;
}

namespace {

// The three orders; each ends with the id, so no two levels tie.
template <typename EntryT>
bool Before(LevelSort sort, const EntryT& a, const EntryT& b) {
    switch (sort) {
        case LevelSort::POPULAR:
            if (a.popularity != b.popularity) return a.popularity > b.popularity;
            if (a.row.popularVotes != b.row.popularVotes) return a.row.popularVotes > b.row.popularVotes;
            if (a.row.createdAt != b.row.createdAt) return a.row.createdAt > b.row.createdAt;
            return a.row.id < b.row.id;
        case LevelSort::VOTE:
            if (a.row.votes != b.row.votes) return a.row.votes > b.row.votes;
            if (a.row.createdAt != b.row.createdAt) return a.row.createdAt > b.row.createdAt;
            return a.row.id < b.row.id;
        case LevelSort::TIME:
            if (a.row.createdAt != b.row.createdAt) return a.row.createdAt > b.row.createdAt;
            return a.row.id > b.row.id;
    }
    return false;
}

constexpr LevelSort SORTS[] = {LevelSort::POPULAR, LevelSort::TIME, LevelSort::VOTE};

}  // namespace

std::shared_ptr<const BrowseIndex::Snapshot> BrowseIndex::Build(std::vector<LevelStatsRow> rows,
                                                                int64_t nowMs) {
    std::map<std::string, std::shared_ptr<Category>> building;
    for (LevelStatsRow& row : rows) {
        auto& category = building[row.category];
        if (!category) category = std::make_shared<Category>();
        ++category->levelsPerBuild[row.minBuild];
        row.category.clear();  // the map's key says it
        double popularity = Popularity(row, nowMs);
        category->entries.push_back(Entry{std::move(row), popularity});
    }
    auto snapshot = std::make_shared<Snapshot>();
    for (auto& [name, category] : building) {
        const auto& entries = category->entries;
        for (LevelSort sort : SORTS) {
            auto& order = category->orders[int(sort)];
            order.resize(entries.size());
            for (uint32_t i = 0; i < order.size(); ++i)
                order[i] = i;
            std::sort(order.begin(), order.end(),
                      [&](uint32_t a, uint32_t b) { return Before(sort, entries[a], entries[b]); });
        }
        (*snapshot)[name] = std::move(category);
    }
    return snapshot;
}

void BrowseIndex::Apply(Snapshot& snapshot, const LevelStatsRow& row, int64_t nowMs) {
    auto& slot = snapshot[row.category];
    auto category = slot ? std::make_shared<Category>(*slot) : std::make_shared<Category>();
    auto& entries = category->entries;
    auto known =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.row.id == row.id; });
    if (known != entries.end()) {
        // Only the minimum build of a stored level changes here; its counters come with rebuilds.
        if (--category->levelsPerBuild[known->row.minBuild] == 0)
            category->levelsPerBuild.erase(known->row.minBuild);
        known->row.minBuild = row.minBuild;
        ++category->levelsPerBuild[row.minBuild];
    } else {
        Entry entry{row, Popularity(row, nowMs)};
        entry.row.category.clear();
        auto index = uint32_t(entries.size());
        for (LevelSort sort : SORTS) {
            auto& order = category->orders[int(sort)];
            auto at = std::lower_bound(order.begin(), order.end(), entry, [&](uint32_t i, const Entry& e) {
                return Before(sort, entries[i], e);
            });
            order.insert(at, index);
        }
        entries.push_back(std::move(entry));
        ++category->levelsPerBuild[row.minBuild];
    }
    slot = std::move(category);
}

BrowseIndex::Slice BrowseIndex::Page(const std::string& category, LevelSort sort, int32_t minBuild,
                                     int64_t offset, int64_t count) const {
    Slice slice;
    auto current = Current();
    auto found = current->find(category);
    if (found == current->end()) return slice;
    const Category& levels = *found->second;
    bool all = true;
    for (const auto& [build, n] : levels.levelsPerBuild) {
        if (build > minBuild) {
            all = false;
            break;
        }
        slice.total += n;
    }
    const auto& order = levels.orders[int(sort)];
    if (count <= 0) return slice;
    if (all) {
        // Every level qualifies: the page is a plain slice.
        for (int64_t i = offset; i < offset + count && i < int64_t(order.size()); ++i)
            slice.ids.push_back(levels.entries[order[size_t(i)]].row.id);
        return slice;
    }
    int64_t skipped = 0;
    for (uint32_t index : order) {
        const Entry& entry = levels.entries[index];
        if (entry.row.minBuild > minBuild) continue;
        if (skipped++ < offset) continue;
        slice.ids.push_back(entry.row.id);
        if (int64_t(slice.ids.size()) == count) break;
    }
    return slice;
}

std::optional<int32_t> BrowseIndex::BuildKey(const std::string& category, int32_t minBuild) const {
    auto current = Current();
    auto found = current->find(category);
    if (found == current->end()) return std::nullopt;
    const auto& builds = found->second->levelsPerBuild;
    auto above = builds.upper_bound(minBuild);
    if (above == builds.begin()) return std::nullopt;
    return std::prev(above)->first;
}

}  // namespace server
