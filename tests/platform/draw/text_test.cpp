#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/drawing.h"

namespace {

using namespace platform::draw;

// The game's Chinese labels (player one, player two, computer) and a few more characters of
// its pages, in Traditional Chinese.
const char* const kChinese[] = {"\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xB8\x80", "\xE7\x8E\xA9\xE5\xAE\xB6\xE4\xBA\x8C",
                                "\xE9\x9B\xBB\xE8\x85\xA6", "\xE5\x8F\xB0\xE7\x81\xA3\xE9\x80\xA3\xE7\xB7\x9A"};
// A code point no font draws (the last of the private-use planes).
const char* const kNoGlyph = "\xF4\x8F\xBF\xBD";

TEST(Text, TheGameFindsAFontThatWritesTraditionalChinese) {
    FontChoice fonts = findFonts();
    ASSERT_TRUE(fonts.regular) << fonts.problem;
    EXPECT_TRUE(fonts.coversLanguage) << fonts.problem << " (scripts/deps installs fonts-noto-cjk)";
    EXPECT_TRUE(fonts.problem.empty());
    ASSERT_TRUE(fonts.bold);
}

TEST(Text, ChineseAndEnglishTextsAreDrawnAtTheirSizeAndNeverAsBoxes) {
    TextRenderer& text = drawtest::fonts();
    ASSERT_TRUE(text.available());
    for (const char* s : kChinese) {
        const Texture* t = text.render(s, FontStyle::Regular, 40);
        ASSERT_TRUE(t) << s;
        EXPECT_GE(t->height(), 40);
        // square characters: about one em each
        int characters = static_cast<int>(std::string(s).size() / 3);
        EXPECT_NEAR(t->width(), characters * 40, 6) << s;
    }
    const Texture* english = text.render("Player_1", FontStyle::Bold, 40);
    ASSERT_TRUE(english);
    EXPECT_GT(english->width(), 100);

    // a character without a glyph is left out, not drawn as a box
    EXPECT_EQ(text.render(kNoGlyph, FontStyle::Regular, 40), nullptr);
    const Texture* with = text.render(std::string("AB") + kNoGlyph, FontStyle::Regular, 40);
    const Texture* without = text.render("AB", FontStyle::Regular, 40);
    ASSERT_TRUE(with && without);
    EXPECT_EQ(with->width(), without->width());
}

TEST(Text, FontsOpenedOnTheirOwnThreadDrawTheSameTexts) {
    TextRenderer soon;
    soon.openSoon();
    EXPECT_FALSE(soon.fontsOpened());  // taken only when the first text needs them
    ASSERT_TRUE(soon.available());
    EXPECT_TRUE(soon.fontsOpened());
    TextRenderer& now = drawtest::fonts();
    for (const char* s : {kChinese[3], "Player_1"}) {
        const Texture* a = soon.render(s, FontStyle::Bold, 36);
        const Texture* b = now.render(s, FontStyle::Bold, 36);
        ASSERT_TRUE(a && b) << s;
        ASSERT_EQ(a->width(), b->width()) << s;
        ASSERT_EQ(a->height(), b->height()) << s;
        EXPECT_EQ(a->level(0).coverage, b->level(0).coverage) << s;
    }
}

TEST(Text, LongTextsWrapInsideTheirWidth) {
    TextRenderer& text = drawtest::fonts();
    const Texture* one = text.render("Continue the tournament", FontStyle::Regular, 30);
    const Texture* wrapped = text.render("Continue the tournament", FontStyle::Regular, 30, 200);
    ASSERT_TRUE(one && wrapped);
    EXPECT_LE(wrapped->width(), 200);
    EXPECT_GE(wrapped->height(), 2 * one->height() - 2);
}

TEST(Text, WithoutAChineseFontTheProblemIsToldAndEnglishStillShows) {
    platform::LogCapture log;
    // a family that does not exist and a language no font is made for
    FontChoice fonts = findFonts({"No Such Family Anywhere", "ii"});
    EXPECT_FALSE(fonts.coversLanguage);
    ASSERT_FALSE(fonts.problem.empty());
    EXPECT_NE(fonts.problem.find("No Such Family Anywhere"), std::string::npos) << fonts.problem;
    TextRenderer text(fonts);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "fonts: " + fonts.problem);
    ASSERT_TRUE(fonts.regular);
    EXPECT_TRUE(text.render("Player_1", FontStyle::Regular, 30));
}

TEST(Text, TextsNoLongerDrawnAreForgotten) {
    TextRenderer text(findFonts());
    text.render("02 : 59", FontStyle::Regular, 40);
    for (int i = 0; i < 200; ++i) {
        text.render("00 : 00", FontStyle::Regular, 40);
        text.endFrame();
    }
    EXPECT_EQ(text.cached(), 1u);
}

}  // namespace
