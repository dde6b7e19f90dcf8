// Two engines in lockstep through an in-process transport: the wire's messages, the core's
// frame gate, and the driver on real scenes (a disc kicked by either side's keys).
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/lockstep.h"
#include "platform/lockstep_driver.h"
#include "platform/lockstep_wire.h"
#include "platform/physics/physics.h"
#include "support/table_scene.h"

using namespace platform;

namespace {

InputEvent key(const std::string& name, bool down) {
    InputEvent e;
    e.kind = InputEvent::Key;
    e.key = name;
    e.down = down;
    return e;
}

InputEvent pointer(float x, float y, bool down) {
    InputEvent e;
    e.kind = InputEvent::Pointer;
    e.position = {x, y};
    e.down = down;
    return e;
}

// Builds one message that holds each kind of event checked here, sends it through encode and
// decode, and compares the fields. The coordinates that are compared, 960.125 and 1079.75, are
// exact in a float, so plain equality is enough.
TEST(LockstepWire, MessagesGoThereAndBackAsTheyWere) {
    LockstepMessage m;
    m.from = 42;
    InputEvent move;
    move.kind = InputEvent::Move;
    move.position = {0.1f, 1079.75f};
    InputEvent touch;
    touch.kind = InputEvent::TouchEvent;
    touch.touchId = 3;
    touch.position = {5.5f, -2};
    touch.phase = TouchPhase::Ended;
    // A frame has no number of its own on the wire: its place in the list after `from` is its
    // number. With `from` 42 these are frames 42, 43 and 44, so the empty first one has to survive
    // as an entry or the later input would move one frame early.
    m.frames = {{}, {key("Escape", true), pointer(960.125f, 3, true)}, {move, touch}};
    // The first hash needs all 64 bits. A JSON number read as a double keeps only 53 of them, so a
    // hash carried that way would come back changed.
    m.hashes = {{59, 0xfedcba9876543210ull}, {119, 1}};
    m.left = true;
    auto back = decodeLockstepMessage(encodeLockstepMessage(m));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->from, 42u);
    EXPECT_EQ(back->hashes, m.hashes);
    EXPECT_TRUE(back->left);
    ASSERT_EQ(back->frames.size(), 3u);
    const auto& f1 = back->frames[1];
    ASSERT_EQ(f1.size(), 2u);
    EXPECT_EQ(f1[0].key, "Escape");
    EXPECT_TRUE(f1[0].down);
    EXPECT_EQ(f1[1].position.x, 960.125f);
    const auto& f2 = back->frames[2];
    EXPECT_EQ(f2[0].position.y, 1079.75f);
    EXPECT_EQ(f2[1].touchId, 3);
    EXPECT_EQ(f2[1].phase, TouchPhase::Ended);

    // The same message is used again with a focus event alone in its frame. The event is dropped
    // but the frame stays, now empty, so the numbering of the frames after it would not shift.
    InputEvent focus;
    focus.kind = InputEvent::Focus;
    m.frames = {{focus}};
    EXPECT_TRUE(decodeLockstepMessage(encodeLockstepMessage(m))->frames[0].empty()) << "focus stays on its device";
}

TEST(LockstepWire, MalformedMessagesAreRefusedWithAReason) {
    const std::string many(kMostEventsPerFrame + 1, 'x');
    std::string crowded = R"({"from":0,"frames":[[)";
    // The loop runs up to and including the limit, so the frame holds one event too many. Each
    // event is well formed by itself, which leaves the count as the only reason to refuse the
    // text.
    for (std::size_t i = 0; i <= kMostEventsPerFrame; ++i) crowded += std::string(i ? "," : "") + R"(["m",1,1])";
    crowded += R"(]],"hashes":[],"left":false})";
    // The texts fail at different depths: not JSON, not an object, a missing or negative `from`, a
    // frame number at the very top of 32 bits, then bad keys, a coordinate too large for a float,
    // touch ids and phases out of range, an unknown event kind, a hash that is no number, and a
    // `left` that is no boolean.
    for (const std::string& text : {
             std::string("not json"),
             std::string("[]"),
             std::string(R"({"frames":[],"hashes":[],"left":false})"),
             std::string(R"({"from":-1,"frames":[],"hashes":[],"left":false})"),
             std::string(R"({"from":4294967295,"frames":[[]],"hashes":[],"left":false})"),
             std::string(R"({"from":0,"frames":[[["k","Esc ape",true]]],"hashes":[],"left":false})"),
             std::string(R"({"from":0,"frames":[[["k","",true]]],"hashes":[],"left":false})"),
             std::string(R"({"from":0,"frames":[[["p",1e300,1,true]]],"hashes":[],"left":false})"),
             std::string(R"({"from":0,"frames":[[["t",99,1,1,0]]],"hashes":[],"left":false})"),
             // no device numbers a touch below 0: such an id is the receiving game's own
             std::string(R"({"from":0,"frames":[[["t",-1,1,1,0]]],"hashes":[],"left":false})"),
             std::string(R"({"from":0,"frames":[[["t",1,1,1,7]]],"hashes":[],"left":false})"),
             std::string(R"({"from":0,"frames":[[["q"]]],"hashes":[],"left":false})"),
             std::string(R"({"from":0,"frames":[],"hashes":[[1,"xyz"]],"left":false})"),
             std::string(R"({"from":0,"frames":[],"hashes":[],"left":"no"})"),
             crowded,
         }) {
        auto d = decodeLockstepMessage(text);
        ASSERT_FALSE(d) << text;
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means that the reason begins with this prefix.
        EXPECT_EQ(d.error().rfind("lockstep: ", 0), 0u) << text;
    }
}

