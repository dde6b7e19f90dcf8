// The match tables' pages cover the table: nothing of it shows on or through an open page,
// and a page opened over another covers that one too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/drawn_table.h"
#include "platform/ui/ui.h"

namespace {

using drawtest::DrawnTable;
using platform::GameObject;
using platform::Vec3;

struct PageCase {
    std::string scene;
    std::string page;   // the page on top
    std::string under;  // a page open beneath it, or none
};

std::string nameOf(const PageCase& c) { return c.scene + c.page + (c.under.empty() ? "" : "Over" + c.under); }
std::string caseName(const testing::TestParamInfo<PageCase>& info) { return nameOf(info.param); }
void PrintTo(const PageCase& c, std::ostream* os) { *os << nameOf(c); }

bool inside(const GameObject& o, const GameObject& root) {
    for (const platform::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

void showRenderers(GameObject& o) {
    if (auto* r = o.getComponent<platform::Renderer>()) r->setEnabled(true);
    for (platform::Transform* child : o.transform().children()) showRenderers(child->gameObject());
}

// Switches off every drawn part of the scene outside `keep`.
void drawOnly(platform::Scene& scene, const GameObject& keep) {
    for (auto& o : scene.objects()) {
        if (inside(*o, keep)) continue;
        for (auto& c : o->components()) {
            const auto type = c->type();
            if (type == typeid(platform::Renderer) || type == typeid(platform::Trail) ||
                type == typeid(platform::TextMesh) || type == typeid(platform::Canvas))
                c->setEnabled(false);
        }
    }
}

class PageCover : public testing::TestWithParam<PageCase> {
protected:
    void SetUp() override {
        if (!drawtest::sceneExists(GetParam().scene)) GTEST_SKIP() << "no scene " << GetParam().scene << " yet";
    }
};

TEST_P(PageCover, NothingOfTheTableShowsOnTheOpenPage) {
    const PageCase& c = GetParam();
    DrawnTable t({1280, 720});
    t.open(c.scene);
    t.seconds(2);  // the kick-off line-up has settled
    // the side to move with its rings, the ball rolling with its trail and the aiming aids,
    // all where the page will open
    GameObject& unit = *t.scene().findWithTag("Player");
    unit.transform().setPosition({-2, -2, -0.5f});
    t.putBall({1.5f, -0.5f, -0.5f});
    t.scene().findWithTag("ball")->getComponent<platform::RigidBody>()->setVelocity({3, 1, 0});
    for (const char* aid : {"helperArrow", "shootCircle", "aimArrow"}) {
        GameObject& o = *t.scene().findWithTag(aid);
        o.transform().setPosition({-2, -2, o.transform().position().z});
        showRenderers(o);
    }
    t.frames(6);
    if (!c.under.empty()) t.scene().findPath(c.under)->setActive(true);
    GameObject& page = *t.scene().findPath(c.page);
    page.setActive(true);
    t.frames(1);
    const platform::draw::Framebuffer everything = t.draw();
    drawOnly(t.scene(), page);
    const platform::draw::Framebuffer pageAlone = t.draw();

    // the page's face, clear of its rounded rim
    const Vec3 centre = page.transform().position(), size = page.getComponent<platform::Renderer>()->size;
    const float inset = 0.6f * t.pixelsPerUnit();
    platform::Vec2 topLeft = t.pixelOf(centre + Vec3{-size.x / 2, size.y / 2, 0});
    platform::Vec2 bottomRight = t.pixelOf(centre + Vec3{size.x / 2, -size.y / 2, 0});
    platform::draw::PixelBox face{static_cast<int>(topLeft.x + inset), static_cast<int>(topLeft.y + inset),
                                  static_cast<int>(bottomRight.x - inset), static_cast<int>(bottomRight.y - inset)};
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = face.y0; y < face.y1; ++y)
        for (int x = face.x0; x < face.x1; ++x)
            if (everything.at(x, y) != pageAlone.at(x, y) && differ++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differ, 0) << "the table shows on the page, first at " << firstX << "," << firstY;

    // where the unit stands, the page is drawn, not the unit
    platform::Vec2 at = t.pixelOf(unit.transform().position());
    EXPECT_EQ(everything.at(static_cast<int>(at.x), static_cast<int>(at.y)),
              pageAlone.at(static_cast<int>(at.x), static_cast<int>(at.y)));
}

INSTANTIATE_TEST_SUITE_P(
    Draw, PageCover,
    testing::Values(PageCase{"Game", "GameStatusPlane", ""},
                    PageCase{"Game", "PausePlane", "GameStatusPlane"},
                    PageCase{"Game", "FormationPlane", "GameStatusPlane"},
                    PageCase{"Penalty", "GameStatusPlane", ""},
                    PageCase{"Penalty", "PausePlane", "GameStatusPlane"},
                    PageCase{"Penalty", "FormationPlane", ""}),
    caseName);

}  // namespace
