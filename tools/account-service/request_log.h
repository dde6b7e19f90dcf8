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

// A value as it may be logged: control characters and quotes replaced, at most 40 bytes.
std::string loggable(std::string_view value);

using LogSink = std::function<void(const std::string& line)>;

}  // namespace accountservice