// Drives the frame gate by hand, without engine or transport. With a delay of 6, frames 0 to 5 are
// known to be empty from the start, and what is passed to advance() while frame f runs becomes the
// side's input for frame f + 6.
TEST(Lockstep, AFrameRunsOnlyWithBothSidesInputAndLocalInputLandsAfterTheDelay) {
    Lockstep host(0), guest(1);
    // the first frames are empty on both sides, so both can start at once
    for (std::uint32_t f = 0; f < Lockstep::kDelayFrames; ++f) {
        ASSERT_TRUE(host.canRun());
        // Key A is passed in while frame 0 runs, so it belongs to frame 6. The later calls pass
        // empty input, which still counts: a frame must be given before either side can run it.
        host.advance(f == 0 ? FrameInput{key("A", true)} : FrameInput{});
    }
    EXPECT_FALSE(host.canRun()) << "the guest's frame 6 is not known yet";
    auto sent = host.outgoing();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->from, 0u);
    // The host ran frames 0 to 5 and so gave 6 to 11. Together with the six empty opening frames
    // that makes 12, numbered from 0.
    EXPECT_EQ(sent->frames.size(), 2 * Lockstep::kDelayFrames);
    EXPECT_EQ(sent->frames[Lockstep::kDelayFrames].size(), 1u) << "input of frame 0 is given to frame 6";
    EXPECT_FALSE(host.outgoing()) << "nothing new to hand over";

    ASSERT_TRUE(guest.addFrames(0, sent->from, sent->frames));
    // The guest runs its six opening frames and gives its own frames 6 to 11 on the way, so both
    // sides' input for frame 6 is known when canRun() is asked.
    for (std::uint32_t f = 0; f < Lockstep::kDelayFrames; ++f) guest.advance({});
    ASSERT_TRUE(guest.canRun());
    // This runs frame 6. The result is indexed by side, not by who is local: the host's A is in
    // slot 0 and the guest's empty input in slot 1.
    auto both = guest.advance({});
    EXPECT_EQ(both[0].size(), 1u);
    EXPECT_TRUE(both[1].empty());

    auto fromGuest = guest.outgoing();
    ASSERT_TRUE(fromGuest);
    // The host knows the guest's frames only up to 5, so a message that starts later than frame 6
    // would leave a hole that the gate could never run past. A message may overlap what is known,
    // but it may not skip ahead.
    EXPECT_FALSE(host.addFrames(1, fromGuest->from + 20, fromGuest->frames)) << "a gap is refused";
    EXPECT_TRUE(host.addFrames(1, fromGuest->from, fromGuest->frames));
    EXPECT_TRUE(host.addFrames(1, fromGuest->from, fromGuest->frames)) << "a resend is taken once";
    // The count of known frames ends exactly where the message ends, which shows that the second
    // delivery was not appended after the first.
    EXPECT_EQ(host.known(1), fromGuest->from + fromGuest->frames.size());
}

