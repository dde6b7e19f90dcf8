#pragma once
// The bound on open connections. A connection is idle while it waits for a request (or is
// still shaking hands) and busy from a request's first byte until its answer is written. A
// new connection beyond the bound closes the connection idle the longest; when none is idle,
// the new one is turned away. Safe to use from several threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>

namespace accountservice {

class ConnectionTable {
public:
    using Id = std::uint64_t;
    using Close = std::function<void()>;  // asks the connection to close; called without the lock

    explicit ConnectionTable(std::size_t bound) : bound_(bound) {}

    // Adds an idle connection, making room if needed; false when all are busy and it must not open.
    bool admit(Id id, Close close);
    void idle(Id id);
    void busy(Id id);
    void remove(Id id);

    std::size_t size() const;
    std::size_t idleCount() const;

private:
    struct Entry {
        Close close;
        std::uint64_t idleSince = 0;  // 0 while busy; otherwise an increasing stamp
    };
    std::size_t bound_;
    mutable std::mutex mutex_;
    std::unordered_map<Id, Entry> entries_;
    std::map<std::uint64_t, Id> idleOrder_;  // stamp -> connection, oldest first
    std::uint64_t nextStamp_ = 1;
};

}  // namespace accountservice
