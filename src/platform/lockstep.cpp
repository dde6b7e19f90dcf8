/*
 * Queues each side's input by frame and gives out a frame once both sides have it. Frame f of side
 * s lies at inputs_[s][f - base_[s]], and known_[s] is base_[s] plus the queue's length, so each
 * push or pop moves its counter too. advance() and addFrames() fill the queues, outgoing() hands
 * over this side's share, and compare() pairs the hashes.
 */
#include "platform/lockstep.h"

#include <stdexcept>

namespace platform {

Lockstep::Lockstep(int side, std::uint32_t delay) : side_(side), delay_(delay) {
    if (side != 0 && side != 1) throw std::invalid_argument("lockstep: a side is 0 or 1");
    for (int s = 0; s < 2; ++s) {
        inputs_[s].assign(delay_, FrameInput{});
        known_[s] = delay_;
    }
}

std::array<FrameInput, 2> Lockstep::advance(FrameInput local) {
    if (!canRun()) throw std::logic_error("lockstep: a frame ran before both sides' input was known");
    // With a delay of 6, frame 0 takes input for frame 6. If 100 frames are already known, local
    // is dropped until frame 94 runs.
    if (known_[side_] == next_ + delay_) {
        inputs_[side_].push_back(std::move(local));
        ++known_[side_];
    }
    std::array<FrameInput, 2> out;
    // copied: this side's frame may still have to be handed over
    for (int s = 0; s < 2; ++s) out[s] = inputs_[s][next_ - base_[s]];
    ++next_;
    // Keep what this side still has to send; the rest of what ran is done with.
    for (int s = 0; s < 2; ++s) {
        // The other side's input goes once run; this side's stays until outgoing() has sent it.
        const std::uint32_t keepFrom = s == side_ ? std::min(next_, sentFrames_) : next_;
        while (base_[s] < keepFrom && !inputs_[s].empty()) {
            inputs_[s].pop_front();
            ++base_[s];
        }
    }
    return out;
}

bool Lockstep::addFrames(int side, std::uint32_t from, std::vector<FrameInput> frames) {
    if (from > known_[side]) return false;
    // With 12 frames known, five frames from 10 start at index 2, so 12, 13 and 14 are added.
    for (std::size_t i = known_[side] - from; i < frames.size(); ++i) {
        inputs_[side].push_back(std::move(frames[i]));
        ++known_[side];
    }
    // this side's own frames the service kept for it count as handed over
    if (side == side_) sentFrames_ = std::max(sentFrames_, known_[side]);
    return true;
}

void Lockstep::addLocalHash(std::uint32_t frame, std::uint64_t hash) {
    localHashes_[frame] = hash;
    unsentHashes_.emplace_back(frame, hash);
    compare(frame);
}

void Lockstep::addOtherHash(std::uint32_t frame, std::uint64_t hash) {
    if (otherHashes_.count(frame)) return;
    otherHashes_[frame] = hash;
    compare(frame);
}

// Called for each hash that comes in, and acts when the second of a pair is there.
void Lockstep::compare(std::uint32_t frame) {
    auto mine = localHashes_.find(frame), theirs = otherHashes_.find(frame);
    if (mine == localHashes_.end() || theirs == otherHashes_.end()) return;
    if (mine->second == theirs->second) {
        ++agreed_;
    } else if (!mismatch_ || frame < *mismatch_) {
        // Pairs may complete out of order, so the earliest differing frame is kept.
        mismatch_ = frame;
    }
    localHashes_.erase(mine);
    otherHashes_.erase(theirs);
}

std::optional<LockstepMessage> Lockstep::outgoing() {
    if (sentFrames_ >= known_[side_] && unsentHashes_.empty()) return std::nullopt;
    LockstepMessage m;
    m.from = std::max(sentFrames_, base_[side_]);
    // A long backlog is split by the cap, so callers repeat until nullopt.
    for (std::uint32_t f = m.from; f < known_[side_] && m.frames.size() < kMostFramesPerMessage; ++f)
        m.frames.push_back(inputs_[side_][f - base_[side_]]);
    sentFrames_ = m.from + static_cast<std::uint32_t>(m.frames.size());
    while (!unsentHashes_.empty() && m.hashes.size() < kMostHashesPerMessage) {
        m.hashes.push_back(unsentHashes_.front());
        unsentHashes_.erase(unsentHashes_.begin());
    }
    // frames this side ran and has now handed over are done with
    while (base_[side_] < std::min(next_, sentFrames_) && !inputs_[side_].empty()) {
        inputs_[side_].pop_front();
        ++base_[side_];
    }
    return m;
}

}  // namespace platform
