// The set-up screen's choice between playing on this device and online, as a player meets it
// on the real scene: the chosen one reads as chosen, and the online page stands clear of the
// two team cards at every screen size, and Create and Join take only what the player owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/online_session.h"
#include "frontend/chosen_look.h"
#include "frontend/config_controller.h"
#include "platform/ui/ui_layout.h"
#include "screens.h"
#include "store/keys.h"

namespace {

namespace keys = Drovane::keys;
using platform::GameObject;

constexpr const char* kDevice = "Canvas/PlayChoice/OnThisDeviceBtn";
constexpr const char* kOnline = "Canvas/PlayChoice/OnlineBtn";

struct OnlinePage : ::testing::Test, screentest::Screens {
    // Opens the set-up screen with an online session, as the game does: the two-player
    // layout, or the crazy table's.
    void open(bool crazy = false) {
        store.writeInt(keys::GameMode, crazy ? 0 : 1);
        store.writeInt(keys::IsCrazyMode, crazy ? 1 : 0);
        ASSERT_TRUE(load("Config")) << lastError;
        frames(1);
    }
    bool chosen(const char* button) {
        GameObject* o = object(button);
        auto* look = o->getComponent<Drovane::ChosenLook>();
        const bool ticked = object(std::string(button) + "/Tick")->activeInHierarchy();
        const platform::Color face = o->getComponent<platform::UIImage>()->color;
        EXPECT_EQ(ticked, face == look->chosenColour) << button << ": the tick and the face tell apart";
        return ticked;
    }

