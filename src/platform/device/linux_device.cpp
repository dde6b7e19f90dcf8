/*
 * Answers from the running system: getifaddrs for the network, uname for the system's description,
 * child processes for opening and starting things. The identifier is settled once, in the
 * constructor, and deviceId() returns that copy from then on. openUrl() and startProcess() check
 * their input and hand an argument list to spawn(), which also collects the finished child.
 */
#include "platform/device/linux_device.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/result.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::size_t kIdLength = 32;

bool validId(const std::string& id) {
    // Accepts exactly the form makeId() produces, so a cut or upper-case identifier is replaced by
    // a new one.
    if (id.size() != kIdLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string makeId() {
    std::random_device source;
    static const char* hex = "0123456789abcdef";
    std::string id;
    while (id.size() < kIdLength) {
        unsigned bits = source();
        // Each draw gives up to eight digits, lowest four bits first: 0x1234abcd adds "dcba4321".
        // With 32-bit values four draws fill the identifier.
        for (int i = 0; i < 8 && id.size() < kIdLength; ++i, bits >>= 4) id += hex[bits & 0xf];
    }
    return id;
}

// Reads the kept identifier, or makes one and keeps it; written to a temporary file and
// renamed, so a crash never leaves half an identifier behind.
std::string loadOrMakeId(const std::filesystem::path& dataDir) {
    const auto file = dataDir / LinuxDevice::kIdFileName;
    std::string id;
    if (std::ifstream in(file); in && std::getline(in, id) && validId(id)) return id;
    id = makeId();
    // The error is not looked at here: without the directory the temporary file cannot be opened,
    // and the check after writing reports that.
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const auto temp = dataDir / (std::string(LinuxDevice::kIdFileName) + ".new");
    {
        // The block closes the file, which writes out what is buffered, before the rename.
        std::ofstream out(temp, std::ios::trunc);
        out << id << "\n";
        if (!out) {
            warn("device: cannot keep the device identifier in " + file.string() + "; it lasts for this session only");
            return id;
        }
    }
    // Both names are in one directory, so the rename replaces an old file in one step.
    std::filesystem::rename(temp, file, ec);
    if (ec) warn("device: cannot keep the device identifier in " + file.string() + ": " + ec.message());
    return id;
}

bool hasAddress(const ifaddrs* a) {
    return a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
}

// Spawns argv[0] with argv, no shell, and reaps it in the background so no zombie stays;
// fails with the system's reason when it cannot start.
Result<void> spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers lead into argv's own strings, which stay put until the call returns;
    // posix_spawn wants the list closed by a null.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // A bare name is looked up in PATH; one with a slash is taken as a path.
    int rc = argv[0].find('/') == std::string::npos
                 ? posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ)
                 : posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) return Failure(std::string(std::strerror(rc)));
    // waitpid blocks until the child ends, so it gets its own thread; pid is captured by value
    // because this call may have returned by then.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

}  // namespace

LinuxDevice::LinuxDevice(const std::filesystem::path& dataDir) : id_(loadOrMakeId(dataDir)) {}

std::chrono::seconds systemUtcOffset() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC with daylight saving counted in: 7200 at UTC+2.
    return std::chrono::seconds(local.tm_gmtoff);
}

std::vector<NetworkInterface> LinuxDevice::interfaces() const {
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        warn(std::string("device: cannot list the network interfaces: ") + std::strerror(errno));
        return out;
    }
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // Looked up afresh for each entry: getifaddrs can list an interface several times, once
        // per address, and push_back may move the elements an older pointer led to.
        NetworkInterface* iface = nullptr;
        for (auto& i : out)
            if (i.name == a->ifa_name) iface = &i;
        if (!iface) {
            // IPv4 support starts as false and turns true with the first IPv4 address.
            out.push_back({a->ifa_name, false, {}});
            iface = &out.back();
        }
        if (!hasAddress(a)) continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ifa_addr->sa_family == AF_INET) {
            iface->supportsIPv4 = true;
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
            iface->unicast.push_back({InterfaceAddress::Family::IPv4, text});
        } else {
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr, text, sizeof text);
            iface->unicast.push_back({InterfaceAddress::Family::IPv6, text});
        }
    }
    freeifaddrs(list);
    return out;
}

Reachability reachabilityOf(const std::vector<std::string>& activeInterfaces) {
    // Wireless interfaces are named "wl…" (wlan0, wlp2s0); a wire is preferred when both are up.
    bool wired = false, wireless = false, carrier = false;
    for (auto& name : activeInterfaces) {
        if (name.starts_with("ww") || name.starts_with("rmnet")) carrier = true;
        else if (name.starts_with("wl")) wireless = true;
        else wired = true;
    }
    // wwan0 together with wlan0 gives ViaLocalNetwork; with eth0 too, ViaWiredNetwork. The carrier
    // counts only when it is alone, and an empty list means not reachable.
    if (wired) return Reachability::ViaWiredNetwork;
    if (wireless) return Reachability::ViaLocalNetwork;
    return carrier ? Reachability::ViaCarrier : Reachability::NotReachable;
}

Reachability LinuxDevice::reachability() const {
    std::vector<std::string> active;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return Reachability::NotReachable;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // IFF_UP says the interface is switched on, IFF_RUNNING that it is operational, so both
        // are asked for.
        if (!hasAddress(a) || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        // A name can come once per address; reachabilityOf() only sets flags, so repeats change
        // nothing.
        active.emplace_back(a->ifa_name);
    }
    freeifaddrs(list);
    return reachabilityOf(active);
}

std::string LinuxDevice::osDescription() const {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

bool LinuxDevice::openUrl(const std::string& url) {
    // A leading '-' would read as an option of xdg-open.
    if (url.empty() || url[0] == '-') {
        warn("device: cannot open " + url + ": not a web address");
        return false;
    }
    const auto opened = spawn({"xdg-open", url});
    if (!opened) warn("device: cannot open " + url + ": " + opened.error());
    return opened.has_value();
}

bool LinuxDevice::startProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    if (program.empty()) {
        warn("device: cannot start " + program + ": no program named");
        return false;
    }
    const auto started = spawn(argv);
    if (!started) warn("device: cannot start " + program + ": " + started.error());
    return started.has_value();
}

}  // namespace platform
