// Screenshots as PNG files: what is written reads back as the same pixels, and a file that
// cannot be written says why.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/framebuffer.h"
#include "support/temp_dir.h"

namespace {

using platform::draw::Framebuffer;
using platform::draw::pack;

// PNG stores its numbers with the highest byte first: 00 00 05 00 is 1280. The bytes are widened
// to unsigned before shifting so that a high first byte cannot overflow an int.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Reads what the game writes (8-bit RGBA, unfiltered rows), checking every chunk's CRC;
// anything else is a failure of the writer.
std::optional<Framebuffer> readPng(const std::string& path, std::string& why) {
    // A file that cannot be opened leaves the vector empty and is reported below as having no
    // signature.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first so that the comparison does not run past the end of a short file.
    if (file.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin())) {
        why = "no PNG signature";
        return std::nullopt;
    }
    Framebuffer picture;
    int width = 0, height = 0;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so it takes 12 bytes
    // besides its data.
    for (std::size_t at = 8; at + 12 <= file.size() && !ended; ) {
        const std::uint32_t length = bigEndian(&file[at]);
        // A chunk said to be longer than the rest of the file ends the loop, and the file is then
        // reported as having no IEND.
        if (at + 12 + length > file.size()) break;
        const std::string type(file.begin() + at + 4, file.begin() + at + 8);
        const std::uint8_t* data = &file[at + 8];
        // The CRC covers the type and the data but not the length, hence length + 4 bytes starting
        // at the type; its stored value follows the data.
        if (crc32(0L, &file[at + 4], length + 4) != bigEndian(data + length)) {
            why = "bad CRC in " + type;
            return std::nullopt;
        }
        if (type == "IHDR") {
            width = static_cast<int>(bigEndian(data));
            height = static_cast<int>(bigEndian(data + 4));
            if (length != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) {
                why = "not 8-bit RGBA without interlace";
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            // The pixel data may be split over several IDAT chunks, which together form one zlib
            // stream, so they are joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended) {
        why = "no IEND";
        return std::nullopt;
    }
    // Each row begins with one filter byte: a picture 1280 wide has rows of 5121 bytes.
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> raw(rowBytes * static_cast<std::size_t>(height));
    // Goes in as the room available and comes out as the bytes written, so both too much and too
    // little pixel data are caught.
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK || rawSize != raw.size()) {
        why = "the pixels do not inflate to " + std::to_string(raw.size()) + " bytes";
        return std::nullopt;
    }
    picture.resize(width, height);
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* row = &raw[static_cast<std::size_t>(y) * rowBytes];
        // Filter 0 means the bytes are stored as they are; another filter would have to be undone
        // before the values could be compared.
        if (row[0] != 0) {
            why = "row " + std::to_string(y) + " is filtered";
            return std::nullopt;
        }
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint8_t* p = row + 1 + 4 * x;
            picture.at(x, y) = pack(p[0], p[1], p[2], p[3]);
        }
    }
    return picture;
}

TEST(Png, APictureReadsBackAsTheSamePixels) {
    testsupport::TempDir dir;
    // sizes around zlib's own buffers, and one of a single pixel
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {1280, 720}}) {
        Framebuffer picture;
        picture.resize(w, h);
        // The channels follow different patterns so that swapped channels or rows show up. Pixel
        // (2, 1) gets blue 27 and, as 2 + 1 divides by three, alpha 128, so partly transparent
        // pixels are tested too.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                picture.at(x, y) = pack(x & 0xFF, y & 0xFF, (x * 7 + y * 13) & 0xFF, (x + y) % 3 ? 255 : 128);
        // The test does not make the shots folder itself, so saving has to create it.
        const std::string path = (dir.path() / "shots" / (std::to_string(w) + "x" + std::to_string(h) + ".png")).string();
        const auto saved = platform::draw::savePng(picture, path);
        ASSERT_TRUE(saved) << w << "x" << h << ": " << saved.error();
        std::string why;
        auto back = readPng(path, why);
        ASSERT_TRUE(back) << w << "x" << h << ": " << why;
        EXPECT_EQ(back->width(), w);
        EXPECT_EQ(back->height(), h);
        EXPECT_TRUE(*back == picture) << w << "x" << h;
    }
}

TEST(Png, APictureThatCannotBeWrittenSaysWhy) {
    testsupport::TempDir dir;
    Framebuffer picture;
    picture.resize(4, 4);
    // A plain file where the path below needs a folder. The temporary stream closes at the end of
    // the statement, so the file is there before the first case runs.
    std::ofstream(dir.path() / "file") << "in the way";
    const std::string underAFile = (dir.path() / "file" / "shot.png").string();
    struct Case {
        Framebuffer picture;
        std::string path, error;
    } cases[] = {
        {picture, underAFile, "cannot write " + underAFile + ": Not a directory"},
        {picture, dir.path().string(), "cannot write " + dir.path().string() + ": Is a directory"},
        {Framebuffer{}, (dir.path() / "empty.png").string(), "the picture is empty"},
    };
    for (const Case& c : cases) {
        const auto saved = platform::draw::savePng(c.picture, c.path);
        ASSERT_FALSE(saved) << c.path;
        EXPECT_EQ(saved.error(), c.error);
    }
    // An empty picture has to be refused before a file is created, not leave an empty one behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty.png"));
}

}  // namespace
