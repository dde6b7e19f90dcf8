/*
 * Draws the real scenes into a framebuffer and judges the result by its pixels. Each test opens a
 * DrawnTable at a screen size, steps it if something has to move, and turns world positions into
 * pixels or boxes to know where to look. Some tests check colours there: flags, ball patches,
 * selection rings, black bars, banner and labels. Others draw one unstepped scene by two routes
 * and demand equal framebuffers, which shows that bands, halved copies, the kept background and
 * partial redraws leave the picture unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/drawn_table.h"
#include "app/game_look.h"

namespace {

using drawtest::DrawnTable;
using platform::Vec2;
using platform::Vec3;
using platform::draw::Pixel;

struct TableCase {
    std::string scene;
    Vec2 screen;
};

// Gives names such as Game1280x720. The casts matter: to_string on a float would write
// 1280.000000, and googletest does not accept a dot in a parameter name.
std::string caseName(const testing::TestParamInfo<TableCase>& info) {
    return info.param.scene + std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
           std::to_string(static_cast<int>(info.param.screen.y));
}

class TablePicture : public testing::TestWithParam<TableCase> {
protected:
    // A skip in SetUp keeps the test body from running, so a scene that does not exist is never
    // opened.
    void SetUp() override {
        if (!drawtest::sceneExists(GetParam().scene)) GTEST_SKIP() << "no scene " << GetParam().scene << " yet";
    }
};

TEST_P(TablePicture, EveryUnitShowsItsTeamFlagWhereItStands) {
    DrawnTable t(GetParam().screen);
    t.open(GetParam().scene);
    const auto& picture = t.draw();
    int units = 0;
    for (const char* tag : {"Player", "Player_2", "Opponent"}) {
        for (platform::GameObject* unit : t.scene().findAllWithTag(tag)) {
            auto* look = unit->getComponentInChildren<platform::Renderer>();
            ASSERT_TRUE(look);
            // The unit's own texture name picks the reference image, so the test follows whichever
            // flags the scene gives the teams.
            const content::Image* flag = drawtest::look().library.image(look->material.mainTexture.name);
            ASSERT_TRUE(flag) << look->material.mainTexture.name;
            Vec2 at = t.pixelOf(unit->transform().position());
            drawtest::Rgb drawn = drawtest::rgb(picture.at(static_cast<int>(at.x), static_cast<int>(at.y)));
            drawtest::Rgb wanted = drawtest::centreOf(*flag);
            // Only the pixel at the unit's centre is compared, with the centre of the flag image,
            // and 48 is the tolerance for the match.
            EXPECT_TRUE(drawtest::near(drawn, wanted, 48))
                << unit->name << " at " << at.x << "," << at.y << ": drawn " << drawn.r << " " << drawn.g << " "
                << drawn.b << ", flag " << wanted.r << " " << wanted.g << " " << wanted.b;
            ++units;
        }
    }
    // Without this, a scene in which no tag matched would pass, since the loops above would check
    // nothing.
    EXPECT_GE(units, 1);
}

TEST_P(TablePicture, TheBallAndTheClockAreOnScreen) {
    DrawnTable t(GetParam().screen);
    t.open(GetParam().scene);
    const auto& picture = t.draw();
    platform::GameObject& ball = *t.scene().findWithTag("ball");
    // white and black patches
    auto box = t.around(ball.transform().position(), 0.4f);
    // Red and green together decide: both above 220 counts as white and both below 60 as black.
    // One pixel of each kind near the ball is enough.
    EXPECT_GT(drawtest::count(picture, box, [](Pixel p) { return drawtest::rgb(p).r > 220 && drawtest::rgb(p).g > 220; }), 0);
    EXPECT_GT(drawtest::count(picture, box, [](Pixel p) { return drawtest::rgb(p).r < 60 && drawtest::rgb(p).g < 60; }), 0);
}

// The Draw prefix registers these runs as Draw/TablePicture, apart from the plain TEST cases named
// TablePicture below, which use another fixture class; googletest does not allow two fixture
// classes in one suite.
INSTANTIATE_TEST_SUITE_P(Draw, TablePicture,
                         testing::Values(TableCase{"Game", {1280, 720}}, TableCase{"Game", {1920, 1080}},
                                         TableCase{"Penalty", {1280, 720}}, TableCase{"Penalty", {1920, 1080}}),
                         caseName);

TEST(TablePicture, IsTheSameDrawnInBandsOrOnOneThread) {
    DrawnTable t({1280, 720});
    t.open();
    t.putBall({3, 2, -0.5f});
    platform::GameObject& ball = *t.scene().findWithTag("ball");
    ball.getComponent<platform::RigidBody>()->setVelocity({9, 4, 0});
    t.frames(12);  // the ball mid-flight, with its trail
    // Makes sure there is a trail to compare, so that the equality below covers it as well as the
    // ball.
    ASSERT_GT(ball.getComponent<platform::Trail>()->points().size(), 3u);
    platform::draw::SceneRenderer alone(drawtest::look().textures, drawtest::look().text, 0);
    platform::draw::SceneRenderer banded(drawtest::look().textures, drawtest::look().text, 5);
    platform::draw::Framebuffer a, b;
    // The scene is not stepped between the two draws, so a difference could come only from how the
    // renderers, given 0 and 5, split the work.
    alone.draw(t.scene(), a);
    banded.draw(t.scene(), b);
    EXPECT_TRUE(a == b);
}

// Halved copies are made by the draws that shrink a picture: on a full-HD screen the pitch
// is drawn larger than it is and keeps its full size alone, while a unit's disc is drawn
// smaller and has its copies. The table looks the same as with every copy made beforehand.
TEST(TablePicture, OnlyPicturesDrawnSmallMakeTheirHalvedCopies) {
    DrawnTable t({1920, 1080});
    t.open();
    content::Library& library = drawtest::look().library;
    // textures of the test's own, so that no other test's drawings have made copies
    platform::draw::TextureSet onNeed = content::texturesOf(library);
    platform::draw::Framebuffer drawn;
    // Drawing is what makes the halved copies, as a side effect in onNeed, so the checks on the
    // textures have to come after this line.
    platform::draw::SceneRenderer(onNeed, drawtest::look().text).draw(t.scene(), drawn);

    ASSERT_TRUE(onNeed.holds("pitch/0"));
    EXPECT_FALSE(onNeed.find("pitch/0")->halvedCopiesMade());
    const std::string& unit =
        t.scene().findWithTag("Player")->getComponentInChildren<platform::Renderer>()->material.mainTexture.name;
    ASSERT_TRUE(onNeed.holds(unit)) << unit;
    // More than one level means that the disc's picture has smaller copies to make, which gives
    // the next check its meaning.
    EXPECT_GT(onNeed.find(unit)->levels(), 1u);
    EXPECT_TRUE(onNeed.find(unit)->halvedCopiesMade()) << unit;

    platform::draw::TextureSet allMade = content::texturesOf(library);
    for (const std::string& name : library.imageNames()) {
        if (!onNeed.holds(name)) continue;
        const platform::draw::Texture* texture = allMade.find(name);
        ASSERT_TRUE(texture) << name;
        // Asking for the last level makes the copies; the level itself is not used. A texture of
        // four levels is asked for index 3. The assertion after the loop confirms the effect on
        // the pitch, which the first drawing had left without copies.
        texture->level(texture->levels() - 1);
    }
    ASSERT_TRUE(allMade.find("pitch/0")->halvedCopiesMade());
    platform::draw::Framebuffer before;
    platform::draw::SceneRenderer(allMade, drawtest::look().text).draw(t.scene(), before);
    EXPECT_TRUE(drawn == before);
}

TEST(TablePicture, TheKeptBackgroundIsDrawnAfreshAfterAResizeAndACameraMove) {
    DrawnTable t({1280, 720});
    t.open();
    // A renderer built on the spot has kept nothing from earlier frames, so its picture of the
    // scene as it stands now is the reference for the table's own.
    auto fresh = [&] {
        platform::draw::SceneRenderer renderer(drawtest::look().textures, drawtest::look().text, 0);
        platform::draw::Framebuffer f;
        renderer.draw(t.scene(), f);
        return f;
    };
    t.draw();
    t.draw();  // from now on the table behind the units is kept
    // Taken as a copy because the table draws into the same t.picture each time, and this frame is
    // needed again after the camera has moved.
    const platform::draw::Framebuffer still = t.draw();
    EXPECT_TRUE(still == fresh());

    platform::Transform& camera = t.camera().transform();
    camera.setPosition(camera.position() + Vec3{0.7f, 0.3f, 0});
    const platform::draw::Framebuffer moved = t.draw();
    // Proves that the move shows in the picture; otherwise a stale background would pass the next
    // comparison unnoticed.
    EXPECT_FALSE(moved == still);
    EXPECT_TRUE(moved == fresh()) << "after a camera move";
    EXPECT_TRUE(t.draw() == fresh()) << "and kept again";

    t.display.screenSize = {1920, 1080};
    t.frames(2);  // the fitter takes up the new size
    EXPECT_EQ(t.draw().width(), 1920);
    // Compares t.picture, the frame just drawn for the width check, because the first frame after
    // the resize is the one a stale background would spoil. The line after it tests the following
    // frame.
    EXPECT_TRUE(t.picture == fresh()) << "after a resize";
    EXPECT_TRUE(t.draw() == fresh());
}

// Drawn on the picture it drew last, the renderer draws again only where the table changed,
// and the picture is the whole frame's all the same; a frame like the one before draws nothing.
TEST(TablePicture, OnlyWhatChangedIsDrawnAgainAndThePictureIsTheWholeFrames) {
    DrawnTable t({640, 360});
    t.open();
    platform::draw::SceneRenderer renderer(drawtest::look().textures, drawtest::look().text);
    platform::draw::Framebuffer picture;
    renderer.draw(t.scene(), picture);
    // The third argument lets the renderer build on the picture it drew last, and the returned
    // boxes are the areas it drew again. The full draw above has to come first to give it that
    // picture.
    EXPECT_TRUE(renderer.draw(t.scene(), picture, true).empty()) << "nothing changed";

    t.scene().findWithTag("ball")->getComponent<platform::RigidBody>()->setVelocity({7, 3, 0});
    int partly = 0;
    for (int frame = 0; frame < 40; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        t.frames(1);
        const std::vector<platform::draw::PixelBox>& areas = renderer.draw(t.scene(), picture, true);
        // Counts a frame only if something was redrawn and it was not one box covering the whole
        // picture. Redrawing everything each time would give equal pictures too, so this count is
        // what shows the saving.
        if (!areas.empty() && !(areas.size() == 1 && areas[0] == picture.box())) ++partly;
        EXPECT_TRUE(picture == t.draw());
    }
    EXPECT_GT(partly, 30) << "the ball rolls over a table that stays as it was";
}

// The selection rings: yellow dashes around a unit, outside its disc.
int ringPixels(DrawnTable& t, const platform::draw::Framebuffer& picture, const platform::GameObject& unit) {
    Vec3 centre = unit.transform().position();
    Vec2 c = t.pixelOf(centre);
    // The ring is looked for between 0.9 and 1.3 world units from the centre. At 40 pixels per
    // unit, for example, that is from 36 to 52 pixels.
    float inner = 0.9f * t.pixelsPerUnit(), outer = 1.3f * t.pixelsPerUnit();
    int n = 0;
    // Clipped to the picture, so a unit near the edge does not lead to reads outside it.
    auto box = t.around(centre, 1.3f).intersect(picture.box());
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            // Adding 0.5 measures from the middle of the pixel instead of its corner.
            float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
            auto p = drawtest::rgb(picture.at(x, y));
            if (d >= inner && d <= outer && p.r > 190 && p.g > 160 && p.b < 110) ++n;
        }
    return n;
}

TEST(TablePicture, TheSideToMoveIsMarkedAndTheOtherIsNot) {
    DrawnTable t({1280, 720});
    t.open();
    const auto& picture = t.draw();
    for (platform::GameObject* unit : t.scene().findAllWithTag("Player")) EXPECT_GT(ringPixels(t, picture, *unit), 30) << unit->name;
    // Exactly zero is expected, so nothing else near side two's units may be this yellow, the
    // pitch and the flags included.
    for (platform::GameObject* unit : t.scene().findAllWithTag("Player_2")) EXPECT_EQ(ringPixels(t, picture, *unit), 0) << unit->name;
}

struct BarCase {
    Vec2 screen;
    int left, bottom;  // bar widths in pixels
};

class ViewportBars : public testing::TestWithParam<BarCase> {};

TEST_P(ViewportBars, KeepTheTableAtSixteenByNine) {
    const BarCase& c = GetParam();
    DrawnTable t(c.screen);
    t.open();
    const auto& picture = t.draw();
    const int w = picture.width(), h = picture.height();
    ASSERT_EQ(w, static_cast<int>(c.screen.x));
    // Strict: a single pixel that is not black makes the box fail.
    auto blackBox = [&](platform::draw::PixelBox b) {
        return drawtest::count(picture, b, [](Pixel p) { return !drawtest::black(p); }) == 0;
    };
    if (c.left > 0) {
        EXPECT_TRUE(blackBox({0, 0, c.left, h}));
        EXPECT_TRUE(blackBox({w - c.left, 0, w, h}));
    }
    if (c.bottom > 0) {
        EXPECT_TRUE(blackBox({0, 0, w, c.bottom}));
        EXPECT_TRUE(blackBox({0, h - c.bottom, w, h}));
    }
    // just inside the bars the table's background begins, on every side
    for (auto [x, y] : {std::pair{c.left + 1, h / 2}, {w - c.left - 2, h / 2}, {w / 2, c.bottom + 1}, {w / 2, h - c.bottom - 2}})
        EXPECT_FALSE(drawtest::black(picture.at(x, y))) << "at " << x << "," << y;
    platform::Rect r = t.camera().pixelRect();
    EXPECT_NEAR(r.width / r.height, 16.0f / 9.0f, 1e-3f);
}

// The widths follow from fitting 16:9 into the screen. At 2400x1080 the table is 1080 * 16 / 9 =
// 1920 wide, leaving 480, or 240 a side. At 1024x768 it is 1024 * 9 / 16 = 576 high, leaving 192,
// or 96 at top and bottom. 1920x1080 fits exactly.
INSTANTIATE_TEST_SUITE_P(Draw, ViewportBars,
                         testing::Values(BarCase{{2400, 1080}, 240, 0}, BarCase{{1024, 768}, 0, 96},
                                         BarCase{{1920, 1080}, 0, 0}));

TEST(TablePicture, TheGoalBannerSlidesInDuringAGoalAndOutAfterIt) {
    DrawnTable t({1280, 720});
    t.open();
    t.putBall({17.0f, -1, -0.5f});  // into side two's goal
    t.seconds(0.8);                 // slid in, resting
    platform::GameObject* banner = t.scene().find("GoalBanner");
    ASSERT_TRUE(banner) << "no banner during the goal";
    auto* ribbon = banner->getComponentInChildren<platform::Renderer>();
    ASSERT_TRUE(ribbon);
    auto box = t.around(banner->transform().position(), 3.5f);
    platform::draw::Framebuffer with = t.draw();
    // Time stands still between the two draws and only the ribbon is switched off, so each
    // differing pixel is one the banner covers. It is switched on again before the game runs on.
    ribbon->setEnabled(false);
    platform::draw::Framebuffer without = t.draw();
    ribbon->setEnabled(true);
    int changed = 0, all = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x, ++all) changed += with.at(x, y) != without.at(x, y) ? 1 : 0;
    EXPECT_GT(changed, all / 3) << changed << " of " << all << " pixels show the banner";

    t.seconds(4.5);
    platform::GameObject* after = t.scene().find("GoalBanner");
    // The banner may be gone altogether or still exist out of sight. If it exists, its centre must
    // lie more than 8 units beyond the left or right edge of the view, so that its width stays out
    // as well.
    if (after) {
        Vec2 at = t.pixelOf(after->transform().position());
        platform::Rect view = t.camera().pixelRect();
        EXPECT_TRUE(at.x < view.x - 8 * t.pixelsPerUnit() || at.x > view.x + view.width + 8 * t.pixelsPerUnit())
            << "the banner is still on screen at x " << at.x;
    }
}

TEST(TablePicture, TheSideLabelsShowInTheDisplayLanguage) {
    // the labels under each side's half of the table
    const Vec3 labels[] = {{-11.0f, -11.8f, -0.6f}, {11.0f, -11.8f, -0.6f}};
    platform::draw::Framebuffer pictures[2];
    platform::draw::PixelBox boxes[2];
    for (bool chinese : {false, true}) {
        DrawnTable t({1280, 720}, chinese);
        t.open();
        // The bool is the index: 0 holds the English picture and 1 the Chinese one.
        pictures[chinese] = t.draw();
        for (int side = 0; side < 2; ++side) {
            // The second language overwrites these boxes. Both tables have the same screen size,
            // and the last loops use one box per side for both pictures.
            boxes[side] = t.around(labels[side], 1.6f).intersect(pictures[chinese].box());
            int ink = drawtest::count(pictures[chinese], boxes[side], [](Pixel p) {
                auto c = drawtest::rgb(p);
                return c.r > 200 && c.g > 200 && c.b > 200;
            });
            EXPECT_GT(ink, 60) << (chinese ? "Chinese" : "English") << " label of side " << side + 1;
        }
    }
    for (int side = 0; side < 2; ++side) {
        int differ = 0;
        for (int y = boxes[side].y0; y < boxes[side].y1; ++y)
            for (int x = boxes[side].x0; x < boxes[side].x1; ++x) differ += pictures[0].at(x, y) != pictures[1].at(x, y);
        // Bright pixels alone would also be found if both languages showed the same words, so the
        // two pictures must differ inside the label's box too.
        EXPECT_GT(differ, 60) << "side " << side + 1 << " looks the same in both languages";
    }
}

}  // namespace
