#pragma once
// The bound on open connections. A connection is idle while it waits for a request (or is
// still shaking hands) and busy from a request's first byte until its answer is written. A
// new connection beyond the bound closes the connection idle the longest; when none is idle,
// the new one is turned away. Safe to use from several threads: opening and closing take the
// table's lock, while a connection's turns between idle and busy (every request) touch its
// own entry alone.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace accountservice {

class ConnectionTable {
public:
    using Id = std::uint64_t;
    using Close = std::function<void()>;  // asks the connection to close; called without the lock

    // A connection's place in the table, which the connection keeps.
    class Entry {
    public:
        void idle();
        void busy();

    private:
        friend class ConnectionTable;
        Entry(ConnectionTable& table, Close close) : table_(table), close_(std::move(close)) {}
        static constexpr std::uint64_t closing = UINT64_MAX;  // chosen to make room: stays so
        ConnectionTable& table_;
        Close close_;
        std::atomic<std::uint64_t> idleSince_{0};  // 0 while busy; otherwise an increasing stamp
    };

    explicit ConnectionTable(std::size_t bound) : bound_(bound) {}

    // Adds an idle connection, making room if needed; null when all are busy and it must not open.
    std::shared_ptr<Entry> admit(Id id, Close close);
    void remove(Id id);

    std::size_t size() const;
    std::size_t idleCount() const;

private:
    std::uint64_t stamp() { return nextStamp_.fetch_add(1, std::memory_order_relaxed); }

    std::size_t bound_;
    mutable std::mutex mutex_;
    std::unordered_map<Id, std::shared_ptr<Entry>> entries_;
    std::atomic<std::uint64_t> nextStamp_{1};
};

}  // namespace accountservice
