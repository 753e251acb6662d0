// The connection slots of the server: how many are open in all and per client address, and which
// idle connection gives up its slot when they are all taken.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "server/client_address.h"

namespace server {

/// Thread-safe; shared by every I/O thread. Each open connection has an id and a state its session
/// keeps up to date. When every slot is taken, a newcomer is let in and an idle connection is chosen
/// to close instead: first those that never sent a whole request, then kept-alive ones, each the one
/// idle longest; a connection handling a request is never chosen. Only when none is idle is the
/// newcomer refused. Addresses count by `LimitKey` (an IPv6 /64 as one); those in `exempt` (trusted
/// proxies, whose connections carry many clients) have no per-address cap.
class ConnectionSlots {
public:
    using Clock = std::chrono::steady_clock;
    ConnectionSlots(size_t total, size_t perAddress, std::vector<Cidr> exempt = {});

    /// The per-address cap in force: the one asked, but at most an eighth of the total, so a few
    /// hosts cannot hold every slot.
    size_t PerAddress() const { return maxPerAddress; }

    struct Admission {
        bool admitted = false;
        uint64_t id = 0;                 ///< the newcomer's id, when admitted
        std::optional<uint64_t> victim;  ///< a connection to close to make room for it
    };
    /// A new connection from `address`. Refused when its address has its share, or when every slot
    /// is taken and none is idle. A victim is chosen once (`ShouldClose` tells it); the caller closes
    /// it, and its slot counts as taken until `Close`.
    Admission Open(const std::string& address, Clock::time_point now = Clock::now());
    /// The connection waits for (or reads) a request; `served` once it has answered one.
    void Waiting(uint64_t id, Clock::time_point now = Clock::now());
    /// The connection has a whole request and is handling it: it is not chosen any more.
    void Busy(uint64_t id);
    /// Whether the connection was chosen to make room (it closes at its next chance).
    bool ShouldClose(uint64_t id);
    /// The connection is closed; its slot is free.
    void Close(uint64_t id);
    size_t Open() const;

private:
    struct Slot {
        std::string address;
        bool served = false;
        bool busy = false;
        bool chosen = false;
        Clock::time_point idleSince;
    };
    /// The order victims are chosen in: never served first, then idle longest, then oldest id.
    using IdleKey = std::tuple<bool, Clock::time_point, uint64_t>;
    static IdleKey KeyOf(uint64_t id, const Slot& slot) { return {slot.served, slot.idleSince, id}; }
    std::optional<uint64_t> ChooseVictim();

    size_t maxTotal, maxPerAddress;
    std::vector<Cidr> exempt;
    mutable std::mutex mutex;
    uint64_t nextId = 1;
    size_t chosen = 0;  ///< victims not yet closed: their slots are already promised
    std::unordered_map<uint64_t, Slot> slots;
    std::set<IdleKey> idle;  ///< the slots that may be chosen (neither busy nor chosen)
    std::unordered_map<std::string, size_t> byAddress;
};

}  // namespace server
