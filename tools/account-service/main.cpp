// The local account service: answers the game's account pages on two HTTPS ports, one per
// region, from a SQLite file in its data folder or a PostgreSQL database shared with other
// copies. See docs/account-service.md.
#include "account_service.h"
#include "sql_match_storage.h"
#include "crypto.h"
#include "data_folder.h"
#include "https_front.h"
#include "log_writer.h"
#include "options.h"
#include "postgres_connection.h"
#include "service_routes.h"
#include "sql_storage.h"
#include "terminal_password.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace accountservice;

namespace {

// A variable that is set but empty counts as unset, so an empty XDG_DATA_HOME falls through to
// HOME. With neither, the folder is relative to the directory the service was started in.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tablefootball" / "account-service";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tablefootball" / "account-service";
    return "account-service";
}

Seconds unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Writes an offset in seconds as sign, hours and minutes: -12600 gives 12600 / 3600 = 3 and 12600
// / 60 % 60 = 30, so "-03:30". The sign is taken off first, or both parts would come out negative;
// seconds beyond a whole minute are dropped.
std::string offsetText(Seconds offset) {
    char text[48];
    Seconds a = offset < 0 ? -offset : offset;
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", offset < 0 ? '-' : '+', static_cast<long long>(a / 3600),
                  static_cast<long long>(a / 60 % 60));
    return text;
}

// Reads one line from standard input when the option asks for it, otherwise asks on the terminal.
// An empty line or the end of the input is a failure, so a broken pipe cannot set an empty
// password.
platform::Result<std::string> passwordFor(const Options& o) {
    if (!o.passwordFromStdin) return passwordFromTerminal(o.account);
    std::string line;
    if (!std::getline(std::cin, line)) line.clear();
    // Text piped with CRLF line ends would otherwise make the carriage return part of the
    // password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return platform::Failure("no password on standard input");
    return line;
}

// Ends with std::endl for its flush: the line shows at once even when standard output is a pipe or
// a file.
void say(const std::string& line) {
    std::cout << "account service: " << line << std::endl;
}

// Writes beside the final path and then renames, which replaces the file in one step: a process
// polling for it finds either no new file or both ports.
void writeReadyFile(const std::string& path, int tw, int other) {
    std::string partial = path + ".partial";
    {
        // The stream lives in its own block so that it is closed, and its buffer written out,
        // before the rename.
        std::ofstream out(partial);
        out << "tw " << tw << "\nother " << other << "\n";
        if (!out) throw std::runtime_error("cannot write " + partial);
    }
    std::filesystem::rename(partial, path);
}

// The front's settings from the options, its connection bound within the open files this
// process may have (raised to the system's limit when it is lower).
FrontSettings frontSettings(const Options& o) {
    constexpr rlim_t otherFiles = 64;  // the database, logs, keys, the listeners
    FrontSettings settings;
    // Zero or less keeps the default of FrontSettings.
    if (o.maxConnections > 0) settings.maxConnections = static_cast<std::size_t>(o.maxConnections);
    rlimit files{};
    // Without a readable limit there is nothing to fit to, so the connection bound stays as asked.
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return settings;
    rlim_t wanted = settings.maxConnections + otherFiles;
    if (files.rlim_cur < wanted) {
        // A process may raise its soft limit by itself, but just up to the hard one.
        files.rlim_cur = std::min(wanted, files.rlim_max);
        setrlimit(RLIMIT_NOFILE, &files);
        // Read back rather than assumed: if the raise was refused, the checks below must see the
        // limit really in force.
        getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur < wanted) {
        // With 1024 files allowed and 4096 connections asked for, 4160 are wanted, so 1024 - 64 =
        // 960 connections are held.
        settings.maxConnections = files.rlim_cur > 2 * otherFiles ? files.rlim_cur - otherFiles : otherFiles;
        say("at most " + std::to_string(files.rlim_cur) + " open files: holding at most " +
            std::to_string(settings.maxConnections) + " connections");
    }
    return settings;
}

