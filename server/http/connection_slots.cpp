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
    auto it = slots.emplace(admission.id, Slot{key, false, false, false, now}).first;
    idle.insert(KeyOf(it->first, it->second));
    ++byAddress[key];
    return admission;
}

std::optional<uint64_t> ConnectionSlots::ChooseVictim() {
    if (idle.empty()) return std::nullopt;
    uint64_t id = std::get<2>(*idle.begin());
    idle.erase(idle.begin());
    slots[id].chosen = true;
    ++chosen;
    return id;
}

void ConnectionSlots::Waiting(uint64_t id, Clock::time_point now) {
    std::lock_guard lock(mutex);
    auto found = slots.find(id);
    if (found == slots.end()) return;
    Slot& slot = found->second;
    if (slot.chosen) return;
    idle.erase(KeyOf(id, slot));
    if (slot.busy) slot.served = true;
    slot.busy = false;
    slot.idleSince = now;
    idle.insert(KeyOf(id, slot));
}

void ConnectionSlots::Busy(uint64_t id) {
    std::lock_guard lock(mutex);
    auto found = slots.find(id);
    if (found == slots.end() || found->second.busy) return;
    if (!found->second.chosen) idle.erase(KeyOf(id, found->second));
    found->second.busy = true;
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
    if (!found->second.busy && !found->second.chosen) idle.erase(KeyOf(id, found->second));
    auto count = byAddress.find(found->second.address);
    if (count != byAddress.end() && --count->second == 0) byAddress.erase(count);
    slots.erase(found);
}

size_t ConnectionSlots::Open() const {
    std::lock_guard lock(mutex);
    return slots.size();
}

}  // namespace server
