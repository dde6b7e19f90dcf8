/*
 * Answers device questions from stored values and turns the effects a game asks for into entries
 * in lists. launchWorks decides for both openUrl and startProcess whether a request is recorded or
 * refused with a warning. The two parsers turn words and texts into values the setters take, and
 * report bad input through their result.
 */
#include "platform/device/fake_device.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

bool FakeDevice::hasPermission(const std::string& name) const {
    return std::find(granted_.begin(), granted_.end(), name) != granted_.end();
}

bool FakeDevice::openUrl(const std::string& url) {
    if (!launchWorks) {
        warn("device: cannot open " + url + ": no browser");
        return false;
    }
    openedUrls.push_back(url);
    return true;
}

bool FakeDevice::startProcess(const std::string& program, const std::vector<std::string>& args) {
    if (!launchWorks) {
        warn("device: cannot start " + program + ": no such program");
        return false;
    }
    startedProcesses.push_back({program, args});
    return true;
}

// An unknown word leaves out as it was.
bool FakeDevice::parseReachability(const std::string& word, Reachability& out) {
    if (word == "none") out = Reachability::NotReachable;
    else if (word == "local") out = Reachability::ViaLocalNetwork;
    else if (word == "wired") out = Reachability::ViaWiredNetwork;
    else if (word == "carrier") out = Reachability::ViaCarrier;
    else return false;
    return true;
}

namespace {
bool dottedDecimal(const std::string& text) {
    int parts = 0;
    std::size_t at = 0;
    // The bound includes the end of the text, so a trailing dot gives one more, empty part and is
    // rejected: "1.2.3." fails on it.
    while (at <= text.size()) {
        std::size_t end = text.find('.', at);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(at, end - at);
        // At most three digits reach stoi, so it cannot throw.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        at = end + 1;
    }
    return parts == 4;
}
}  // namespace

std::optional<NetworkInterface> FakeDevice::parseInterface(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    NetworkInterface out;
    out.name = text.substr(0, eq);
    if (out.name.ends_with("/ipv6")) {
        // "wlan0/ipv6" has 10 characters and keeps the first 5.
        out.name.resize(out.name.size() - 5);
        out.supportsIPv4 = false;
    }
    if (out.name.empty()) return std::nullopt;
    std::size_t at = eq + 1;
    // Nothing after '=' gives an interface without addresses; one bad address rejects the whole
    // text.
    while (at < text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string address = text.substr(at, end - at);
        if (address.find(':') != std::string::npos) {
            out.unicast.push_back({InterfaceAddress::Family::IPv6, address});
        } else if (dottedDecimal(address)) {
            out.unicast.push_back({InterfaceAddress::Family::IPv4, address});
        } else {
            return std::nullopt;
        }
        at = end + 1;
    }
    return out;
}

}  // namespace platform
