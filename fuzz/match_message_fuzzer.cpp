// An online match's message, as the service takes it from a send and as the other device
// decodes it: either side refuses it or reads it within its bounds. What the device decodes
// it writes again to the same message, and the service takes what a device writes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "match_service.h"
#include "platform/lockstep_wire.h"

namespace {

bool same(const platform::LockstepMessage& a, const platform::LockstepMessage& b) {
    if (a.from != b.from || a.left != b.left || a.hashes != b.hashes || a.frames.size() != b.frames.size()) return false;
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        if (a.frames[i].size() != b.frames[i].size()) return false;
        for (std::size_t j = 0; j < a.frames[i].size(); ++j) {
            const auto &x = a.frames[i][j], &y = b.frames[i][j];
            if (x.kind != y.kind || x.key != y.key || x.down != y.down || x.position.x != y.position.x ||
                x.position.y != y.position.y || x.touchId != y.touchId || x.phase != y.phase)
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto kept = accountservice::readMatchMessage(text)) {
        if (kept->run.frames.size() > platform::kMostFramesPerMessage) std::abort();
    }
    auto decoded = platform::decodeLockstepMessage(text);
    if (!decoded) {
        if (decoded.error().empty()) std::abort();
        return 0;
    }
    const std::string again = platform::encodeLockstepMessage(*decoded);
    auto back = platform::decodeLockstepMessage(again);
    if (!back || !same(*back, *decoded)) std::abort();
    if (!accountservice::readMatchMessage(again)) std::abort();
    return 0;
}
