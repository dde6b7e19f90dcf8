#pragma once
// The peak resident memory of a program run on its own. The program is started through
// peak-rss (peak_rss.cpp says why), which reads its peak when it ends: a benchmark that
// measures memory runs its work in such a process, so that nothing the benchmark process
// did before counts in the figure.
#include <optional>
#include <string>
#include <vector>

namespace benchsupport {

// Runs command[0] with the rest as its arguments, with `environment` ("NAME=value") added to
// this process's, its output thrown away. Its peak in KiB; nullopt and the reason in `error`
// when it could not start or did not exit with 0.
std::optional<double> peakKiBOf(const std::vector<std::string>& command, const std::vector<std::string>& environment,
                                std::string& error);

}  // namespace benchsupport
