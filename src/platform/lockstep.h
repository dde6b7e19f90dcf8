#pragma once
// Deterministic lockstep for two devices playing one table. Each device runs the same scene
// from the same seed; the input of every frame is what both devices gave for it. A device's
// own input gathered while it runs frame F is given to frame F + delay, so both sides know a
// frame's input some frames before they run it; a frame runs only when both sides' input for
// it is known. The first `delay` frames of each side are empty.
//
// Every kHashEveryFrames frames each side takes a hash of its table's state; a hash that
// differs from the other side's for the same frame means the two tables went apart.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "platform/lockstep_wire.h"

namespace platform {

class Lockstep {
public:
    static constexpr std::uint32_t kDelayFrames = 6;
    static constexpr std::uint32_t kHashEveryFrames = 60;

    // side: 0 for the device that made the match, 1 for the one that joined.
    explicit Lockstep(int side, std::uint32_t delay = kDelayFrames);

    int side() const { return side_; }
    int otherSide() const { return 1 - side_; }
    std::uint32_t nextFrame() const { return next_; }
    // Frames of a side's input known so far (0 .. known - 1).
    std::uint32_t known(int side) const { return known_[side]; }
    bool canRun() const { return known_[0] > next_ && known_[1] > next_; }

    // Runs the next frame: `local` (gathered since the last frame ran) becomes this side's
    // input for the frame `delay` later, unless that frame is known already (a device that
    // came back replays what it gave before). Answers both sides' input for the frame.
    // Only when canRun().
    std::array<FrameInput, 2> advance(FrameInput local);

    // Input of a side arrived from elsewhere (the other side, or this side's own input kept
    // by the service). Frames already known are skipped; false when it starts past the
    // first unknown frame (a gap), and then nothing is taken.
    bool addFrames(int side, std::uint32_t from, std::vector<FrameInput> frames);

    // This side's hash of its state after running `frame`.
    void addLocalHash(std::uint32_t frame, std::uint64_t hash);
    void addOtherHash(std::uint32_t frame, std::uint64_t hash);
    // The first frame whose hashes differ, once both are known.
    std::optional<std::uint32_t> mismatch() const { return mismatch_; }
    // Frames whose hashes both sides gave and agreed on.
    std::uint32_t agreedHashes() const { return agreed_; }

    // What this side has not handed over yet (its frames and hashes since the last call);
    // nullopt when there is nothing new.
    std::optional<LockstepMessage> outgoing();

private:
    void compare(std::uint32_t frame);

    int side_;
    std::uint32_t delay_;
    std::uint32_t next_ = 0;
    std::array<std::uint32_t, 2> known_{};
    std::array<std::uint32_t, 2> base_{};  // the frame of inputs_[side].front()
    std::array<std::deque<FrameInput>, 2> inputs_;
    std::uint32_t sentFrames_ = 0;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> unsentHashes_;
    std::map<std::uint32_t, std::uint64_t> localHashes_, otherHashes_;
    std::optional<std::uint32_t> mismatch_;
    std::uint32_t agreed_ = 0;
};

}  // namespace platform
