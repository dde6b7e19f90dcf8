/*
 * Packs played frames into a compact byte string, wraps them with a header and checksum, and turns
 * such bytes back into a checked recording. FrameWriter emits two kinds of entry, full frames and
 * runs of empty frames that repeat the last dt, and FrameReader walks the same entries with the
 * same carried dt, so entries only make sense read in order from the start. encodeRecording frames
 * the result of FrameWriter::finish, and decodeRecording checks the checksum, then the sizes, then
 * reads every frame once before it parses the header. The atomic file write at the end works on
 * any bytes and is independent of the format.
 */
#include "platform/core/recording.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/given_file.h"

namespace platform {

namespace {

constexpr std::string_view kMagic = "TFREPLAY";
constexpr std::uint32_t kFormat = 2;  // 2: runs of empty frames are at most kLongestEmptyRun long
// This limit and the three below are applied by FrameReader::next, which turns a frame that
// exceeds one into an error.
constexpr std::size_t kMaxKeyLength = 64;
constexpr std::uint64_t kMaxEventsPerFrame = 4096;
constexpr double kMaxFrameSeconds = 10;
constexpr float kMaxScreenSide = 16384;
// A run of empty frames is cut at this length (4.5 minutes at 60 frames a second; its count
// fits two bytes), so that a file's frames can never claim more than their length holds.
constexpr std::uint32_t kLongestEmptyRun = 16383;
// A count of 16383 packs as the two bytes 0xFF 0x7F, which with the kind byte makes 3.
// decodeRecording divides by this to bound the frame count.
constexpr std::size_t kShortestLongRun = 3;  // bytes of a run of kLongestEmptyRun: kind and count

// These values are bytes in the file, so renumbering them changes the format and calls for a new
// kFormat.
enum Op : std::uint8_t { EmptyRun = 0, Frame = 1 };
// Bits that may be combined. DtInMicros is looked at only when NewDt is set, and without NewDt the
// frame keeps the previous dt.
enum FrameFlag : std::uint8_t { NewDt = 1, DtInMicros = 2, NewScreen = 4 };

// Seven bits a byte, lowest first, with the top bit set on every byte but the last: 300 becomes
// 0xAC 0x02. Values below 128 take one byte.
void putVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putFloat(std::string& out, float f) { putU32(out, std::bit_cast<std::uint32_t>(f)); }

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Reads little-endian numbers and varints from a byte string; any read past the end sets ok
// to false and returns 0.
struct Cursor {
    std::string_view bytes;
    std::size_t at = 0;
    bool ok = true;

    bool has(std::size_t n) {
        // Compares against what is left instead of adding n to at, so a huge length from the file
        // cannot overflow. The failure sticks: later reads return zeros, which lets callers read
        // several fields and test ok once.
        if (!ok || bytes.size() - at < n) ok = false;
        return ok;
    }
    std::uint8_t u8() { return has(1) ? static_cast<std::uint8_t>(bytes[at++]) : 0; }
    std::uint32_t u32() {
        if (!has(4)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at++])) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        // Two statements, because the low half must be read before the high half and operands of
        // one expression have no fixed order.
        std::uint64_t lo = u32();
        std::uint64_t hi = u32();
        return lo | (hi << 32);
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        // Ten bytes cover 64 bits. If the tenth still has its top bit set the number is refused,
        // which also bounds the loop.
        for (int shift = 0; shift < 64; shift += 7) {
            std::uint8_t b = u8();
            if (!ok) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        ok = false;
        return 0;
    }
    float f32() { return std::bit_cast<float>(u32()); }
    std::string_view take(std::size_t n) {
        if (!has(n)) return {};
        std::string_view s = bytes.substr(at, n);
        at += n;
        return s;
    }
};

}  // namespace

void FrameWriter::closeRun() {
    // A run of zero must not be written, since the reader treats it as damage.
    if (run_ == 0) return;
    bytes_.push_back(static_cast<char>(EmptyRun));
    putVarint(bytes_, run_);
    run_ = 0;
}

