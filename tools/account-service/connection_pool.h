#pragma once
// Connections handed out to one caller at a time: an idle one when there is one, a new one
// while fewer than `most` exist, otherwise the caller waits for one to come back. A lost
// connection is dropped on its return and replaced on demand.
#include "sql_connection.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace accountservice {

class ConnectionPool {
public:
    using Make = std::function<std::unique_ptr<SqlConnection>()>;

    ConnectionPool(Make make, std::size_t most) : make_(std::move(make)), most_(most) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> c) : pool_(pool), c_(std::move(c)) {}
        ~Lease() { pool_.giveBack(std::move(c_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection* operator->() const { return c_.get(); }
        SqlConnection& operator*() const { return *c_; }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<SqlConnection> c_;
    };

    Lease take() {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [this] { return !idle_.empty() || open_ < most_; });
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(c));
        }
        ++open_;
        lock.unlock();
        try {
            return Lease(*this, make_());
        } catch (...) {
            lock.lock();
            --open_;
            returned_.notify_one();
            throw;
        }
    }

private:
    void giveBack(std::unique_ptr<SqlConnection> c) {
        {
            std::lock_guard lock(mutex_);
            if (c && c->usable()) idle_.push_back(std::move(c));
            else --open_;
        }
        returned_.notify_one();
    }

    Make make_;
    std::size_t most_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
    std::size_t open_ = 0;
};

}  // namespace accountservice
