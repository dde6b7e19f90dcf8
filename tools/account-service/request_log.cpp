/*
 * Builds the one-line text logged for a request. formatRequestLine puts the line together and
 * passes the path, account and device through loggable, which copies printable characters and
 * escapes the rest byte by byte. printableCharacter decides which is which by decoding one UTF-8
 * character at a time.
 */
#include "request_log.h"

#include <ctime>

namespace accountservice {

namespace {

// Length of the well-formed UTF-8 character at the start of `s` that may be shown as it is,
// or 0: a broken sequence, an overlong form, a surrogate, or a C1 control character.
std::size_t printableCharacter(std::string_view s) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(0);
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : (lead & 0xf0) == 0xe0 ? 3 : (lead & 0xf8) == 0xf0 ? 4 : 0;
    if (length == 0 || length > s.size()) return 0;
    if (length == 1) return lead >= 0x20 && lead != 0x7f && lead != '"' && lead != '\\' ? 1 : 0;
    // Keeps the lead byte's payload bits: c3 a9 gives 3, then 3 << 6 | 0x29 = 0xe9.
    char32_t code = lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    // The smallest code that needs each length; c0 af decodes to 0x2f, below 0x80, and is refused
    // as overlong.
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) || code < 0xa0) return 0;
    return length;
}

}  // namespace

// The limit counts bytes of the value, not of the output, where an escaped byte takes up to four
// characters.
std::string loggable(std::string_view value, std::size_t longest) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    while (i < value.size() && i < longest) {
        std::size_t n = printableCharacter(value.substr(i));
        if (n > 0 && i + n <= longest) {
            out.append(value.substr(i, n));
            i += n;
            continue;
        }
        // A character that would cross the limit is left out whole, not split into escapes.
        if (n > 0) break;
        unsigned char c = static_cast<unsigned char>(value[i++]);
        if (c == '"' || c == '\\') out += {'\\', static_cast<char>(c)};
        else out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    if (i < value.size()) out += "...";
    return out;
}

std::string formatRequestLine(const RequestLine& line) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's own struct, so threads can format lines at the same time.
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string text = std::string(stamp) + " " + line.region + " " + loggable(line.path, 120) + " from " + line.peer;
    if (!line.account.empty()) text += " acc=\"" + loggable(line.account) + "\"";
    if (!line.deviceId.empty()) text += " device=\"" + loggable(line.deviceId.substr(0, 8)) + "...\"";
    text += line.status == 200 ? " -> code " + std::to_string(line.code) : " -> HTTP " + std::to_string(line.status);
    return text;
}

}  // namespace accountservice