// Three frames of 0.016 s without input pack as 01 03 80 7D 00 (frame, both dt flags, 16000
// microseconds, no events), then 00 02 for the other two.
void FrameWriter::add(double dt, const std::vector<InputEvent>& events, std::optional<Vec2> screenSize) {
    ++count_;
    // The comparison is exact on purpose: a run replays lastDt_, so a merely close dt would change
    // the playback. The first frame has no earlier dt and is therefore written in full.
    const bool sameDt = haveDt_ && dt == lastDt_;
    if (sameDt && events.empty() && !screenSize) {
        if (++run_ == kLongestEmptyRun) closeRun();
        return;
    }
    // The pending run comes before this frame in time, so it has to be written before the frame's
    // first byte.
    closeRun();
    std::uint8_t flags = 0;
    const double micros = std::round(dt * 1e6);
    // Microseconds are used only if dividing gives back the very same double, by the same division
    // the reader does. 0.016 passes as 16000; 1.0/60 rounds to 16667, which gives 0.016667, so its
    // eight raw bytes are stored instead.
    const bool exactMicros = micros >= 0 && micros < 1e12 && micros / 1e6 == dt;
    if (!sameDt) flags |= NewDt | (exactMicros ? DtInMicros : 0);
    if (screenSize) flags |= NewScreen;
    bytes_.push_back(static_cast<char>(Frame));
    bytes_.push_back(static_cast<char>(flags));
    if (flags & NewDt) {
        if (flags & DtInMicros) {
            putVarint(bytes_, static_cast<std::uint64_t>(micros));
        } else {
            putU64(bytes_, std::bit_cast<std::uint64_t>(dt));
        }
    }
    if (screenSize) {
        putFloat(bytes_, screenSize->x);
        putFloat(bytes_, screenSize->y);
    }
    putVarint(bytes_, events.size());
    for (const InputEvent& e : events) {
        // The kind, and the touch phase below, go out as their enum values, so renumbering either
        // enum breaks existing files.
        bytes_.push_back(static_cast<char>(e.kind));
        switch (e.kind) {
            case InputEvent::Key:
                putVarint(bytes_, e.key.size());
                bytes_ += e.key;
                bytes_.push_back(e.down ? 1 : 0);
                break;
            case InputEvent::Pointer:
            case InputEvent::Move:
                putFloat(bytes_, e.position.x);
                putFloat(bytes_, e.position.y);
                if (e.kind == InputEvent::Pointer) bytes_.push_back(e.down ? 1 : 0);
                break;
            case InputEvent::Focus: bytes_.push_back(e.down ? 1 : 0); break;
            case InputEvent::TouchEvent:
                // Going through 32 bits keeps a negative id at five bytes: -1 is written as
                // 4294967295, and the reader's casts turn it back into -1.
                putVarint(bytes_, static_cast<std::uint32_t>(e.touchId));
                putFloat(bytes_, e.position.x);
                putFloat(bytes_, e.position.y);
                bytes_.push_back(static_cast<char>(e.phase));
                break;
        }
    }
    lastDt_ = dt;
    haveDt_ = true;
}

std::string FrameWriter::finish() {
    closeRun();
    return bytes_;
}

bool FrameReader::fail(std::string why) {
    error_ = "frame " + std::to_string(at_) + ": " + std::move(why);
    // With nothing remaining, further calls to next return nullopt, and the first error stays
    // because next reports trailing data only while error_ is empty.
    remaining_ = 0;
    return false;
}

Result<void> FrameReader::check() {
    while (remaining_ > 0) {
        if (run_ > 0) {
            // Cannot go below zero, as next refuses a run longer than the frames remaining.
            // Skipping the run whole keeps the work proportional to the bytes, not to the frames
            // claimed.
            remaining_ -= run_;
            run_ = 0;
        } else if (!next()) {
            break;
        }
    }
    if (error_.empty()) next();  // at the end: nothing may follow the last frame
    if (!error_.empty()) return Failure(error_);
    return {};
}