TEST(Lockstep, ADeviceThatCameBackReplaysWhatItGaveBefore) {
    Lockstep before(1);
    // The same 20 frames are handed in three times and count once. They cover frames 0 to 19, more
    // than the ten advances below need.
    for (int f = 0; f < 3; ++f) before.addFrames(0, 0, std::vector<FrameInput>(20));
    // B is given while frame 2 runs and so lands on frame 8. After ten advances this side has
    // given frames up to 15, and `kept` holds all 16 from frame 0.
    for (int f = 0; f < 10; ++f) before.advance(f == 2 ? FrameInput{key("B", true)} : FrameInput{});
    auto kept = before.outgoing();

    Lockstep again(1);
    // A fresh gate for side 1 takes back its own earlier frames through the same call that takes
    // the other side's. This has to come before the first advance, so that the old input is
    // already in place when new input is offered.
    ASSERT_TRUE(again.addFrames(1, kept->from, kept->frames));
    again.addFrames(0, 0, std::vector<FrameInput>(20));
    // These eight calls offer Z for frames 6 to 13, which the restored frames already fill, so Z
    // is dropped. If it replaced them, this device would replay another match than the one the
    // other side saw.
    for (int f = 0; f < 8; ++f) again.advance({key("Z", true)});
    auto both = again.advance({});
    EXPECT_EQ(both[1].size(), 1u);
    EXPECT_EQ(both[1][0].key, "B") << "frame 8 holds what was given at frame 2, not what is given now";
    EXPECT_FALSE(again.outgoing()) << "what the service kept is not sent again";
    again.advance({});
    // This is the eleventh advance. It runs frame 10 and gives frame 16, the first one beyond the
    // restored 0 to 15, so C is the first input that is really new.
    again.advance({key("C", true)});
    auto next = again.outgoing();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->from, kept->from + kept->frames.size()) << "only new frames go out";
    ASSERT_EQ(next->frames.size(), 1u);
    EXPECT_EQ(next->frames[0][0].key, "C");
}

TEST(Lockstep, HashesAgreeOrNameTheFirstFrameThatDiffered) {
    Lockstep a(0);
    a.addLocalHash(59, 7);
    a.addOtherHash(59, 7);
    a.addOtherHash(119, 8);
    // The other side's hash for frame 119 is in, but the local one is not. A frame is judged only
    // when both hashes are there, whichever comes first.
    EXPECT_FALSE(a.mismatch());
    a.addLocalHash(119, 9);
    EXPECT_EQ(a.agreedHashes(), 1u);
    ASSERT_TRUE(a.mismatch());
    EXPECT_EQ(*a.mismatch(), 119u);
}

// Both directions of one match in one process; a side's deliveries can be held back.
struct LinkedTransports {
    struct End : MatchTransport {
        LinkedTransports* link = nullptr;
        int side = 0;
        // Puts the message in the other side's queue, tagged with the sender's side.
        void send(LockstepMessage m) override {
            // through the wire's text, as the service relays it
            link->queues[1 - side].push_back({side, *decodeLockstepMessage(encodeLockstepMessage(m))});
        }
        std::vector<MatchArrival> receive() override {
            std::vector<MatchArrival> out;
            // While a side is held its messages stay queued, not lost, so after the hold it
            // receives the whole backlog at once and in order.
            if (link->held[side]) return out;
            auto& q = link->queues[side];
            out.assign(q.begin(), q.end());
            q.clear();
            return out;
        }
        // Does not sleep. A test that needs time to pass while a driver waits sets onWait and
        // moves its own clock there; with no callback the call returns at once.
        void waitForArrival(std::chrono::milliseconds) override {
            if (link->onWait) link->onWait();
        }
        std::optional<std::string> failure() const override { return std::nullopt; }
    };
    LinkedTransports() {
        for (int s = 0; s < 2; ++s) {
            // Each end points back to this object, so it must stay where it was built: the ends of
            // a copy would still use the queues of the first one. The tests keep it as a local
            // that outlives the devices.
            ends[s].link = this;
            ends[s].side = s;
        }
    }
    std::array<End, 2> ends;
    std::array<std::deque<MatchArrival>, 2> queues;
    // Indexed by the receiving side: held[0] stops what the guest sent from reaching the host,
    // while the host's messages still go out.
    std::array<bool, 2> held{};
    std::function<void()> onWait;
};

// Kicks its disc along x on key A, along y on key B.
class Kicker : public Component {
public:
    void update() override {
        const Input& in = engine().input();
        // The input read here is the merged one during a match, so a key pressed on either device
        // kicks the disc on both tables.
        if (in.getKeyDown("A")) gameObject().getComponent<RigidBody>()->addImpulse({1, 0, 0});
        if (in.getKeyDown("B")) gameObject().getComponent<RigidBody>()->addImpulse({0, 1, 0});
    }
};

