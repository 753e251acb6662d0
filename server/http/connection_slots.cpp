// Connection slots: counting per address and in all, and choosing the idle connection to close.
#include "server/http/connection_slots.h"

#include <algorithm>

namespace server {

ConnectionSlots::ConnectionSlots(size_t total, size_t perAddress, std::vector<Cidr> exemptBlocks)
    : maxTotal(std::max<size_t>(total, 1)),
      maxPerAddress(std::clamp<size_t>(perAddress, 1, std::max<size_t>(maxTotal / 8, 1))),
      exempt(std::move(exemptBlocks)) {}

ConnectionSlots::Admission ConnectionSlots::Open(const std::string& address, Clock::time_point now) {
    std::string key = LimitKey(address);
    bool capped = !InAnyCidr(address, exempt);
    std::lock_guard lock(mutex);
    if (capped && byAddress[key] >= maxPerAddress) {
        if (byAddress[key] == 0) byAddress.erase(key);
        return {};
    }
    Admission admission;
    // Slots promised by chosen victims are taken already: a newcomer needs another victim.
    if (slots.size() - chosen >= maxTotal) {
        admission.victim = ChooseVictim();
        if (!admission.victim) {
            if (byAddress[key] == 0) byAddress.erase(key);
            return {};
        }
    }
    admission.admitted = true;
    admission.id = nextId++;
    slots.emplace(admission.id, Slot{key, false, false, false, now});
    ++byAddress[key];
    return admission;
}

std::optional<uint64_t> ConnectionSlots::ChooseVictim() {
    // Never served first, then idle longest; busy and already chosen connections are passed over.
    auto better = [](const Slot& a, const Slot& b) {
        if (a.served != b.served) return !a.served;
        return a.idleSince < b.idleSince;
    };
    uint64_t best = 0;
    const Slot* bestSlot = nullptr;
    for (const auto& [id, slot] : slots) {
        if (slot.busy || slot.chosen) continue;
        if (!bestSlot || better(slot, *bestSlot) || (!better(*bestSlot, slot) && id < best)) {
            best = id;
            bestSlot = &slot;
        }
    }
    if (!bestSlot) return std::nullopt;
    slots[best].chosen = true;
    ++chosen;
    return best;
}

void ConnectionSlots::Waiting(uint64_t id, Clock::time_point now) {
    std::lock_guard lock(mutex);
    auto found = slots.find(id);
    if (found == slots.end()) return;
    if (found->second.busy) found->second.served = true;
    found->second.busy = false;
    found->second.idleSince = now;
}

void ConnectionSlots::Busy(uint64_t id) {
    std::lock_guard lock(mutex);
    if (auto found = slots.find(id); found != slots.end()) found->second.busy = true;
}

bool ConnectionSlots::ShouldClose(uint64_t id) {
    std::lock_guard lock(mutex);
    auto found = slots.find(id);
    return found != slots.end() && found->second.chosen;
}

void ConnectionSlots::Close(uint64_t id) {
    std::lock_guard lock(mutex);
    auto found = slots.find(id);
    if (found == slots.end()) return;
    if (found->second.chosen) --chosen;
    auto count = byAddress.find(found->second.address);
    if (count != byAddress.end() && --count->second == 0) byAddress.erase(count);
    slots.erase(found);
}

size_t ConnectionSlots::Open() const {
    std::lock_guard lock(mutex);
    return slots.size();
}

}  // namespace server
