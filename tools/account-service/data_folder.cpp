#include "data_folder.h"

#include "crypto.h"


#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace accountservice {

namespace {

std::string readKey(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw std::runtime_error("cannot read " + path.string());
    return key;
}

void writeKey(const std::filesystem::path& path, const std::string& key) {
    // O_EXCL makes this fail rather than replace an existing key, which would change what tokens
    // are derived from.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path.string());
    bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    // close comes first in the expression so that the descriptor is released even after a failed
    // or short write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

FolderKeys prepareDataFolder(const DataFolder& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(folder.dir)) {
        fs::create_directories(folder.dir, ec);
        if (ec) throw std::runtime_error("cannot make " + folder.dir.string() + ": " + ec.message());
        fs::permissions(folder.dir, fs::perms::owner_all, ec);
    }
    ensureCertificates(folder.certificates());
    auto key = [](const fs::path& path) {
        if (!fs::exists(path)) writeKey(path, randomHex(32));
        std::string k = readKey(path);
        if (k.size() < 32) throw std::runtime_error(path.string() + " is too short to be a key");
        return k;
    };
    return FolderKeys{key(folder.tokenKey()), key(folder.passwordKey())};
}

bool addDemoAccount(Storage& storage) {
    if (storage.account(demoAccountName)) return false;
    return storage.addAccount(Account{demoAccountName, md5Hex(randomHex(32)), AccountStatus::Active, "0900000000"});
}

}  // namespace accountservice
