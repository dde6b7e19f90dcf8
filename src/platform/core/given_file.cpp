/*
 * Reads a whole regular file into memory, up to a limit, and gives a readable reason when it
 * cannot. The size from fstat() only sets the first buffer; the loop trusts the bytes it really
 * gets, as the file may grow or shrink meanwhile.
 */
#include "platform/core/given_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// Only whole multiples get the larger unit, so the text is exact: 65536 is "64 KiB", 1536 stays
// "1536 bytes".
std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kib = 1024, mib = kib * kib;
    if (bytes >= mib && bytes % mib == 0) return std::to_string(bytes / mib) + " MiB";
    if (bytes >= kib && bytes % kib == 0) return std::to_string(bytes / kib) + " KiB";
    return std::to_string(bytes) + " bytes";
}

Result<std::string> readGivenFile(const std::string& path, std::size_t limit, const std::string& kind) {
    // Opened without waiting, so that a FIFO with no writer cannot hold the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure(std::strerror(errno));
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure(std::string("not a regular file (") + (S_ISDIR(st.st_mode) ? "a folder" : "a FIFO, device or socket") +
                      " is never read as " + kind + ")");
    }
    const std::string tooLarge = "larger than " + sizeText(limit) + ", more than " + kind + " holds";
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return Failure(tooLarge);
    }
    // Read to one byte past the limit: a file that grows while it is read is refused too.
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    char extra[4096];
    for (;;) {
        // Once the buffer is full, reading goes on into extra: only a read of 0 bytes proves the
        // end.
        char* into = got < bytes.size() ? bytes.data() + got : extra;
        const std::size_t room = got < bytes.size() ? bytes.size() - got : sizeof extra;
        const ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Copied before close(), which may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return Failure(why);
        }
        if (n == 0) break;
        if (into == extra) bytes.append(extra, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
        // With a limit of 100, a file of exactly 100 bytes passes; one more byte makes got 101 and
        // refuses it.
        if (got > limit) {
            ::close(fd);
            return Failure(tooLarge);
        }
    }
    ::close(fd);
    // Cuts off the zero bytes left over when the file shrank after fstat().
    bytes.resize(got);
    return bytes;
}

}  // namespace platform
