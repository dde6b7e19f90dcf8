#include "match/match_clock.h"

#include <cmath>
#include <cstdlib>

namespace Drovane {

namespace {
// Frame times add up in binary: 60 frames of 1/60 s must count as one whole second.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

ClockReading readClock(double matchLength, double elapsed) {
    ClockReading r;
    r.remaining = static_cast<int>(std::ceil(matchLength - elapsed - kTimeEpsilon));
    r.minutes = r.remaining / 60;
    r.seconds = r.remaining % 60;
    return r;
}

namespace {
std::string twoDigits(int v) {
    std::string digits = std::to_string(std::abs(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}
}  // namespace

std::string clockText(int minutes, int seconds) { return twoDigits(minutes) + " : " + twoDigits(seconds); }

}  // namespace Drovane