std::optional<RecordedFrame> FrameReader::next() {
    if (remaining_ == 0) {
        if (error_.empty() && (run_ != 0 || at_ != bytes_.size())) fail("more frames than the recording counts");
        return std::nullopt;
    }
    if (run_ > 0) {
        --run_;
        --remaining_;
        return RecordedFrame{lastDt_, {}, std::nullopt};
    }
    // Works on a local cursor; at_ moves on only once a whole entry has been accepted.
    Cursor c{bytes_, at_};
    const std::uint8_t op = c.u8();
    if (!c.ok) {
        fail("the frames end early");
        return std::nullopt;
    }
    if (op == EmptyRun) {
        const std::uint64_t n = c.varint();
        if (!c.ok || n == 0 || n > remaining_ || n > kLongestEmptyRun) {
            fail("a run of empty frames is damaged");
            return std::nullopt;
        }
        at_ = c.at;
        run_ = static_cast<std::uint32_t>(n);
        // Recurses once at most: run_ is now above zero, so the call hands out the first empty
        // frame of the run.
        return next();
    }
    if (op != Frame) {
        fail("unknown frame kind " + std::to_string(op));
        return std::nullopt;
    }
    RecordedFrame frame;
    const std::uint8_t flags = c.u8();
    if (flags & NewDt) {
        lastDt_ = (flags & DtInMicros) ? static_cast<double>(c.varint()) / 1e6 : std::bit_cast<double>(c.u64());
    }
    // Also checked when dt is carried over. A dt cut off by the end of the bytes reads as 0 and
    // passes here, then fails the c.ok test after the event count.
    if (!std::isfinite(lastDt_) || lastDt_ < 0 || lastDt_ > kMaxFrameSeconds) {
        fail("a frame time out of range");
        return std::nullopt;
    }
    frame.dt = lastDt_;
    if (flags & NewScreen) {
        // Braces evaluate left to right, so x is read before y; a call with parentheses would not
        // promise that.
        Vec2 size{c.f32(), c.f32()};
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(size.x >= 1 && size.x <= kMaxScreenSide && size.y >= 1 && size.y <= kMaxScreenSide)) {
            fail("a screen size out of range");
            return std::nullopt;
        }
        frame.screenSize = size;
    }
    const std::uint64_t count = c.varint();
    if (!c.ok || count > kMaxEventsPerFrame) {
        fail("an event count out of range");
        return std::nullopt;
    }
    auto position = [&](Vec2& p) {
        p = {c.f32(), c.f32()};
        return std::isfinite(p.x) && std::isfinite(p.y);
    };
    for (std::uint64_t i = 0; i < count && c.ok; ++i) {
        InputEvent e;
        const std::uint8_t kind = c.u8();
        bool valid = true;
        switch (kind) {
            case InputEvent::Key: {
                const std::uint64_t n = c.varint();
                if (n > kMaxKeyLength) valid = false;
                // An overlong key takes no bytes, so its claimed length is never allocated before
                // the event is refused.
                e.key = std::string(c.take(valid ? n : 0));
                e.down = c.u8() != 0;
                break;
            }
            case InputEvent::Pointer:
            case InputEvent::Move:
                valid = position(e.position);
                if (kind == InputEvent::Pointer) e.down = c.u8() != 0;
                break;
            case InputEvent::Focus: e.down = c.u8() != 0; break;
            case InputEvent::TouchEvent: {
                e.touchId = static_cast<int>(static_cast<std::uint32_t>(c.varint()));
                valid = position(e.position);
                const std::uint8_t phase = c.u8();
                valid = valid && phase <= static_cast<std::uint8_t>(TouchPhase::Ended);
                e.phase = static_cast<TouchPhase>(phase);
                break;
            }
            default: valid = false;
        }
        if (!valid) {
            fail("event " + std::to_string(i) + " is damaged");
            return std::nullopt;
        }
        e.kind = static_cast<InputEvent::Kind>(kind);
        frame.events.push_back(std::move(e));
    }
    // An event cut short is filled with zeros that can look valid, so the end of the bytes is
    // tested again before the frame is handed out.
    if (!c.ok) {
        fail("the frames end early");
        return std::nullopt;
    }
    at_ = c.at;
    --remaining_;
    return frame;
}

