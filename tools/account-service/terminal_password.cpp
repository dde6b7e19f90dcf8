#include "terminal_password.h"

#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace accountservice {

namespace {

// Echo off while it lives, back as it was however the reading ends.
class NoEcho {
public:
    NoEcho() {
        if (tcgetattr(STDIN_FILENO, &before_) != 0) return;
        termios quiet = before_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        on_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho() {
        if (on_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &before_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    termios before_{};
    bool on_ = false;
};

std::string typed(const std::string& prompt) {
    std::cerr << prompt << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) return {};
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

platform::Result<std::string> passwordFromTerminal(const std::string& account) {
    if (isatty(STDIN_FILENO) != 1)
        return platform::Failure("no terminal to ask the password on: give it on standard input with --password-stdin");
    NoEcho quiet;
    std::string first = typed("password for " + account + ": ");
    if (first.empty()) return platform::Failure("no password typed");
    if (typed("the same again: ") != first) return platform::Failure("the two passwords differ");
    return first;
}

}  // namespace accountservice
