#pragma once
// The service's command line.
#include "storage.h"

#include "platform/core/result.h"

#include <optional>
#include <string>

namespace accountservice {

struct Options {
    enum class Task { Serve, Init, AddAccount, SetStatus, SetPassword, Help };
    Task task = Task::Serve;
    std::string dataDir;  // empty: beside the game's data
    std::string database;  // a postgresql:// address; empty: the SQLite file in the data folder
    int wrongPasswordsPerAddress = 60;  // an hour, across accounts
    int registrationsPerAddress = 60;  // an hour
    std::string host = "127.0.0.1";
    int portTW = 8443;
    int portOther = 8444;
    std::string applicationKey;
    Seconds utcOffsetTW = 8 * 3600;
    std::optional<Seconds> utcOffsetOther;  // empty: any real zone
    std::string readyFile;
    int maxConnections = 0;  // 0: the front's own bound
    std::string account;  // of --add-account, --set-status, --set-password
    AccountStatus status = AccountStatus::Active;
    std::string phone;
    bool passwordFromStdin = false;
};

const char* usageText();

// Parses the arguments, or says what is wrong with them.
platform::Result<Options> parseOptions(int argc, char** argv, const std::string& defaultKey);

// "+08:00", "-05:30", "+8", "0" as seconds east of UTC.
std::optional<Seconds> parseUtcOffset(const std::string& text);

}  // namespace accountservice
