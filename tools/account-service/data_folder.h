#pragma once
// The service's folder: its SQLite database, its certificates, the key its tokens are derived
// with and the key the stored password digests are sealed under. The first start makes all of
// them and the demo account.
#include "certificates.h"
#include "storage.h"

#include <filesystem>
#include <optional>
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

// Adds the active demo account with a fresh password when there is none, and answers that
// password; nothing when the account exists already.
std::optional<std::string> addDemoAccount(Storage& storage);

// A password of 10 letters and digits that are hard to mistake for each other.
std::string newPassword();

}  // namespace accountservice
