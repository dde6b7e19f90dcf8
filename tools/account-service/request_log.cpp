/*
 * Builds the log text for one request, stamped in UTC, with account and device values filtered and
 * shortened first.
 */
#include "request_log.h"

#include <ctime>

namespace accountservice {

std::string loggable(std::string_view value) {
    constexpr std::size_t longest = 40;
    std::string out;
    for (std::size_t i = 0; i < value.size() && i < longest; ++i) {
        unsigned char c = static_cast<unsigned char>(value[i]);
        // The unsigned cast matters: bytes from 0x80 up, as in UTF-8 text, would be negative in a
        // signed char and count as control characters.
        out += (c < 0x20 || c == 0x7f || c == '"' || c == '\\') ? '?' : static_cast<char>(c);
    }
    // A 41-byte value gives its first 40 bytes and the dots; exactly 40 bytes gives no dots.
    if (value.size() > longest) out += "...";
    return out;
}

std::string formatRequestLine(const RequestLine& line) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string text = std::string(stamp) + " " + line.region + " " + line.path + " from " + line.peer;
    if (!line.account.empty()) text += " acc=\"" + loggable(line.account) + "\"";
    if (!line.deviceId.empty()) text += " device=\"" + loggable(line.deviceId.substr(0, 8)) + "...\"";
    text += line.status == 200 ? " -> code " + std::to_string(line.code) : " -> HTTP " + std::to_string(line.status);
    return text;
}

}  // namespace accountservice
