/*
 * Checks the drawn pictures by their pixels, either at chosen points or by averaging the distance
 * between two of them. The tests get pictures by name from the shared library through picture()
 * and read points through at(). Flags, pitches and results have to differ from one another by a
 * least amount, while unit discs are compared with flag designs drawn afresh. The points and bands
 * are fixed pixel positions, so a picture drawn at another size or with its parts moved needs new
 * numbers here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "content/flags.h"
#include "content/pitch.h"
#include "content/shared_library.h"

namespace {

// Channels are ints, so that differences such as u.r - f.r can go below zero before std::abs.
struct Pixel {
    int r, g, b, a;
};

// Rows lie one after another with four bytes to a pixel: x = 1, y = 2 in a picture 128 wide starts
// at byte (2 * 128 + 1) * 4 = 1028. The caller keeps x and y inside the picture, as nothing is
// checked here.
Pixel at(const content::Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Throws because gtest's ASSERT macros need a function returning void; gtest reports the exception
// as a failure of the running test. Callers hold two of these references at once, so making a
// second picture must leave the first in place.
const content::Image& picture(const std::string& name) {
    const content::Image* image = sharedLibrary().image(name);
    if (!image) throw std::runtime_error("missing picture " + name);
    return *image;
}

// Mean absolute difference per colour channel, 0..255.
double difference(const content::Image& a, const content::Image& b) {
    double sum = 0;
    // Walks the bytes of a, so b has to be at least as large. Every fourth byte is alpha and is
    // left out, which is why the divisor below counts three bytes in four.
    for (std::size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / (a.rgba.size() / 4 * 3);
}

bool nearWhite(Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }

TEST(ContentPictures, NoTwoTeamsShareAFlag) {
    for (int a = 0; a < content::teamCount; ++a)
        for (int b = a + 1; b < content::teamCount; ++b)
            EXPECT_GT(difference(picture("flag/" + std::to_string(a)), picture("flag/" + std::to_string(b))), 30.0)
                << "flags " << a << " and " << b << " look alike";
}

TEST(ContentPictures, FlagsAreOpaque) {
    for (int team = 0; team < content::teamCount; ++team) {
        const content::Image& flag = picture("flag/" + std::to_string(team));
        for (std::size_t i = 3; i < flag.rgba.size(); i += 4) ASSERT_EQ(flag.rgba[i], 255) << "flag " << team;
    }
}

// How far the middle of a unit disc's face is from a flag design drawn square.
double faceDifference(const content::Image& unit, int team) {
    // Drawn at the disc's own size, since the flag pictures are 128 by 80 and could not be matched
    // pixel by pixel with a disc of 128 by 128.
    content::Image flag = content::drawFlag(team, unit.width, unit.height);
    double sum = 0;
    int count = 0;
    // This square of 80 by 80 fits inside the disc: its corner (24, 24) is about 57 pixels from
    // the centre (64, 64), so no clear pixel is counted.
    for (int y = 24; y < 104; ++y)
        for (int x = 24; x < 104; ++x) {
            Pixel u = at(unit, x, y), f = at(flag, x, y);
            sum += std::abs(u.r - f.r) + std::abs(u.g - f.g) + std::abs(u.b - f.b);
            ++count;
        }
    // Divided by pixels and not by channels, so the range is 0..765, unlike difference().
    return sum / count;
}

TEST(ContentPictures, UnitDiscsAreRoundAndWearTheirFlag) {
    for (int team = 0; team < content::teamCount; ++team) {
        SCOPED_TRACE(team);
        const content::Image& unit = picture("unit/" + std::to_string(team));
        int last = unit.width - 1;
        // (14, 14) lies about 71 pixels from the centre, outside a radius of 64, so a square with
        // merely its corners clipped would fail here.
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}, {14, 14}})
            EXPECT_EQ(at(unit, x, y).a, 0) << x << "," << y;
        for (auto [x, y] : {std::pair{64, 64}, {64, 12}, {12, 64}, {100, 90}}) EXPECT_EQ(at(unit, x, y).a, 255);
        // Its own team's design is the nearest to its face.
        double own = faceDifference(unit, team);
        for (int other = 0; other < content::teamCount; ++other) {
            if (other == team) continue;
            EXPECT_LT(own, faceDifference(unit, other)) << "team " << other;
        }
    }
}

TEST(ContentPictures, CutOutSpritesAreClearAroundTheirShape) {
    struct Case {
        const char* name;
        int insideX, insideY;
    };
    // The named point must lie on the shape itself. For the two rings that is on the band, since
    // their middle is checked to be clear after the loop.
    for (Case c : {Case{"ball", 64, 64},
                   {"lamp/goal", 32, 32},
                   {"ring/power", 64, 14},
                   {"ring/select", 117, 74},
                   {"arrow/power", 120, 32},
                   {"arrow/aim", 470, 16},
                   {"badge/tick", 32, 32},
                   {"banner/goal", 256, 128}}) {
        SCOPED_TRACE(c.name);
        const content::Image& image = picture(c.name);
        EXPECT_EQ(at(image, 0, 0).a, 0);
        EXPECT_EQ(at(image, image.width - 1, image.height - 1).a, 0);
        EXPECT_GT(at(image, c.insideX, c.insideY).a, 200);
    }
    EXPECT_EQ(at(picture("ring/power"), 64, 64).a, 0);
    EXPECT_EQ(at(picture("ring/select"), 64, 64).a, 0);
}

TEST(ContentPictures, LampsShowTheirState) {
    Pixel idle = at(picture("lamp/idle"), 32, 36), goal = at(picture("lamp/goal"), 32, 36),
          miss = at(picture("lamp/miss"), 32, 36);
    // Red and green close together mean that neither state's colour shows; the lit lamps below
    // need a gap of more than 60 between the same two channels.
    EXPECT_LT(std::abs(idle.r - idle.g), 20);
    EXPECT_GT(goal.g, goal.r + 60);
    EXPECT_GT(miss.r, miss.g + 60);
}

TEST(ContentPictures, PitchesAreGrassWithWhiteLines) {
    for (int look = 0; look < content::pitchCount; ++look) {
        SCOPED_TRACE(look);
        const content::Image& pitch = picture("pitch/" + std::to_string(look));
        Pixel grass = at(pitch, 256, 150);
        EXPECT_GT(grass.g, grass.r + 30);
        EXPECT_GT(grass.g, grass.b + 30);
        EXPECT_TRUE(nearWhite(at(pitch, 512, 100))) << "halfway line";
        // The pitch is 1024 by 576, so (512, 288) is its middle and this point sits on the
        // circle's right edge, 84 pixels out.
        EXPECT_TRUE(nearWhite(at(pitch, 512 + 84, 288))) << "centre circle";
        EXPECT_TRUE(nearWhite(at(pitch, content::pitchMargin + 150, 200))) << "penalty area";
        // Samples a diagonal, every seventh row; the remainder would keep x in range even on a
        // pitch taller than wide.
        for (int y = 0; y < pitch.height; y += 7) ASSERT_EQ(at(pitch, y % pitch.width, y).a, 255);
    }
    EXPECT_GT(difference(picture("pitch/0"), picture("pitch/1")), 4.0);
    EXPECT_GT(difference(picture("pitch/1"), picture("pitch/2")), 4.0);
    EXPECT_GT(difference(picture("pitch/0"), picture("pitch/2")), 4.0);
}

// White pixels inside the words' band: the letters, which only English pictures carry.
int letterPixels(const content::Image& result) {
    int count = 0;
    // The band holds 96 * 420 = 40320 pixels, so the 1000 asked of an English picture is about one
    // in forty. A Chinese picture may not have a single near-white pixel here, which also rules
    // out bright decoration in the band.
    for (int y = 128; y < 224; ++y)
        for (int x = 46; x < 466; ++x) count += nearWhite(at(result, x, y));
    return count;
}

TEST(ContentPictures, ResultPicturesCarryWordsOnlyInEnglish) {
    for (int i = 0; i < content::resultCount; ++i) {
        SCOPED_TRACE(i);
        const content::Image& en = picture("result/en/" + std::to_string(i));
        const content::Image& ch = picture("result/ch/" + std::to_string(i));
        EXPECT_GT(letterPixels(en), 1000);
        EXPECT_EQ(letterPixels(ch), 0);
        for (int j = i + 1; j < content::resultCount; ++j)
            EXPECT_GT(difference(en, picture("result/en/" + std::to_string(j))), 10.0) << "and " << j;
    }
}

}  // namespace
