/*
 * Checks what the content library promises its users: which names it holds, the size or length
 * behind each, and what happens when something is taken out of it. Expected names are listed here
 * by hand and compared with the library's own lists. Tests that merely look things up use the
 * shared library, whereas those that count what was made or take things away build their own, so
 * that other tests cannot disturb the counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/shared_library.h"

namespace {

struct Expected {
    std::string name;
    int width, height;
};

// Has to list each picture once, because the size test compares the number of entries with the
// library's own count. A picture added to the library needs an entry here too.
std::vector<Expected> expectedImages() {
    std::vector<Expected> all = {
        {"ball", 128, 128},        {"arrow/power", 256, 64}, {"arrow/aim", 512, 32}, {"ring/power", 128, 128},
        {"ring/select", 128, 128}, {"bar/timer", 256, 32},   {"bar/back", 256, 32},  {"banner/goal", 512, 256},
        {"lamp/idle", 64, 64},     {"lamp/goal", 64, 64},    {"lamp/miss", 64, 64},  {"badge/lock", 64, 64},
        {"badge/tick", 64, 64},    {"badge/star", 64, 64},   {"icon/coin", 64, 64},  {"button", 256, 96},
        {"panel", 512, 288},       {"net", 64, 64},          {"post", 32, 128},      {"trail", 64, 16},
        {"white", 1, 1},           {"card/locked", 256, 256}, {"card/unlocked", 256, 256},
        {"ball/map", 256, 128},    {"banner/goal/ch", 512, 256},
    };
    // Numbered names run from 0 up to one below the count, so raising a count in the content code
    // extends this list by itself.
    for (int i = 0; i < content::teamCount; ++i) {
        all.push_back({"flag/" + std::to_string(i), 128, 80});
        all.push_back({"unit/" + std::to_string(i), 128, 128});
    }
    for (int i = 0; i < content::pitchCount; ++i) all.push_back({"pitch/" + std::to_string(i), 1024, 576});
    for (int i = 0; i < content::resultCount; ++i) {
        all.push_back({"result/en/" + std::to_string(i), 512, 256});
        all.push_back({"result/ch/" + std::to_string(i), 512, 256});
    }
    return all;
}

std::vector<std::string> expectedClips() {
    std::vector<std::string> all = {"sound/whistle-start", "sound/whistle-end", "sound/hit",
                                    "sound/post",          "sound/goal",        "sound/cheer",
                                    "sound/coins",         "sound/tap",         "sound/no-money",
                                    "sound/tick",          "sound/knock",       "sound/clack"};
    for (int i = 0; i < content::chantCount; ++i) all.push_back("sound/chant/" + std::to_string(i));
    return all;
}

TEST(ContentLibrary, HoldsEveryNamedPictureAtItsSize) {
    content::Library& lib = sharedLibrary();
    auto expected = expectedImages();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const content::Image* image = lib.image(e.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, e.width);
        EXPECT_EQ(image->height, e.height);
        EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(e.width) * e.height * 4);
    }
    // Each expected name was found above, so an equal count means that the library names no
    // picture beyond the list.
    EXPECT_EQ(lib.imageNames().size(), expected.size());
}

// The length a headless run records a sound for is known before the clip is made, and is
// the made clip's own.
TEST(ContentLibrary, HoldsEveryNamedClipAtAPlayableLengthKnownBeforeItIsMade) {
    // Asked for lengths and nothing else, so its counter can show at the end that telling a length
    // makes no clip.
    content::Library fresh;
    content::Library& lib = sharedLibrary();
    auto expected = expectedClips();
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        const double told = fresh.clipSeconds(name);
        const content::Clip* clip = lib.clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100);
        double seconds = static_cast<double>(clip->samples.size()) / clip->sampleRate;
        // Compared exactly, not within a tolerance: the length told beforehand must come out as
        // the very same double as samples divided by rate.
        EXPECT_EQ(told, seconds);
        // At 44100 samples a second the bounds are 2205 and 352800 samples.
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 8.0);
    }
    EXPECT_EQ(fresh.clipsMade(), 0);
    EXPECT_EQ(lib.clipNames().size(), expected.size());
}

TEST(ContentLibrary, UnknownNamesFindNothing) {
    content::Library& lib = sharedLibrary();
    // Covers a number past the last flag, a clip's name asked as a picture, a picture's name asked
    // as a clip, and the empty name. A miss is answered with null, an empty optional, zero or
    // false, and none of these calls may throw.
    EXPECT_EQ(lib.image("flag/33"), nullptr);
    EXPECT_EQ(lib.image("sound/tap"), nullptr);
    EXPECT_FALSE(lib.takeImage("sound/tap"));
    EXPECT_EQ(lib.clip("ball"), nullptr);
    EXPECT_EQ(lib.clip(""), nullptr);
    EXPECT_EQ(lib.clipSeconds("ball"), 0);
    EXPECT_FALSE(lib.hasImage("flag/33"));
    EXPECT_FALSE(lib.hasClip("ball"));
}

// A clip given away (to the sound output) is no longer held, and is the same clip when it
// is made again; a clip taken that was never asked for is made for the taker.
TEST(ContentLibrary, AClipTakenIsMadeAgainWhenAskedFor) {
    // A library of its own, since clipsMade() counts from its construction and the takes below
    // would empty the shared one.
    content::Library lib;
    std::optional<content::Clip> fresh = lib.takeClip("sound/tick");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(lib.clipsMade(), 1);
    // The take above left nothing behind, so this lookup makes the clip a second time and the
    // count goes from 1 to 2.
    const content::Clip* held = lib.clip("sound/tick");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(lib.clipsMade(), 2);
    // Compared before the next take, which ends the library's hold on the clip that this pointer
    // refers to.
    EXPECT_TRUE(held->samples == fresh->samples);
    std::optional<content::Clip> taken = lib.takeClip("sound/tick");
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->samples == fresh->samples);
    EXPECT_EQ(lib.clipsMade(), 2) << "the held clip is handed over, not made again";
    EXPECT_FALSE(lib.takeClip("ball"));
}

// A picture given away (to become a texture) is no longer held, and is the same picture
// when it is made again.
TEST(ContentLibrary, APictureTakenIsMadeAgainWhenAskedFor) {
    content::Library lib;
    const content::Image* held = lib.image("lamp/goal");
    ASSERT_NE(held, nullptr);
    // A copy, because the picture behind the pointer is given away on the next line and must not
    // be read through it afterwards.
    const std::vector<std::uint8_t> first = held->rgba;
    std::optional<content::Image> taken = lib.takeImage("lamp/goal");
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->rgba == first);
    // Still one: the take handed over the picture that was already held.
    EXPECT_EQ(lib.imagesMade(), 1);
    const content::Image* again = lib.image("lamp/goal");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->rgba == first);
    EXPECT_EQ(lib.imagesMade(), 2);
}

TEST(ContentLibrary, IsTheSameOnEveryRun) {
    content::Library& first = sharedLibrary();
    // Makes everything over again from nothing, which is what shows that drawing and sound making
    // do not depend on chance or on earlier calls.
    content::Library second;
    // The lists are compared in order as well as in content. It stops the test on a mismatch, as
    // the loop looks the first library's names up in the second.
    ASSERT_EQ(first.imageNames(), second.imageNames());
    for (const std::string& name : first.imageNames()) {
        SCOPED_TRACE(name);
        const content::Image* image = first.image(name);
        const content::Image* again = second.image(name);
        ASSERT_TRUE(image && again);
        EXPECT_TRUE(image->rgba == again->rgba);
    }
    ASSERT_EQ(first.clipNames(), second.clipNames());
    for (const std::string& name : first.clipNames()) {
        SCOPED_TRACE(name);
        const content::Clip* clip = first.clip(name);
        const content::Clip* again = second.clip(name);
        ASSERT_TRUE(clip && again);
        EXPECT_TRUE(clip->samples == again->samples);
    }
}

}  // namespace
