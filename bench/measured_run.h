#pragma once
// The peak resident memory and the CPU time of a program run on its own. The program is
// started through peak-rss (peak_rss.cpp says why), which reads its peak when it ends: a
// benchmark that measures memory runs its work in such a process, so that nothing the
// benchmark process did before counts in the figure.
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

struct MeasuredRun {
    double peakKiB = 0;
    double cpuSeconds = 0;   // user and system, of the program and whatever it waited for
    double wallSeconds = 0;  // from start to end
};

// Runs command[0] with the rest as its arguments, with `environment` ("NAME=value") added to
// this process's, its output thrown away. What it used; nullopt and the reason in `error`
// when it could not start or did not exit with 0.
std::optional<MeasuredRun> runMeasured(const std::vector<std::string>& command,
                                       const std::vector<std::string>& environment, std::string& error);

}  // namespace benchsupport