// Mixes the raw bits of the disc's position and velocity in the plane, so even a difference in the
// last bit of one float changes the input to the hash. The multiplication after each step makes
// the order of the parts matter. The z values are left out.
std::uint64_t discHash(testsupport::TableScene& t) {
    const Vec3 p = t.position("Disc"), v = t.get<RigidBody>("Disc").velocity();
    const float parts[] = {p.x, p.y, v.x, v.y};
    std::uint64_t h = 1469598103934665603ull;
    for (float f : parts) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    }
    return h;
}

// Notes where the pointer is and how large the screen is, as the frame's updates see them.
class PointerNotes : public Component {
public:
    // Overwritten on each update, so a test reads what the last update saw, not what the engine
    // holds between frames.
    void update() override {
        pointer = engine().input().pointerPosition();
        screen = screenSize(engine());
    }
    Vec2 pointer, screen;
};

// One device's table on a screen of its own size.
struct Device {
    // The hooks capture `this` and the clock by reference, so a Device must not be moved and the
    // clock must outlive it. Members are destroyed in reverse order: the driver goes first, while
    // the engine, the display and the lists its hooks write to still exist.
    Device(LinkedTransports& link, int side, double& clock, bool headless, Vec2 screen = kDefaultScreenSize)
        : display{screen} {
        shown = t.engine.services().provide(display);
        // Both component types must be registered before the load below, because the scene names
        // them.
        t.engine.registry().add<Kicker>("Kicker");
        t.engine.registry().add<PointerNotes>("PointerNotes");
        t.load(R"([{"name": "Disc", "transform": {"position": [0, 0, -0.5]}, "components": [
            {"type": "RigidBody", "mass": 1, "linearDrag": 0.5}, {"type": "Collider", "radius": 0.5},
            {"type": "Kicker"}, {"type": "PointerNotes"}]}])");
        LockstepDriver::Hooks hooks;
        // The host's events come first on both devices, whichever of them is local. The order has
        // to be the same on both, since the last pointer event of a frame decides where the
        // pointer ends up.
        hooks.merge = [](const std::array<FrameInput, 2>& both) {
            FrameInput all = both[0];
            all.insert(all.end(), both[1].begin(), both[1].end());
            return all;
        };
        hooks.hash = [this] { return discHash(t); };
        hooks.changed = [this](LockstepState s) { states.push_back(s); };
        hooks.screen = [this](Vec2 size) { fitted.push_back(size); };
        driver = std::make_unique<LockstepDriver>(t.engine, side, link.ends[side], hooks, [&clock] { return clock; },
                                                  headless);
    }
    testsupport::TableScene t;
    Display display;
    Services::Provision shown;
    // Holds changes only: it stays empty as long as the match simply plays from its start.
    std::vector<LockstepState> states;
    std::vector<Vec2> fitted;  // the screen sizes the views were fitted to, in order
    std::unique_ptr<LockstepDriver> driver;
};

TEST(LockstepDriver, TwoDevicesKickedFromBothSidesEndOnTheSameStateAndHashesAgree) {
    LinkedTransports link;
    double clock = 0;
    Device host(link, 0, clock, false), guest(link, 1, clock, false);
    for (int f = 0; f < 400; ++f) {
        if (f == 10) host.t.engine.input().queueKey("A", true);
        if (f == 11) host.t.engine.input().queueKey("A", false);
        if (f == 13) guest.t.engine.input().queueKey("B", true);
        if (f == 90) guest.t.engine.input().queueKey("B", false);
        // The driver takes time from this shared clock, so it is moved by one frame before the two
        // engines run.
        clock += LockstepDriver::kFrameSeconds;
        host.t.engine.frame(LockstepDriver::kFrameSeconds);
        guest.t.engine.frame(LockstepDriver::kFrameSeconds);
    }
    EXPECT_GT(host.t.position("Disc").x, 0.5f) << "the host's kick moved the disc";
    EXPECT_GT(host.t.position("Disc").y, 0.5f) << "and so did the guest's";
    EXPECT_EQ(discHash(host.t), discHash(guest.t));
    // With hashes at frames 59, 119 and so on up to 359, 400 frames give six. Asking for five
    // leaves room for one still on its way.
    EXPECT_GE(host.driver->lockstep().agreedHashes(), 5u);
    EXPECT_FALSE(host.driver->lockstep().mismatch());
    EXPECT_EQ(host.driver->state(), LockstepState::Playing);
}

