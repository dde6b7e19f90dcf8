/*
 * Turns a picture in memory into a complete PNG file on disk. The sizes are checked first, then
 * the rows are compressed, wrapped into chunks behind the signature, and written out in one go.
 * The finished file is built in memory before the path is opened, so a failure to compress leaves
 * whatever was at the path untouched. Failures inside the encoder travel up as an empty optional,
 * and only the public function turns them into messages.
 */
#include "platform/draw/png_writer.h"

#include <zlib.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace platform::draw {

namespace {

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Highest byte first whatever the machine's own order: 258 goes out as 0, 0, 1, 2.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The checksum starts here, after the length, which it must not cover.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The rows, each behind its filter byte (0: none), deflated one row at a time so that the
// raw picture is never copied whole.
std::optional<std::vector<std::uint8_t>> deflateRows(int width, int height, std::span<const std::uint32_t> rgba) {
    z_stream z{};
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return std::nullopt;
    // One filter byte and four bytes a pixel: a row of 2 pixels takes 9 bytes.
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(rowBytes, 0);
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 64 * 1024> buffer;
    // One pass more than there are rows: the last feeds no input and only makes zlib finish the
    // stream.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        if (!last) {
            // Byte 0 is never overwritten, so it stays the zero filter of every row.
            std::memcpy(row.data() + 1, rgba.data() + static_cast<std::size_t>(y) * width, rowBytes - 1);
            z.next_in = row.data();
            z.avail_in = static_cast<uInt>(rowBytes);
        }
        int rc;
        // A full buffer may mean more output is waiting, so go round again. Once room is left
        // over, zlib has taken the whole row and it can be reused.
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&z);
                return std::nullopt;
            }
            out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
        } while (z.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    deflateEnd(&z);
    return out;
}

// The whole file, or nothing when compressing failed.
std::optional<std::vector<std::uint8_t>> encodePng(int width, int height, std::span<const std::uint32_t> rgba) {
    auto compressed = deflateRows(width, height, rgba);
    if (!compressed) return std::nullopt;
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits per channel, colour type 6 (RGBA), deflate, no filtering choice, no interlace
    header.insert(header.end(), {8, 6, 0, 0, 0});
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", *compressed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace

Result<void> writePng(const std::string& path, int width, int height, std::span<const std::uint32_t> rgba) {
    // Must come before the product below, where a negative size would turn into a huge unsigned
    // one.
    if (width <= 0 || height <= 0) return Failure("the picture is empty");
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return Failure("the picture has " + std::to_string(rgba.size()) + " pixels, not " + std::to_string(width) +
                       "x" + std::to_string(height));
    const auto bytes = encodePng(width, height, rgba);
    if (!bytes) return Failure("cannot compress the picture for " + path);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return Failure("cannot write " + path + ": " + std::strerror(errno));
    file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // Closing flushes what is still buffered, so a late write error shows in the check below.
    file.close();
    if (!file) {
        // Taken before the removal, which may change errno.
        std::string reason = std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return Failure("cannot write " + path + ": " + reason);
    }
    return {};
}

}  // namespace platform::draw
