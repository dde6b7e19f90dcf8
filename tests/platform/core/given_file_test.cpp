// Files named on the command line are read whole only when they are regular files of at most
// their kind's size; anything else is refused at once with the reason.
#include "platform/core/given_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace {

TEST(GivenFile, OnlyRegularFilesWithinTheLimitAreRead) {
    testsupport::TempDir dir;
    auto make = [&](const std::string& name, std::size_t bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << std::string(bytes, 'x');
        return (dir.path() / name).string();
    };
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* error;  // a part of the message; "" when the file is read
    };
    const Case cases[] = {
        {make("empty", 0), ""},
        {make("full", 1000), ""},
        {make("over", 1001), "larger than 1000 bytes, more than a test file holds"},
        {dir.path().string(), "not a regular file (a folder is never read as a test file)"},
        {fifo, "not a regular file (a FIFO, device or socket is never read as a test file)"},
        {"/dev/zero", "not a regular file (a FIFO, device or socket"},
        {(dir.path() / "missing").string(), "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const platform::Result<std::string> read = platform::readGivenFile(c.path, 1000, "a test file");
        EXPECT_EQ(read.has_value(), *c.error == '\0');
        if (read) {
            std::ifstream in(c.path, std::ios::binary);
            EXPECT_EQ(*read, std::string(std::istreambuf_iterator<char>(in), {}));
        } else {
            EXPECT_NE(read.error().find(c.error), std::string::npos) << read.error();
        }
    }
    EXPECT_EQ(platform::sizeText(512 * 1024), "512 KiB");
    EXPECT_EQ(platform::sizeText(4 * 1024 * 1024), "4 MiB");
}

}  // namespace