TEST(LockstepDriver, LateInputHoldsTheTableThenShowsWaitingThenAbandonsAndCatchUpRunsAhead) {
    LinkedTransports link;
    double clock = 0;
    Device host(link, 0, clock, false), guest(link, 1, clock, false);
    auto both = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            clock += LockstepDriver::kFrameSeconds;
            host.t.engine.frame(LockstepDriver::kFrameSeconds);
            guest.t.engine.frame(LockstepDriver::kFrameSeconds);
        }
    };
    both(60);
    link.held[0] = true;  // the guest's input stops reaching the host
    auto standing = host.driver->lockstep().nextFrame();
    both(20);
    // The host can still run the guest's frames it already has, which reach at most the input
    // delay beyond the point where the messages stopped.
    EXPECT_LE(host.driver->lockstep().nextFrame(), standing + Lockstep::kDelayFrames);
    EXPECT_TRUE(host.states.empty()) << "a short delay shows nothing";
    // Together with the 20 frames before, the messages have now been held for 60 frames, about a
    // second. The change to Waiting falls somewhere after the first 20.
    both(40);
    ASSERT_EQ(host.states, std::vector<LockstepState>{LockstepState::Waiting});
    link.held[0] = false;
    const auto stood = host.driver->lockstep().nextFrame();
    // One engine frame is enough to take in the backlog and run at least six match frames, where
    // normal play would run one.
    both(1);
    EXPECT_EQ(host.driver->state(), LockstepState::Playing);
    EXPECT_GE(host.driver->lockstep().nextFrame(), stood + Lockstep::kDelayFrames) << "catching up runs ahead";

    link.held[0] = true;
    both(static_cast<int>(LockstepDriver::kAbandonSeconds * 60) + 2);
    EXPECT_EQ(host.driver->state(), LockstepState::Abandoned);
    EXPECT_EQ(guest.driver->state(), LockstepState::Abandoned) << "the guest waits for the host, who stood still";
}

TEST(LockstepDriver, HeadlessFramesWaitForTheOtherSideAndAForcedDifferenceIsAMismatch) {
    LinkedTransports link;
    double clock = 0;
    Device host(link, 0, clock, true), guest(link, 1, clock, true);
    // The host goes first in each round and still need not wait: frame f needs what the guest gave
    // while running frame f - 6, which was sent in an earlier round. So each engine frame runs
    // exactly one match frame, though the clock never moves.
    for (int f = 0; f < 30; ++f) {
        host.t.engine.frame(LockstepDriver::kFrameSeconds);
        guest.t.engine.frame(LockstepDriver::kFrameSeconds);
    }
    EXPECT_EQ(host.driver->lockstep().nextFrame(), 30u);
    // one table alone is pushed: the next hash tells
    host.t.get<RigidBody>("Disc").addImpulse({0, 0.001f, 0});
    // The push comes after frame 29, so frame 59 is the first hash to show it. The bound of 100
    // only ends the loop if no mismatch is found.
    for (int f = 0; f < 100 && host.driver->state() == LockstepState::Playing; ++f) {
        host.t.engine.frame(LockstepDriver::kFrameSeconds);
        guest.t.engine.frame(LockstepDriver::kFrameSeconds);
    }
    EXPECT_EQ(host.driver->state(), LockstepState::Mismatch);
    EXPECT_EQ(host.driver->mismatchFrame(), 59u);
}

