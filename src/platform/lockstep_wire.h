#pragma once
// What one device of an online match tells the other: its input for a run of frames, the
// state hashes it took, and whether it left. The same text goes through the match service,
// which keeps and relays it without reading the events.
//
// JSON: {"from": F, "frames": [[event, ...], ...], "hashes": [[frame, "16 hex digits"], ...],
// "left": false}. An event is ["k", key, down], ["p", x, y, down], ["m", x, y] or
// ["t", id, x, y, phase]; positions are in the sender's screen pixels. Focus changes stay on
// their device.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/result.h"

namespace platform {

using FrameInput = std::vector<InputEvent>;

struct LockstepMessage {
    std::uint32_t from = 0;  // the frame of frames[0]
    std::vector<FrameInput> frames;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> hashes;  // (frame, hash)
    bool left = false;
};

// Bounds a message keeps, so that a peer cannot make the other side hold a flood.
inline constexpr std::size_t kMostFramesPerMessage = 1200;
inline constexpr std::size_t kMostEventsPerFrame = 32;
inline constexpr std::size_t kMostHashesPerMessage = 64;

std::string encodeLockstepMessage(const LockstepMessage& message);

// The message the text holds, or why it is not one ("lockstep: ...").
Result<LockstepMessage> decodeLockstepMessage(std::string_view text);

}  // namespace platform