std::string encodeRecording(const Recording& recording) {
    std::string out(kMagic);
    putU32(out, kFormat);
    const std::string header = recording.header.dump();
    putU32(out, static_cast<std::uint32_t>(header.size()));
    out += header;
    putU32(out, recording.frameCount);
    putU32(out, static_cast<std::uint32_t>(recording.frames.size()));
    out += recording.frames;
    // The checksum is computed before putU64 appends it, so it covers all bytes but itself.
    putU64(out, fnv1a(out));
    return out;
}

Result<Recording> decodeRecording(std::string_view bytes) {
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        return Failure("not a replay file");
    // Magic, format and checksum make 20 bytes; below that, the subtraction of 8 would leave no
    // room for the format number.
    if (bytes.size() < kMagic.size() + 4 + 8) return Failure("the file is cut short");
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Cursor tail{bytes, bytes.size() - 8};
    if (tail.u64() != fnv1a(body)) return Failure("the file is damaged (its checksum does not match)");

    // Limited to the body, so that no length in the file can reach into the checksum.
    Cursor c{body, kMagic.size()};
    const std::uint32_t format = c.u32();
    if (format != kFormat)
        return Failure("replay format " + std::to_string(format) + " is not this game's (" + std::to_string(kFormat) + ")");
    const std::uint32_t headerBytes = c.u32();
    if (headerBytes > kMostHeaderBytes) return Failure("the file's header is larger than a replay's (" + sizeText(kMostHeaderBytes) + ")");
    const std::string_view header = c.take(headerBytes);
    Recording r;
    r.frameCount = c.u32();
    r.frames = std::string(c.take(c.u32()));
    if (!c.ok || c.at != body.size()) return Failure("the file's parts do not add up");
    if (r.frameCount > kMostRecordedFrames) return Failure("the file claims more frames than a session keeps");
    // Checked before anything is played: the count against what the frames' bytes can hold,
    // then every frame read through once, runs of empty ones at a time.
    if (r.frameCount > (r.frames.size() / kShortestLongRun + 1) * std::uint64_t{kLongestEmptyRun})
        return Failure("the file claims more frames than its " + std::to_string(r.frames.size()) + " bytes of frames hold");
    // The check uses up a temporary reader with its own copy, leaving r.frames whole for playback.
    if (auto checked = FrameReader(r.frames, r.frameCount).check(); !checked)
        return Failure("the file is damaged: " + checked.error());
    // With exceptions turned off, bad JSON comes back as a discarded value.
    r.header = nlohmann::json::parse(header, nullptr, false);
    if (r.header.is_discarded() || !r.header.is_object()) return Failure("the file's header is not readable");
    return r;
}

Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // The same folder means the same file system, which rename needs to replace the target in one
    // step.
    const std::filesystem::path temp = path.parent_path() / ("." + path.filename().string() + ".part");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot write " + temp.string() + ": " + std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so it is simply tried
            // again. Short writes are handled by advancing done.
            if (errno == EINTR) continue;
            // Kept before close and remove, which may overwrite errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            std::remove(temp.c_str());
            return Failure("cannot write " + temp.string() + ": " + why);
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool synced = ::fsync(fd) == 0;
    const std::string why = synced ? "" : std::strerror(errno);
    ::close(fd);
    if (!synced) {
        std::remove(temp.c_str());
        return Failure("cannot sync " + temp.string() + ": " + why);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string failed = std::strerror(errno);
        std::remove(temp.c_str());
        return Failure("cannot rename " + temp.string() + ": " + failed);
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened does not make the
    // write fail.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace platform
