/*
 * Tracks open connections and picks which one to close when the table is full. The lock guards the
 * map, while each entry's atomic stamp changes without it, so admit() must claim an entry by
 * compare-and-exchange before evicting it.
 */
#include "connection_table.h"

namespace accountservice {

void ConnectionTable::Entry::idle() {
    std::uint64_t was = idleSince_.load();
    // A failed exchange reloads was, so an entry marked closing in the meantime ends the loop and
    // keeps its mark.
    while (was != closing && !idleSince_.compare_exchange_weak(was, table_.stamp())) {
    }
}

void ConnectionTable::Entry::busy() {
    std::uint64_t was = idleSince_.load();
    while (was != closing && was != 0 && !idleSince_.compare_exchange_weak(was, 0)) {
    }
}

std::shared_ptr<ConnectionTable::Entry> ConnectionTable::admit(Id id, Close close) {
    Close evicted;
    std::shared_ptr<Entry> entry(new Entry(*this, std::move(close)));
    entry->idleSince_ = stamp();
    {
        std::lock_guard lock(mutex_);
        // Full: the connection idle the longest makes room, unless it turns busy meanwhile and
        // another is sought. A full table is seldom, so a look over all of it is cheap enough.
        while (entries_.size() >= bound_) {
            auto oldest = entries_.end();
            std::uint64_t oldestSince = 0;
            for (auto e = entries_.begin(); e != entries_.end(); ++e) {
                std::uint64_t since = e->second->idleSince_.load();
                // Lower stamps are older: among 7, 3, 0 and 5, the entry with 3 is chosen and the
                // busy one is passed over.
                if (since != 0 && since != Entry::closing && (oldestSince == 0 || since < oldestSince)) {
                    oldest = e;
                    oldestSince = since;
                }
            }
            if (oldest == entries_.end()) return nullptr;
            // Fails if the entry's stamp changed since the scan; the scan then starts again.
            if (!oldest->second->idleSince_.compare_exchange_strong(oldestSince, Entry::closing)) continue;
            evicted = std::move(oldest->second->close_);
            entries_.erase(oldest);
        }
        entries_[id] = entry;
    }
    // Called after the lock is released, so the callback may itself call remove() without
    // deadlock.
    if (evicted) evicted();
    return entry;
}

void ConnectionTable::remove(Id id) {
    std::lock_guard lock(mutex_);
    entries_.erase(id);
}

std::size_t ConnectionTable::size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t ConnectionTable::idleCount() const {
    std::lock_guard lock(mutex_);
    std::size_t idle = 0;
    for (const auto& [id, entry] : entries_) {
        std::uint64_t since = entry->idleSince_.load();
        idle += since != 0 && since != Entry::closing;
    }
    return idle;
}

}  // namespace accountservice
