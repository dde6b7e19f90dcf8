#pragma once
// How the two devices of an online match reach each other: through the match service, or
// in one process for tests. A transport delivers each side's messages in order and once.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/lockstep_wire.h"

namespace platform {

struct MatchArrival {
    int side = 0;  // whose message: the other side's, or this side's own kept by the service
    LockstepMessage message;
};

class MatchTransport {
public:
    virtual ~MatchTransport() = default;
    // Hands a message of this side over; the transport sends it on, retrying on its own.
    virtual void send(LockstepMessage message) = 0;
    // What arrived since the last call, in order.
    virtual std::vector<MatchArrival> receive() = 0;
    // Waits at most `most` for something to arrive (a headless frame that must run).
    virtual void waitForArrival(std::chrono::milliseconds most) = 0;
    // Why the match cannot go on (the service ended it or refused the session), if so.
    virtual std::optional<std::string> failure() const = 0;
};

}  // namespace platform
