// Callback lists: add, remove and invoke, safe when a callback changes the list while it is being invoked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// A list of callbacks taking Args. A callback added during Invoke is first called by the next Invoke;
/// one removed during Invoke is not called again, even later in the same Invoke. Main thread only.
template <typename... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Id = uint64_t;

    /// Adds a callback and returns the id that removes it.
    Id Add(Callback callback) {
        auto entry = std::make_shared<Entry>(Entry{++lastId, std::move(callback), false});
        entries.push_back(entry);
        return entry->id;
    }
    /// Removes the callback with this id; false when there is none.
    bool Remove(Id id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : entries)
            e->removed = true;
        entries.clear();
    }
    size_t Count() const { return entries.size(); }

    /// Calls the callbacks present when Invoke starts, in the order they were added.
    void Invoke(Args... args) const {
        auto snapshot = entries;  // shared entries: removal marks them, so the snapshot sees it
        for (const auto& e : snapshot) {
            if (!e->removed) e->callback(args...);
        }
    }

private:
    struct Entry {
        Id id;
        Callback callback;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    Id lastId = 0;
};

}  // namespace engine
