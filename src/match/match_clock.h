#pragma once
// The match clock: what is left of the match, as the clock shows it.
#include <string>

namespace Drovane {

struct ClockReading {
    int remaining = 0;  // whole seconds left, rounded up; 0 or less: time is up
    int minutes = 0;    // toward zero
    int seconds = 0;    // remainder, with the sign of remaining
};

ClockReading readClock(double matchLength, double elapsed);

// "MM : SS", each part at least two digits, a minus before a negative part
// ("05 : 00", "00 : 06", "00 : -01").
std::string clockText(int minutes, int seconds);

}  // namespace Drovane
