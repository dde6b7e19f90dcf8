/*
 * Runs one callback once per band, spread over worker threads and the caller. run() publishes the
 * callback and a new generation under the mutex, draws the last band itself and waits for pending_
 * to reach zero, so the borrowed callback outlives its use.
 */
#include "platform/draw/bands.h"

#include <algorithm>

namespace platform::draw {

int BandPool::defaultWorkers() {
    // The core count may be reported as 0; the clamp turns the resulting -1 into no workers.
    int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 7);
}

BandPool::BandPool(int workers) : wanted_(std::max(workers, 0)) {}

BandPool::~BandPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& w : workers_) w.join();
}

void BandPool::loop(int band) {
    unsigned long seen = 0;
    while (true) {
        const std::function<void(int)>* work;
        {
            std::unique_lock lock(mutex_);
            // seen starts at 0 and the first run makes generation_ 1, so a thread that arrives
            // after the notification still takes that run, and takes it once.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            work = work_;
        }
        (*work)(band);
        {
            std::lock_guard lock(mutex_);
            if (--pending_ == 0) done_.notify_one();
        }
    }
}

void BandPool::run(const std::function<void(int band)>& work) {
    if (wanted_ == 0) {
        work(0);
        return;
    }
    if (workers_.empty())
        for (int i = 0; i < wanted_; ++i) workers_.emplace_back([this, i] { loop(i); });
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        pending_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    work(bands() - 1);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
}

}  // namespace platform::draw