TEST(LockstepDriver, LeavingStopsTheOtherSideOnceItRanEveryFrameTheLeaverGave) {
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "in a window");
        LinkedTransports link;
        double clock = 0;
        Device host(link, 0, clock, headless), guest(link, 1, clock, headless);
        for (int f = 0; f < 20; ++f) {
            clock += LockstepDriver::kFrameSeconds;
            host.t.engine.frame(LockstepDriver::kFrameSeconds);
            guest.t.engine.frame(LockstepDriver::kFrameSeconds);
        }
        guest.t.engine.input().queueKey("A", true);
        clock += LockstepDriver::kFrameSeconds;
        // The guest runs one frame alone, which puts it ahead. Without a window, it runs frame 20
        // and gives frame 26 with A in it, so `given` is 27 while the host's next frame is 20.
        guest.t.engine.frame(LockstepDriver::kFrameSeconds);
        const std::uint32_t given = guest.driver->lockstep().known(1);
        ASSERT_GT(given, host.driver->lockstep().nextFrame() + 1) << "the guest is ahead of the host";
        guest.driver->leave();
        EXPECT_EQ(guest.driver->state(), LockstepState::Left);
        // Only the host runs from here. Its state must not change as soon as the message about
        // leaving arrives: A sits in the last frame given, so stopping early would lose that kick.
        for (int f = 0; f < 30 && host.driver->state() == LockstepState::Playing; ++f) {
            clock += LockstepDriver::kFrameSeconds;
            host.t.engine.frame(LockstepDriver::kFrameSeconds);
        }
        EXPECT_EQ(host.driver->state(), LockstepState::OtherLeft);
        EXPECT_EQ(host.driver->lockstep().nextFrame(), given) << "every frame the guest gave ran, and no more";
        EXPECT_GT(host.t.get<RigidBody>("Disc").velocity().x, 0) << "the guest's last input reached the host's table";
    }
}

