// The buttons of the match tables in both languages: every caption fits on its button, and
// the buttons of a page stand on its face, clear of its rim.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/drawn_table.h"
#include "platform/draw/text.h"

namespace {

using drawtest::DrawnTable;
using platform::GameObject;

// Opens each match scene that exists, once in English and once in Chinese, raises its pages and
// measures the buttons that are then active. A button here is an active object with a collider on
// the "ui" layer and a text mesh on it or below it. Its captions are compared with the width of
// its collider, and its outline with the face of the page that is its direct parent. Collider
// sizes are multiplied by world scale first, so both sides of each comparison are in table units.
constexpr float kRim = 0.25f;  // table units along a page's edge that its buttons keep clear of

// An inactive object ends the walk for its whole subtree, so hidden captions are not measured.
void forEachActive(GameObject& o, const std::function<void(GameObject&)>& visit) {
    if (!o.activeSelf()) return;
    visit(o);
    for (platform::Transform* child : o.transform().children()) forEachActive(child->gameObject(), visit);
}

// A caption's width in table units, as the world pass lays it out.
float widthOf(const platform::TextMesh& caption) {
    constexpr int kPixelsPerEm = 48;
    const auto* picture = drawtest::look().text.render(caption.text, platform::draw::fontStyleOf(caption.font), kPixelsPerEm);
    // A picture 96 pixels wide at 48 pixels per em and character size 0.5 gives 96 / 48 * 0.5 = 1
    // table unit. The cast comes before the division, so fractions survive. No picture counts as
    // width 0.
    return picture ? static_cast<float>(picture->width()) / kPixelsPerEm * caption.characterSize : 0;
}

TEST(PageLayout, CaptionsFitTheirButtonsAndPageButtonsClearTheRim) {
    for (const char* scene : {"Game", "Penalty"}) {
        if (!drawtest::sceneExists(scene)) continue;
        for (bool chinese : {false, true}) {
            SCOPED_TRACE(testing::Message() << scene << (chinese ? ", Chinese" : ", English"));
            DrawnTable t({1280, 720}, chinese);
            t.open(scene);
            const char* pages[] = {"GameStatusPlane", "PausePlane", "FormationPlane"};
            for (const char* page : pages) t.scene().findPath(page)->setActive(true);
            t.scene().findPath("GameStatusPlane/ContinueTournamentBtn")->setActive(true);
            t.frames(1);

            int buttons = 0;
            for (auto& o : t.scene().objects()) {
                auto* shape = o->getComponent<platform::Collider>();
                if (!o->activeInHierarchy() || !shape || shape->layer() != "ui" || !o->getComponentInChildren<platform::TextMesh>())
                    continue;
                ++buttons;
                const platform::Vec3 scale = o->transform().lossyScale();
                const float width = shape->size().x * scale.x, height = shape->size().y * scale.y;
                forEachActive(*o, [&](GameObject& part) {
                    if (auto* caption = part.getComponent<platform::TextMesh>(); caption && !caption->text.empty()) {
                        // A tenth of the width stays free: on a button 3 units wide the caption
                        // must be narrower than 2.7.
                        EXPECT_LT(widthOf(*caption), width * 0.9f) << "\"" << caption->text << "\" on " << o->name;
                    }
                });
                for (const char* page : pages) {
                    GameObject& p = *t.scene().findPath(page);
                    if (o->transform().parent() != &p.transform()) continue;
                    const platform::Vec3 size = p.getComponent<platform::Renderer>()->size;
                    const platform::Vec3 at = o->transform().position() - p.transform().position();
                    // Offset from the page's centre plus half the button gives the outer edge. On
                    // a page 10 wide that edge may reach 10 / 2 - 0.25 = 4.75, so a button 2 wide
                    // may stand up to 3.75 off centre.
                    EXPECT_LE(std::fabs(at.x) + width / 2, size.x / 2 - kRim) << page << "/" << o->name;
                    EXPECT_LE(std::fabs(at.y) + height / 2, size.y / 2 - kRim) << page << "/" << o->name;
                }
            }
            // Keeps the test from passing because the filter above matched nothing.
            EXPECT_GE(buttons, 10);
        }
    }
}

}  // namespace
