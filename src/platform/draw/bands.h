#pragma once
// Drawing a picture in horizontal bands at once, one band per worker thread. Every band
// runs the same drawing commands clipped to its rows, so the picture is the same however
// many bands there are; the workers touch nothing but their own rows.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::draw {

class BandPool {
public:
    // workers: extra threads besides the caller's (0: everything on the caller's thread),
    // started by the first run, so a renderer that never draws starts none.
    explicit BandPool(int workers);
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    int bands() const { return wanted_ + 1; }
    // Calls work(band) for every band, the last on this thread; returns when all are done.
    void run(const std::function<void(int band)>& work);

    // Workers for this machine: one less than its cores, at most 7.
    static int defaultWorkers();

private:
    int wanted_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* work_ = nullptr;
    unsigned long generation_ = 0;
    int pending_ = 0;
    bool stopping_ = false;
    void loop(int band);
};

}  // namespace platform::draw