TEST(LockstepDriver, PointsOfAnyScreenLandOnTheMatchScreenThroughItsCentred16By9Part) {
    // Each case gives a point on a device's screen and where it must land on the match's 1920 by
    // 1080 screen. On 1024 by 768 the 16:9 part is 1024 by 576, starting 96 pixels down, and the
    // scale is 1.875: y 384 becomes (384 - 96) × 1.875 = 540.
    struct Case {
        Vec2 screen, point, onMatch;
    } cases[] = {
        {{1920, 1080}, {960.5f, 540}, {960.5f, 540}},
        {{1280, 720}, {640, 360}, {960, 540}},
        {{1280, 720}, {1280, 0}, {1920, 0}},
        {{1024, 768}, {512, 384}, {960, 540}},    // bars above and below: 96 pixels each
        {{1024, 768}, {0, 96}, {0, 0}},
        {{2560, 1080}, {320, 1080}, {0, 1080}},  // bars left and right: 320 pixels each
    };
    for (const Case& c : cases) {
        const Vec2 got = LockstepDriver::onMatchScreen(c.point, c.screen);
        EXPECT_NEAR(got.x, c.onMatch.x, 1e-3f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(got.y, c.onMatch.y, 1e-3f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(LockstepDriver, TwoScreensOfDifferentSizesRunTheirFramesOnTheMatchScreenAndDrawOnTheirOwn) {
    LinkedTransports link;
    double clock = 0;
    const Vec2 small{1280, 720};
    Device host(link, 0, clock, true), guest(link, 1, clock, true, small);
    std::vector<Vec2> drawnOn;
    // Called while the guest draws, so it notes the screen size at that moment, which must differ
    // from the one its updates saw in the same frame.
    guest.t.engine.draw = [&](Scene&) { drawnOn.push_back(screenSize(guest.t.engine)); };
    // The centre of the small screen. Scaled by 1.5 it becomes (960, 540), and after the input
    // delay it reaches both tables in frame 6, within the ten frames run below.
    guest.t.engine.input().queuePointer({640, 360}, true);
    for (int f = 0; f < 10; ++f) {
        host.t.engine.frame(LockstepDriver::kFrameSeconds);
        guest.t.engine.frame(LockstepDriver::kFrameSeconds);
    }
    for (Device* d : {&host, &guest}) {
        const PointerNotes& notes = d->t.get<PointerNotes>("Disc");
        EXPECT_EQ(notes.pointer, (Vec2{960, 540})) << "the guest's press, on both tables";
        EXPECT_EQ(notes.screen, LockstepDriver::kMatchScreen);
    }
    // Without this check the loop below would pass even if nothing had been drawn.
    ASSERT_FALSE(drawnOn.empty());
    for (Vec2 size : drawnOn) EXPECT_EQ(size, small) << "drawn on the device's own screen";
    EXPECT_EQ(screenSize(guest.t.engine), small) << "and its own again between frames";
    ASSERT_FALSE(guest.fitted.empty());
    EXPECT_EQ(guest.fitted.back(), small) << "its views fitted to its own screen last";
}

// While the match runs, the frames' pointer is the merged one on the match's screen (the
// other side's, when it moved last); once the match lets go, each device's pointer is where
// its own rests on its own screen, so a page after the match hovers what lies under it.
TEST(LockstepDriver, OnceReleasedEachDevicesPointerIsItsOwnOnItsOwnScreen) {
    LinkedTransports link;
    double clock = 0;
    const Vec2 small{1280, 720};
    Device host(link, 0, clock, true), guest(link, 1, clock, true, small);
    // Both moves are queued before the first frame, so they meet in the same match frame, and the
    // merge puts the guest's after the host's. Its (100, 200) becomes (150, 300) on the match
    // screen, and that is where both tables see the pointer.
    host.t.engine.input().queuePointerMove({1500, 900});
    guest.t.engine.input().queuePointerMove({100, 200});
    for (int f = 0; f < 10; ++f) {
        host.t.engine.frame(LockstepDriver::kFrameSeconds);
        guest.t.engine.frame(LockstepDriver::kFrameSeconds);
    }
    const Vec2 guestOnMatch = LockstepDriver::onMatchScreen({100, 200}, small);
    EXPECT_EQ(host.t.engine.input().pointerPosition(), guestOnMatch) << "the guest's move came last in the merge";
    for (Device* d : {&host, &guest}) {
        d->driver->release();
        // The pointer is checked after one more engine frame, run once the driver has let go.
        d->t.engine.frame(LockstepDriver::kFrameSeconds);
    }
    EXPECT_EQ(host.t.engine.input().pointerPosition(), (Vec2{1500, 900}));
    EXPECT_EQ(guest.t.engine.input().pointerPosition(), (Vec2{100, 200}));
}

// The other side pressed and left before its release reached this device (the leaving press
// on the pause page): once the match lets go, this device's pointer is no longer held, so the
// player's next tap is one.
TEST(LockstepDriver, APressTheOtherSideNeverLetGoOfIsLetGoOfOnRelease) {
    LinkedTransports link;
    double clock = 0;
    Device host(link, 0, clock, true), guest(link, 1, clock, true);
    // Pressed and never let go, so the merged input keeps the pointer held on both tables.
    guest.t.engine.input().queuePointer({960, 540}, true);
    for (int f = 0; f < 10; ++f) {
        host.t.engine.frame(LockstepDriver::kFrameSeconds);
        guest.t.engine.frame(LockstepDriver::kFrameSeconds);
    }
    ASSERT_TRUE(host.t.engine.input().pointerHeld()) << "the guest's press, held on the host's table";
    host.driver->release();
    host.t.engine.frame(LockstepDriver::kFrameSeconds);
    EXPECT_FALSE(host.t.engine.input().pointerHeld());
    // A press counts as new only if the pointer was up before it. Had the guest's press stayed
    // held, this tap would not show as pointerDown().
    host.t.engine.input().queuePointer({300, 300}, true);
    host.t.engine.frame(LockstepDriver::kFrameSeconds);
    EXPECT_TRUE(host.t.engine.input().pointerDown()) << "the host's own next press is a press";

    guest.driver->release();
    guest.t.engine.frame(LockstepDriver::kFrameSeconds);
    // Letting go of the match does not simply clear the pointer: each device returns to its own
    // state, and on this one the press is still real.
    EXPECT_TRUE(guest.t.engine.input().pointerHeld()) << "the guest still holds its own";
}

TEST(LockstepDriver, AHeadlessSideAloneIsAbandonedAfterItsWait) {
    LinkedTransports link;
    double clock = 0;
    // A headless driver waits inside a single engine frame, so the test cannot move the clock
    // between frames. Each wait adds 5 ms, which makes 200 waits to a second; with a clock that
    // stood still the wait would have no end.
    link.onWait = [&clock] { clock += 0.005; };
    Device host(link, 0, clock, true);
    // The six opening frames are empty for both sides by rule, so they run although no guest
    // exists.
    for (std::uint32_t f = 0; f < Lockstep::kDelayFrames; ++f) host.t.engine.frame(LockstepDriver::kFrameSeconds);
    EXPECT_EQ(host.driver->state(), LockstepState::Playing);
    host.t.engine.frame(LockstepDriver::kFrameSeconds);
    // Both changes come from the one engine frame above, which returns only after the wait has run
    // out.
    EXPECT_EQ(host.states, (std::vector<LockstepState>{LockstepState::Waiting, LockstepState::Abandoned}));
    EXPECT_GE(clock, LockstepDriver::kAbandonSeconds);
    EXPECT_EQ(host.driver->lockstep().nextFrame(), Lockstep::kDelayFrames) << "the frame it waited for never ran";
}

}  // namespace
