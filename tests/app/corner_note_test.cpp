// The replay's note in the picture's corner: it changes the picture, only in the corner, and
// what it covers there is the plain margin around the table, not the table or its bars.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/drawn_table.h"

namespace {

TEST(CornerNote, ItCoversOnlyThePlainCornerOfEveryTable) {
    for (const char* id : {"Game", "Penalty"})
        for (platform::Vec2 screen : {platform::Vec2{1280, 720}, platform::Vec2{1920, 1080}}) {
            SCOPED_TRACE(testing::Message() << id << " " << screen.x << "x" << screen.y);
            drawtest::DrawnTable t(screen);
            t.open(id);
            const platform::draw::Framebuffer plain = t.draw();
            t.renderer.setCornerNote({"REPLAY  ×2", "paused · frame 12345"});
            const platform::draw::Framebuffer& noted = t.draw();
            int x0 = plain.width(), y0 = plain.height(), x1 = -1, y1 = -1;
            for (int y = 0; y < plain.height(); ++y)
                for (int x = 0; x < plain.width(); ++x)
                    if (plain.at(x, y) != noted.at(x, y)) {
                        x0 = std::min(x0, x), y0 = std::min(y0, y);
                        x1 = std::max(x1, x), y1 = std::max(y1, y);
                    }
            ASSERT_GE(x1, 0) << "the note shows";
            EXPECT_GT(x0, plain.width() * 3 / 4) << "in the right-hand corner";
            EXPECT_LT(y1, plain.height() / 8) << "at the top";
            // Under the note the plain picture is one colour: the margin, nothing of the table.
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) ASSERT_EQ(plain.at(x, y), plain.at(x0, y0)) << x << "," << y;
            t.renderer.setCornerNote({});
            const platform::draw::Framebuffer& again = t.draw();
            EXPECT_TRUE(std::equal(again.pixels().begin(), again.pixels().end(), plain.pixels().begin()))
                << "without the note the picture is the table's again";
        }
}

}  // namespace
