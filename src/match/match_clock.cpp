#include "match/match_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Drovane {

namespace {
// Frame times add up in binary: 60 frames of 1/60 s must count as one whole second.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

ClockReading readClock(double matchLength, double elapsed) {
    ClockReading r;
    // Held inside the int range before the conversion: a length near the top of the stored
    // range (a league of 2147483647 s) must read as that much time left, not wrap to none.
    constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    const double left = std::ceil(matchLength - elapsed - kTimeEpsilon);
    r.remaining = std::isnan(left) ? 0 : static_cast<int>(std::clamp(left, lowest, highest));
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