    app::OnlineSession online{engine, store, http, true};
    platform::Services::Provision onlineProvided = engine.services().provide(online);
};

TEST_F(OnlinePage, TheChosenWayToPlayReadsAsChosen) {
    struct Case {
        std::vector<const char*> taps;
        bool online;
    };
    const Case cases[] = {
        {{}, false},
        {{kOnline}, true},
        {{kOnline, kOnline}, true},
        {{kOnline, kDevice}, false},
        {{kDevice, kOnline, kDevice, kOnline}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.taps.size() << " taps");
        open();
        ASSERT_TRUE(object("Canvas/PlayChoice")->activeInHierarchy());
        for (const char* button : c.taps) {
            EXPECT_TRUE(tap(button));
            frames(1);
        }
        EXPECT_EQ(chosen(kOnline), c.online);
        EXPECT_EQ(chosen(kDevice), !c.online);
        EXPECT_NE(object(kOnline)->getComponent<platform::UIImage>()->color,
                  object(kDevice)->getComponent<platform::UIImage>()->color);
        // what the choice shows below it
        EXPECT_EQ(object("Canvas/OnlinePage")->activeInHierarchy(), c.online);
        EXPECT_EQ(object("Canvas/StartBtn")->activeInHierarchy(), !c.online);
    }
}

// Like the start button, Create and Join can be tapped only while the column each plays shows a
// team and a formation that are free or bought: the host plays the left column, the guest the
// right one, or on the crazy table's layout the only one.
TEST_F(OnlinePage, CreateAndJoinTakeOnlyATeamThePlayerOwns) {
    constexpr const char* kCreate = "Canvas/OnlinePage/CreateMatchBtn";
    constexpr const char* kJoin = "Canvas/OnlinePage/JoinMatchBtn";
    for (bool crazy : {false, true}) {
        SCOPED_TRACE(crazy ? "the crazy table's layout" : "the two-player layout");
        open(crazy);
        EXPECT_TRUE(tap(kOnline));
        auto& config = *object("Config")->getComponent<Drovane::ConfigController>();
        for (int side : {1, 2}) {
            if (crazy && side == 2) continue;  // its only column is side one's
            SCOPED_TRACE(testing::Message() << "side " << side << "'s column");
            auto step = [&] { side == 1 ? config.ButtonP1TeamNext() : config.ButtonP2TeamNext(); };
            for (std::size_t i = 0; i < config.availableTeams.size() && config.columnOpen(side); ++i) step();
            frames(1);
            ASSERT_FALSE(config.columnOpen(side)) << "every team is free";
            const bool hostColumn = side == 1, guestColumn = crazy || side == 2;
            EXPECT_EQ(interactable(kCreate), !hostColumn);
            EXPECT_EQ(interactable(kJoin), !guestColumn);
            if (hostColumn) {
                EXPECT_FALSE(tap(kCreate));
                EXPECT_FALSE(object("Canvas/OnlinePage/Code")->activeInHierarchy()) << "no match was made";
            }

            // bought in the shop, the same team is the player's to play online
            store.writeInt(keys::shopTeam(side == 1 ? config.p1TeamCounter : config.p2TeamCounter), 1);
            for (std::size_t i = 0; i < config.availableTeams.size(); ++i) step();
            frames(1);
            EXPECT_TRUE(config.columnOpen(side));
            EXPECT_TRUE(interactable(kCreate));
            EXPECT_TRUE(interactable(kJoin));
        }
    }
}

// A widget's box in screen pixels on a screen of that size.
struct Box {
    float x0, y0, x1, y1;
};
Box onScreen(const GameObject& o, platform::Vec3 size, platform::Vec2 screen) {
    const platform::CanvasBox c = platform::widgetBox(o, size);
    const platform::CanvasMapping m = platform::canvasMapping(screen);
    const platform::Vec2 low = m.toScreen(c.centre - c.size * 0.5f), high = m.toScreen(c.centre + c.size * 0.5f);
    return {low.x, low.y, high.x, high.y};
}
// The pixels between two boxes (negative where they overlap).
float gap(Box a, Box b) { return std::max({b.x0 - a.x1, a.x0 - b.x1, b.y0 - a.y1, a.y0 - b.y1}); }
bool within(Box inner, Box outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

TEST_F(OnlinePage, ThePageStandsClearOfTheTeamCardsAtEverySize) {
    for (bool crazy : {false, true}) {
        SCOPED_TRACE(crazy ? "the crazy table's layout" : "the two-player layout");
        open(crazy);
        EXPECT_TRUE(tap(kOnline));
        object("Canvas/OnlinePage/KeyboardBtn")->setActive(true);  // shown where there is a touch keyboard
        frames(1);
        GameObject& page = *object("Canvas/OnlinePage");
        std::vector<const GameObject*> controls;  // the page's buttons and its field
        for (auto& o : scene().objects()) {
            bool under = false;
            for (const platform::Transform* t = o->transform().parent(); t; t = t->parent())
                under |= &t->gameObject() == &page;
            if (under && o->activeInHierarchy() &&
                (o->getComponent<platform::UIButton>() || o->getComponent<platform::UITextField>()))
                controls.push_back(o.get());
        }
        ASSERT_EQ(controls.size(), 4u) << "Create, Join, the keyboard button and the code field";
        auto sizeOf = [](const GameObject& o) {
            if (auto* b = o.getComponent<platform::UIButton>()) return b->size;
            return o.getComponent<platform::UITextField>()->size;
        };

        for (platform::Vec2 screen :
             {platform::Vec2{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}, {800, 600}, {3840, 2160}}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
            const Box panel = onScreen(page, page.getComponent<platform::UIImage>()->size, screen);
            const platform::Rect drawn = platform::fitAspect(screen);
            EXPECT_TRUE(within(panel, {drawn.x, drawn.y, drawn.x + drawn.width, drawn.y + drawn.height}));
            for (const char* card : {"Canvas/Selectors/P1TeamSel/Frame", "Canvas/Selectors/P2TeamSel/Frame"}) {
                const GameObject& frame = *object(card);
                if (!frame.activeInHierarchy()) continue;
                EXPECT_GE(gap(panel, onScreen(frame, frame.getComponent<platform::UIImage>()->size, screen)), 4)
                    << card;
            }
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const Box a = onScreen(*controls[i], sizeOf(*controls[i]), screen);
                EXPECT_TRUE(within(a, panel)) << controls[i]->name << " sticks out of the page";
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_GT(gap(a, onScreen(*controls[j], sizeOf(*controls[j]), screen)), 0)
                        << controls[i]->name << " / " << controls[j]->name;
            }
        }
    }
}

}  // namespace
