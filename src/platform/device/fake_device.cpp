#include "platform/device/fake_device.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

bool FakeDevice::hasPermission(const std::string& name) const {
    return std::find(granted_.begin(), granted_.end(), name) != granted_.end();
}

bool FakeDevice::openUrl(const std::string& url) {
    if (!launchWorks) {
        log("device: cannot open " + url + ": no browser");
        return false;
    }
    openedUrls.push_back(url);
    return true;
}

bool FakeDevice::startProcess(const std::string& program, const std::vector<std::string>& args) {
    if (!launchWorks) {
        log("device: cannot start " + program + ": no such program");
        return false;
    }
    startedProcesses.push_back({program, args});
    return true;
}

bool FakeDevice::parseReachability(const std::string& word, Reachability& out) {
    if (word == "none") out = Reachability::NotReachable;
    else if (word == "local") out = Reachability::ViaLocalNetwork;
    else if (word == "wired") out = Reachability::ViaWiredNetwork;
    else if (word == "carrier") out = Reachability::ViaCarrier;
    else return false;
    return true;
}

}  // namespace platform
