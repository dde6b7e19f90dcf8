#pragma once
// `timestamp`: whole seconds from a date-time and back. GetTimeStamp counts from the clock
// reading 1970-01-01 08:00:00, rounding half a second to the even neighbour; GetDateTime adds
// seconds to 1970-01-01 00:00:00 UTC read on the device's clock. Only on a device at UTC+8 are
// the two the inverse of each other.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/local_time.h"

class timestamp final : public platform::Component {
public:
    int mtimestamp = 0;  // out: what stamp computed last

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;

    // The device's local time now, as seconds: mtimestamp, and a log line with both.
    void stamp();

    // Outside the 32-bit range the result is the nearest end of it, and a line is logged.
    static std::int32_t GetTimeStamp(platform::LocalTime t);
    platform::LocalTime GetDateTime(std::int32_t seconds) const;
    // A text that is not a whole number (or beyond the dates the clock can hold) gives the
    // converted epoch itself, and a line is logged.
    platform::LocalTime GetDateTime(const std::string& seconds) const;
};
