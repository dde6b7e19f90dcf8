/*
 * Turns the command line into an Options value, or into a message about the first thing found
 * wrong. parseOptions walks the arguments once, left to right, with small lambdas that take an
 * option's value, claim the single task or read a status; they share one error string, which
 * becomes the Failure. Numbers go through number() and zone offsets through parseUtcOffset(), so
 * both are range-checked before they are stored.
 */
#include "options.h"

#include "account_service.h"

#include <charconv>

namespace accountservice {

// The bracketed defaults are typed into the text by hand, so a default changed in Options has to
// be changed here as well.
const char* usageText() {
    return "usage: account-service [options]            serve both regions until stopped\n"
           "       account-service --init                make the data folder, certificates and demo account\n"
           "       account-service --add-account NAME [--status S] [--phone P] [--password-stdin]\n"
           "       account-service --set-status NAME S    S: active, not-activated, expired, off, course-off\n"
           "       account-service --set-password NAME [--password-stdin]\n"
           "options:\n"
           "  --data-dir DIR          the service's data (beside the game's: $XDG_DATA_HOME/tablefootball/account-service)\n"
           "  --database URI          keep the data in PostgreSQL, postgresql://USER@HOST:PORT/DATABASE, shared\n"
           "                          by every copy started with it and the same key files (SQLite in DIR)\n"
           "  --address-wrong-passwords N  wrong passwords an hour from one address, across accounts (60)\n"
           "  --address-registrations N    registrations an hour from one address (60)\n"
           "  --host ADDRESS          where to listen (127.0.0.1)\n"
           "  --port-tw N             port of the Taiwan region (8443; 0 picks a free one)\n"
           "  --port-other N          port of the other region (8444; 0 picks a free one)\n"
           "  --application-key KEY   the \"ls\" key logins and token checks must carry (the game's build setting)\n"
           "  --utc-offset-tw +HH:MM  the Taiwan region's zone, which its logins' \"time\" is read in (+08:00)\n"
           "  --utc-offset-other Z    the other region's: +HH:MM, or any (a time read in any real zone; the default)\n"
           "  --ready-file FILE       once listening, write the two ports to FILE\n"
           "  --max-connections N     open connections held at most; beyond, the longest idle is closed (1000)\n"
           "  --password-stdin        read the password from the first line of standard input;\n"
           "                          without it the password is asked on the terminal, twice, not shown\n";
}

namespace {
// A decimal number from low to high, both included, or none. from_chars skips no spaces and takes
// no plus sign, and the check that it stopped at the very end rejects trailing text: "80x" reads
// as 80 but leaves the x. An empty text, or a number too large for int, fails through ec.
std::optional<int> number(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}
}  // namespace

// Adds up hours and minutes, then applies the sign to the sum: "-05:30" is 5 * 3600 + 30 * 60 =
// 19800, answered as -19800. Without a colon the minutes are 0, so "+8" is 28800. Only a bare "0"
// may go without a sign.
std::optional<Seconds> parseUtcOffset(const std::string& text) {
    if (text == "0") return 0;
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    std::string rest = text.substr(1);
    std::size_t colon = rest.find(':');
    auto hours = number(rest.substr(0, colon), 0, 14);
    auto minutes = colon == std::string::npos ? std::optional<int>(0) : number(rest.substr(colon + 1), 0, 59);
    // The colon and what follows it must be exactly three characters: "+8:30" passes (4 - 1 = 3),
    // "+8:5" does not.
    if (!hours || !minutes || (colon != std::string::npos && rest.size() - colon != 3)) return std::nullopt;
    Seconds seconds = *hours * 3600 + *minutes * 60;
    return text[0] == '-' ? -seconds : seconds;
}

platform::Result<Options> parseOptions(int argc, char** argv, const std::string& defaultKey) {
    std::string error;
    Options o;
    o.applicationKey = defaultKey;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, even one starting with --, and moves i
        // past it so the loop does not read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Serve doubles as "no task chosen yet", so a second task option fails, even the same one
        // given twice.
        auto task = [&](Options::Task t) {
            if (o.task != Options::Task::Serve) {
                error = a + " cannot be combined with another task";
                return false;
            }
            o.task = t;
            return true;
        };
        // On failure error is already set, by value() or here, so callers can return it directly.
        auto statusValue = [&] {
            std::string name;
            if (!value(name)) return false;
            auto s = statusFromName(name);
            if (!s) error = "unknown status '" + name + "'";
            else o.status = *s;
            return s.has_value();
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.task = Options::Task::Help;
        } else if (a == "--init") {
            if (!task(Options::Task::Init)) return platform::Failure(error);
        } else if (a == "--add-account" || a == "--set-password") {
            // The || stops at the first failure, so error holds that one's message and the name is
            // taken only once the task is claimed.
            if (!task(a == "--add-account" ? Options::Task::AddAccount : Options::Task::SetPassword) ||
                !value(o.account))
                return platform::Failure(error);
        } else if (a == "--set-status") {
            // The order of the calls is the order on the command line: the name, then the status.
            if (!task(Options::Task::SetStatus) || !value(o.account) || !statusValue()) return platform::Failure(error);
        } else if (a == "--status") {
            if (!statusValue()) return platform::Failure(error);
        } else if (a == "--password-stdin") {
            o.passwordFromStdin = true;
        } else if (a == "--phone") {
            if (!value(o.phone)) return platform::Failure(error);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return platform::Failure(error);
        } else if (a == "--database") {
            if (!value(o.database)) return platform::Failure(error);
        } else if (a == "--address-wrong-passwords" || a == "--address-registrations") {
            if (!value(v)) return platform::Failure(error);
            auto most = number(v, 1, 1'000'000);
            if (!most) {
                error = a + " takes a number from 1 to 1000000, not '" + v + "'";
                return platform::Failure(error);
            }
            (a == "--address-wrong-passwords" ? o.wrongPasswordsPerAddress : o.registrationsPerAddress) = *most;
        } else if (a == "--max-connections") {
            if (!value(v)) return platform::Failure(error);
            // The range begins at 1 because 0 in Options::maxConnections stands for the front's
            // own bound.
            auto most = number(v, 1, 1'000'000);
            if (!most) {
                error = "--max-connections takes a number from 1 to 1000000, not '" + v + "'";
                return platform::Failure(error);
            }
            o.maxConnections = *most;
        } else if (a == "--host") {
            if (!value(o.host)) return platform::Failure(error);
        } else if (a == "--ready-file") {
            if (!value(o.readyFile)) return platform::Failure(error);
        } else if (a == "--application-key") {
            if (!value(o.applicationKey)) return platform::Failure(error);
        } else if (a == "--port-tw" || a == "--port-other") {
            if (!value(v)) return platform::Failure(error);
            auto port = number(v, 0, 65535);
            if (!port) {
                error = a + " takes a port from 0 to 65535, not '" + v + "'";
                return platform::Failure(error);
            }
            (a == "--port-tw" ? o.portTW : o.portOther) = *port;
        } else if (a == "--utc-offset-tw" || a == "--utc-offset-other") {
            if (!value(v)) return platform::Failure(error);
            // With "any" the offset stays empty, and that empty value is what utcOffsetOther
            // stores for any real zone. For --utc-offset-tw an empty offset has already failed by
            // the time it is dereferenced.
            const bool any = a == "--utc-offset-other" && v == "any";
            auto offset = parseUtcOffset(v);
            if (!offset && !any) {
                error = a + " takes +HH:MM or -HH:MM" + (a == "--utc-offset-other" ? " or any" : "") + ", not '" + v + "'";
                return platform::Failure(error);
            }
            if (a == "--utc-offset-tw") o.utcOffsetTW = *offset;
            else o.utcOffsetOther = offset;
        } else {
            error = "unknown option " + a;
            return platform::Failure(error);
        }
    }
    // Checked after the loop, so it covers each option that names an account. The size counts
    // bytes, so a UTF-8 name with letters outside ASCII reaches the limit in fewer characters.
    if (o.account.size() > maxFieldBytes) {
        error = "an account name has at most " + std::to_string(maxFieldBytes) + " bytes";
        return platform::Failure(error);
    }
    return o;
}

}  // namespace accountservice
