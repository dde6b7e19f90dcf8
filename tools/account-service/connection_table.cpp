#include "connection_table.h"

namespace accountservice {

bool ConnectionTable::admit(Id id, Close close) {
    Close evicted;
    {
        std::lock_guard lock(mutex_);
        if (entries_.size() >= bound_) {
            if (idleOrder_.empty()) return false;
            auto oldest = idleOrder_.begin();
            auto entry = entries_.find(oldest->second);
            evicted = std::move(entry->second.close);
            entries_.erase(entry);
            idleOrder_.erase(oldest);
        }
        std::uint64_t stamp = nextStamp_++;
        entries_[id] = Entry{std::move(close), stamp};
        idleOrder_[stamp] = id;
    }
    if (evicted) evicted();
    return true;
}

void ConnectionTable::idle(Id id) {
    std::lock_guard lock(mutex_);
    auto entry = entries_.find(id);
    if (entry == entries_.end()) return;
    if (entry->second.idleSince) idleOrder_.erase(entry->second.idleSince);
    entry->second.idleSince = nextStamp_++;
    idleOrder_[entry->second.idleSince] = id;
}

void ConnectionTable::busy(Id id) {
    std::lock_guard lock(mutex_);
    auto entry = entries_.find(id);
    if (entry == entries_.end() || !entry->second.idleSince) return;
    idleOrder_.erase(entry->second.idleSince);
    entry->second.idleSince = 0;
}

void ConnectionTable::remove(Id id) {
    std::lock_guard lock(mutex_);
    auto entry = entries_.find(id);
    if (entry == entries_.end()) return;
    if (entry->second.idleSince) idleOrder_.erase(entry->second.idleSince);
    entries_.erase(entry);
}

std::size_t ConnectionTable::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t ConnectionTable::idleCount() const {
    std::lock_guard lock(mutex_);
    return idleOrder_.size();
}

}  // namespace accountservice
