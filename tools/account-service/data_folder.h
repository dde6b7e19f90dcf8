#pragma once
// The service's folder: its SQLite database, its certificates, the key its tokens are derived
// with and the key the stored password digests are sealed under. The first start makes all of
// them and the demo account.
#include "certificates.h"
#include "storage.h"

#include <filesystem>
#include <string>

namespace accountservice {

struct DataFolder {
    std::filesystem::path dir;

    std::filesystem::path database() const { return dir / "accounts.sqlite3"; }
    std::filesystem::path tokenKey() const { return dir / "token.key"; }
    std::filesystem::path passwordKey() const { return dir / "password.key"; }
    CertificateFiles certificates() const { return certificateFiles(dir); }
};

struct FolderKeys {
    std::string token;
    std::string password;
};

// Makes the folder (owner only) with its certificates and keys where they are missing;
// answers the keys. Throws std::runtime_error naming what failed.
FolderKeys prepareDataFolder(const DataFolder& folder);

inline constexpr const char* demoAccountName = "demo";

// Adds the active demo account when there is none, answering whether it did. Its password is
// a fresh random one that nobody is shown: the account signs nobody in until its owner sets one
// (account-service --set-password demo).
bool addDemoAccount(Storage& storage);

}  // namespace accountservice
