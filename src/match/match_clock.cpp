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
// At least two digits, after a minus sign for a negative value; written in place, as the
// clock is written every frame.
void appendTwoDigits(std::string& out, int v) {
    if (v < 0) out += '-';
    unsigned left = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + left % 10);
        left /= 10;
    } while (left > 0);
    if (n < 2) digits[n++] = '0';
    while (n > 0) out += digits[--n];
}
}  // namespace

std::string clockText(int minutes, int seconds) {
    std::string text;
    appendTwoDigits(text, minutes);
    text += " : ";
    appendTwoDigits(text, seconds);
    return text;
}

}  // namespace Drovane
