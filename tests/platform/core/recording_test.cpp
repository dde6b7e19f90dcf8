#include "platform/core/recording.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

using platform::InputEvent;
using platform::TouchPhase;

InputEvent key(std::string name, bool down) { return {InputEvent::Key, std::move(name), down, {}, 0, TouchPhase::Began}; }
InputEvent pointer(float x, float y, bool down) { return {InputEvent::Pointer, {}, down, {x, y}, 0, TouchPhase::Began}; }
InputEvent move(float x, float y) { return {InputEvent::Move, {}, false, {x, y}, 0, TouchPhase::Began}; }
InputEvent touch(int id, float x, float y, TouchPhase phase) { return {InputEvent::TouchEvent, {}, false, {x, y}, id, phase}; }

bool same(const InputEvent& a, const InputEvent& b) {
    return a.kind == b.kind && a.key == b.key && a.down == b.down && a.position.x == b.position.x &&
           a.position.y == b.position.y && a.touchId == b.touchId && a.phase == b.phase;
}

// A short session: the frames as given, packed and wrapped in a file's bytes.
struct Sample {
    std::vector<platform::RecordedFrame> frames;
    std::string bytes;
};

Sample sample() {
    Sample s;
    const double window = 0.016843;  // a window's frame, whole microseconds
    s.frames = {
        {1.0 / 60, {}, platform::Vec2{1920, 1080}},
        {1.0 / 60, {}, std::nullopt},
        {1.0 / 60, {}, std::nullopt},
        {1.0 / 60, {pointer(961.5f, 540.25f, true)}, std::nullopt},
        {window, {move(900, 500), key("P", true)}, std::nullopt},
        {window, {{InputEvent::Focus, {}, false, {}, 0, TouchPhase::Began}}, std::nullopt},
        {0.0171234567891, {key("P", false), touch(3, 10, 20, TouchPhase::Moved), pointer(900, 500, false)},
         platform::Vec2{1280, 720}},
        {0.0171234567891, {}, std::nullopt},
    };
    platform::FrameWriter writer;
    for (const auto& f : s.frames) writer.add(f.dt, f.events, f.screenSize);
    platform::Recording r;
    r.header = {{"version", "test"}, {"scene", "Game"}};
    r.frameCount = writer.count();
    r.frames = writer.finish();
    s.bytes = platform::encodeRecording(r);
    return s;
}

TEST(RecordingTest, FramesComeBackExactlyAsRecorded) {
    Sample s = sample();
    auto decoded = platform::decodeRecording(s.bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->header["scene"], "Game");
    platform::FrameReader reader(decoded->frames, decoded->frameCount);
    for (const auto& want : s.frames) {
        auto got = reader.next();
        ASSERT_TRUE(got) << reader.error();
        EXPECT_EQ(got->dt, want.dt);  // bit for bit: the replay's clock must not drift
        ASSERT_EQ(got->events.size(), want.events.size());
        for (std::size_t i = 0; i < want.events.size(); ++i) EXPECT_TRUE(same(got->events[i], want.events[i]));
        ASSERT_EQ(got->screenSize.has_value(), want.screenSize.has_value());
        if (want.screenSize) {
            EXPECT_EQ(got->screenSize->x, want.screenSize->x);
        }
    }
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.error(), "");
}

// The bytes of a file are the same whichever processor wrote it: every number little-endian.
TEST(RecordingTest, AFileSpellsItsNumbersLittleEndianOnEveryProcessor) {
    platform::Recording r;
    r.header = {{"a", 1}};
    r.frameCount = 0x01020304;
    r.frames = "xy";
    const std::string bytes = platform::encodeRecording(r);
    ASSERT_GE(bytes.size(), 12u);
    const std::string format = bytes.substr(8, 4);  // a small number, whichever the format is
    EXPECT_NE(format[0], '\0');
    EXPECT_EQ(format.substr(1), std::string(3, '\0'));
    const std::string want = std::string("TFREPLAY") + format +
                             std::string("\x07\x00\x00\x00", 4) + R"({"a":1})" + "\x04\x03\x02\x01" +
                             std::string("\x02\x00\x00\x00", 4) + "xy";
    ASSERT_EQ(bytes.substr(0, want.size()), want);
    ASSERT_EQ(bytes.size(), want.size() + 8);
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : want) h = (h ^ c) * 1099511628211ull;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[want.size() + i]), (h >> (8 * i)) & 0xff) << "checksum byte " << i;
}