// Builds the services, runs the front until a stop signal and returns the exit code. The order of
// the locals matters: they are destroyed in reverse, so the front goes first, then the log writer,
// then the match service, whose destructor still needs its storage and the account service.
int serve(const Options& o, const DataFolder& folder, const std::string& tokenKey, Storage& storage) {
    ServiceSettings settings;
    settings.applicationKey = o.applicationKey;
    settings.tokenKey = tokenKey;
    settings.utcOffsetTW = o.utcOffsetTW;
    settings.utcOffsetOther = o.utcOffsetOther;
    settings.wrongPasswordsPerAddress.most = o.wrongPasswordsPerAddress;
    settings.registrationsPerAddress.most = o.registrationsPerAddress;
    AccountService service(storage, settings, unixNow);
    auto matchStorage = openMatchStorage(o.database, folder.database());
    MatchService matches(service, *matchStorage, MatchSettings{}, unixNow);

    // The listeners' threads must not take the stop signals; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Outlives the front: every request's line is written before the service ends.
    LogWriter writer(STDOUT_FILENO);
    LogSink log = writer.sink();
    Router router;
    addAccountRoutes(router, service, log);
    addMatchRoutes(router, matches, log);
    HttpsFront front(std::move(router), folder.certificates(), log, frontSettings(o));
    front.start(o.host, o.portTW, o.portOther);
    // The ports are asked of the front after its start, not taken from the options. An unset
    // offset for the other region prints as "any zone".
    say("listening on https://localhost:" + std::to_string(front.portTW()) + " (Taiwan region) and https://localhost:" +
        std::to_string(front.portOther()) + " (other region); logins read in UTC" + offsetText(settings.utcOffsetTW) + " and " +
        (settings.utcOffsetOther ? "UTC" + offsetText(*settings.utcOffsetOther) : "any zone"));
    say("the game verifies it with --account-ca " + folder.certificates().caCertificate.string());
    // Comes after front.start has returned, so whoever waits for the file does not read the ports
    // too early.
    if (!o.readyFile.empty()) writeReadyFile(o.readyFile, front.portTW(), front.portOther());

    int signal = 0;
    sigwait(&stopSignals, &signal);
    say("stopping");
    // Stopped while the match service is still alive, since requests may be parked in it.
    front.stop();
    return 0;
}

}  // namespace

// Exit codes: 0 when the task is done, 2 when the command line or the password cannot be used, 1
// when the account is not as the task needs it or something threw.
int main(int argc, char** argv) {
    // Must come before anything is created: the mask applies to new files and folders, and 077
    // takes every right from group and others.
    umask(077);  // the database holds password digests, the folder keys
    auto options = parseOptions(argc, argv, ACCOUNT_SERVICE_APPLICATION_KEY);
    if (!options) {
        std::cerr << "account-service: " << options.error() << "\n" << usageText();
        return 2;
    }
    const Options& o = *options;
    // Answered before the data folder is touched, so asking for help creates nothing.
    if (o.task == Options::Task::Help) {
        std::cout << usageText();
        return 0;
    }
    try {
        DataFolder folder{o.dataDir.empty() ? defaultDataDir() : std::filesystem::path(o.dataDir)};
        // Yields two keys with separate uses: the password key goes to the account storage, the
        // token key to the service.
        FolderKeys keys = prepareDataFolder(folder);
        auto opened = openStorage(o.database, folder.database(), keys.password);
        Storage& storage = *opened;
        // Runs for every task that gets this far, not just for serving; the message appears when
        // the account was made now.
        if (addDemoAccount(storage))
            say("made the demo account \"" + std::string(demoAccountName) +
                "\": give it a password with account-service --set-password " + demoAccountName);

        switch (o.task) {
        case Options::Task::Serve: return serve(o, folder, keys.token, storage);
        // Nothing is left to do here: the folder, keys and storage were prepared above.
        case Options::Task::Init:
            say("data in " + folder.dir.string() +
                (o.database.empty() ? "" : ", accounts in " + describePostgres(o.database)));
            return 0;
        case Options::Task::AddAccount:
        case Options::Task::SetPassword: {
            auto password = passwordFor(o);
            if (!password) {
                std::cerr << "account-service: " << password.error() << "\n";
                return 2;
            }
            // The two calls fail in opposite cases, adding when the name is taken and setting when
            // it is unknown. Both hand over the MD5 digest, not the password.
            bool done = o.task == Options::Task::AddAccount
                            ? storage.addAccount(Account{o.account, md5Hex(*password), o.status, o.phone})
                            : storage.setPassword(o.account, md5Hex(*password));
            if (!done) {
                // Pieces together one of two sentences: there is an account "x" already, or there
                // is no account "x".
                std::cerr << "account-service: there is " << (o.task == Options::Task::AddAccount ? "an" : "no")
                          << " account \"" << loggable(o.account) << "\""
                          << (o.task == Options::Task::AddAccount ? " already\n" : "\n");
                return 1;
            }
            say("account \"" + loggable(o.account) + "\" saved");
            return 0;
        }
        case Options::Task::SetStatus:
            if (!storage.setStatus(o.account, o.status)) {
                std::cerr << "account-service: there is no account \"" << loggable(o.account) << "\"\n";
                return 1;
            }
            say("account \"" + loggable(o.account) + "\" is now " + statusName(o.status));
            return 0;
        // Not reached, as help returned before the try block.
        case Options::Task::Help: return 0;
        }
    } catch (const std::exception& e) {
        // Failures thrown while serving also end here, such as a ready file that cannot be
        // written.
        std::cerr << "account-service: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
