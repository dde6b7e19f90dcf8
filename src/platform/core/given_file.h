#pragma once
// Reading a file the game was given on its command line (an authority file, a script, a
// replay): only a regular file, never a folder, FIFO or device, which could block the start
// or never end, and at most as many bytes as a file of its kind holds, so that no file can
// make the game grow without end.
#include <cstddef>
#include <string>

#include "platform/core/result.h"

namespace platform {

// The file's bytes, or why not: "No such file or directory", "not a regular file (…)",
// "larger than 512 KiB, more than an authority file holds". kind names the file in the
// messages ("an authority file").
Result<std::string> readGivenFile(const std::string& path, std::size_t limit, const std::string& kind);

// "512 KiB", "4 MiB": a size in the messages.
std::string sizeText(std::size_t bytes);

}  // namespace platform