TEST(RecordingTest, EmptyFramesAtTheSameFrameTimeCostAlmostNothing) {
    platform::FrameWriter writer;
    for (int i = 0; i < 28800; ++i) writer.add(1.0 / 60, {}, std::nullopt);  // 480 s of waiting
    EXPECT_LT(writer.finish().size(), 20u);  // one frame and two runs of empty ones
}

TEST(RecordingTest, EveryAlteredOrShortenedFileIsRefused) {
    const std::string good = sample().bytes;
    for (std::size_t i = 0; i < good.size(); ++i) {
        std::string bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x20);
        EXPECT_FALSE(platform::decodeRecording(bad)) << "byte " << i;
    }
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(platform::decodeRecording(good.substr(0, n))) << "cut at " << n;
    EXPECT_EQ(platform::decodeRecording("PNG, not a replay").error(), "not a replay file");

    platform::Recording endless;
    endless.frameCount = platform::kMostRecordedFrames + 1;
    EXPECT_EQ(platform::decodeRecording(platform::encodeRecording(endless)).error(),
              "the file claims more frames than a session keeps");
}

platform::Recording emptyFrames(std::uint32_t frames, std::uint32_t claimed) {
    platform::FrameWriter writer;
    for (std::uint32_t i = 0; i < frames; ++i) writer.add(1.0 / 60, {}, std::nullopt);
    platform::Recording r;
    r.frameCount = claimed;
    r.frames = writer.finish();
    return r;
}

// What a file claims is checked against what it holds before anything of it is played or
// parsed: a header larger than a replay's, more frames than the frames' bytes can hold, and
// frames that do not come to the count are refused at once. Long runs of empty frames, cut
// into pieces, still read back frame for frame.
TEST(RecordingTest, ClaimsBeyondWhatTheFileHoldsAreRefusedAtOnce) {
    platform::Recording bigHeader = emptyFrames(1, 1);
    bigHeader.header = {{"pad", std::string(platform::kMostHeaderBytes, 'x')}};
    struct Case {
        const char* what;
        platform::Recording recording;
        const char* error;
    };
    const Case cases[] = {
        {"a header beyond its size", bigHeader, "the file's header is larger than a replay's (1 MiB)"},
        {"ten million frames in a few bytes", emptyFrames(2, 10'000'000), "the file claims more frames than its"},
        {"one frame more than the frames", emptyFrames(100, 101), "the file is damaged: "},
        {"one frame fewer than the frames", emptyFrames(40'000, 39'999), "the file is damaged: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = platform::decodeRecording(platform::encodeRecording(c.recording));
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error().rfind(c.error, 0), 0u) << decoded.error();
    }
    const auto decoded = platform::decodeRecording(platform::encodeRecording(emptyFrames(40'000, 40'000)));
    ASSERT_TRUE(decoded) << decoded.error();
    platform::FrameReader reader(decoded->frames, decoded->frameCount);
    int read = 0;
    while (reader.next()) ++read;
    EXPECT_EQ(read, 40'000);
    EXPECT_EQ(reader.error(), "");
}

// Frames that pass the checksum but were never written by the game (a hand-made file) are
// read as far as they make sense and then stop with a message; nothing crashes.
TEST(RecordingTest, RandomFramesEndInAMessageNotACrash) {
    std::mt19937 rng(7);
    const std::string good = sample().bytes;
    auto decoded = platform::decodeRecording(good);
    ASSERT_TRUE(decoded);
    const std::string frames = decoded->frames;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = frames;
        if (round % 2) {
            bytes.resize(rng() % 64);
            for (char& c : bytes) c = static_cast<char>(rng());
        } else {
            for (int k = 0; k < 3; ++k) bytes[rng() % bytes.size()] = static_cast<char>(rng());
        }
        platform::FrameReader reader(bytes, static_cast<std::uint32_t>(rng() % 20));
        int read = 0;
        while (reader.next()) ++read;
        EXPECT_LE(read, 20);
    }
}

// A replay is written whole or not at all: a process killed at any moment while it writes
// leaves every finished file readable.
TEST(RecordingTest, AKillDuringAWriteLeavesTheFinishedFilesReadable) {
    testsupport::TempDir dir;
    const std::string bytes = sample().bytes;
    std::mt19937 rng(3);
    for (int round = 0; round < 10; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) static_cast<void>(platform::writeFileAtomically(dir.path() / ("f" + std::to_string(i % 4)), bytes));
        }
        usleep(1000 + rng() % 20000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename().string().front() == '.') continue;  // an unfinished write
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string got((std::istreambuf_iterator<char>(in)), {});
            EXPECT_TRUE(platform::decodeRecording(got)) << entry.path();
        }
    }
}

}  // namespace
