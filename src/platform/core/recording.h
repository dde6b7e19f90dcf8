#pragma once
// A recorded session: what the engine needs to play a scene again exactly as it was played.
// The header holds the starting state (the game adds its own data under `game`); the frames
// hold each frame's wall time and the input applied in it, packed as they come so that a
// long match costs a few bytes a frame.
//
// File layout: "TFREPLAY", format number (u32), header JSON (u32 length + bytes), frames
// (u32 count, u32 length + bytes), then a 64-bit FNV-1a checksum of everything before it.
// Every number is little-endian whatever the processor, so any build reads any build's file.
// A file that is cut short, altered or of another format is refused with a message.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/result.h"

namespace platform {

struct RecordedFrame {
    double dt = 0;
    std::vector<InputEvent> events;
    std::optional<Vec2> screenSize;  // the screen changed size before this frame
};

// Packs frames one by one.
class FrameWriter {
public:
    void add(double dt, const std::vector<InputEvent>& events, std::optional<Vec2> screenSize);
    std::uint32_t count() const { return count_; }
    std::size_t size() const { return bytes_.size(); }  // packed so far
    // The packed frames, with any pending run of empty frames closed.
    std::string finish();

private:
    void closeRun();
    std::string bytes_;
    std::uint32_t count_ = 0;
    double lastDt_ = 0;
    bool haveDt_ = false;
    std::uint32_t run_ = 0;  // empty frames with the last dt, not yet written
};

// Unpacks frames one by one; a malformed pack ends with error() set.
class FrameReader {
public:
    FrameReader(std::string bytes, std::uint32_t count) : bytes_(std::move(bytes)), remaining_(count) {}
    // The next frame, or nullopt at the end or on damage (then error() is not empty).
    std::optional<RecordedFrame> next();
    // Reads every frame left without handing it out (runs of empty frames at a time), to the
    // end: fails with what is damaged unless the frames are exactly the count.
    Result<void> check();
    const std::string& error() const { return error_; }

private:
    bool fail(std::string why);
    std::string bytes_;
    std::size_t at_ = 0;
    std::uint32_t remaining_;
    double lastDt_ = 0;
    std::uint32_t run_ = 0;
    std::string error_;
};

// More frames than any session keeps (46 hours at 60 a second, pauses included): a file
// that claims more is refused, so a hand-made one cannot keep a replay running for days.
inline constexpr std::uint32_t kMostRecordedFrames = 10'000'000;
// The most a header holds (a table's start holds some 11 KiB: the store, the class-wide
// state), and the most a replay file holds; a recording beyond them is not kept.
inline constexpr std::size_t kMostHeaderBytes = 1024 * 1024;
inline constexpr std::size_t kMostReplayBytes = 64 * 1024 * 1024;

struct Recording {
    nlohmann::json header = nlohmann::json::object();
    std::string frames;  // FrameWriter::finish()
    std::uint32_t frameCount = 0;
};

std::string encodeRecording(const Recording& recording);

// The recording, or why the bytes are not one.
Result<Recording> decodeRecording(std::string_view bytes);

// Writes bytes to path through a temporary file in the same folder, synced and renamed over
// the target, so a crash leaves either the old file or the new one, never half of one.
Result<void> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace platform
