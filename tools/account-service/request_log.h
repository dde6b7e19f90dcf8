#pragma once
// One line per request, for whoever runs the service: when, which region and path, the account
// named, the device, the answer. Passwords, digests and tokens never appear.
#include <functional>
#include <string>
#include <string_view>

namespace accountservice {

struct RequestLine {
    std::string region, path, account, deviceId, peer;
    int code = 0;  // the answer's code; 0 when the request got an HTTP error instead
    int status = 200;
};

std::string formatRequestLine(const RequestLine& line);

// A value the client chose, as it may be logged on one line: at most `longest` bytes of it,
// "..." after a cut; printable UTF-8 kept, and every other byte (control characters, broken
// or overlong sequences) written \xNN, a quote \" and a backslash \\.
std::string loggable(std::string_view value, std::size_t longest = 40);

using LogSink = std::function<void(const std::string& line)>;

}  // namespace accountservice
