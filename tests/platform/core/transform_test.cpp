// World positions and rotations are kept between reads: every change above an object (a
// move, a turn, a new scale, a new parent) must show in what it reads next.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace {

using platform::Quat;
using platform::Transform;
using platform::Vec3;

// Turning by an angle goes through rounded arithmetic, so components are compared within 1e-5
// rather than exactly.
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(Transform, AnObjectReadsItsWorldPoseAfreshAfterEveryChangeAboveIt) {
    platform::Engine engine{"."};
    platform::Scene scene{engine, "Poses"};
    Transform& root = scene.createObject("Root").transform();
    Transform& arm = scene.createObject("Arm", &root).transform();
    Transform& hand = scene.createObject("Hand", &arm).transform();
    Transform& other = scene.createObject("Other").transform();
    arm.setLocalPosition({1, 0, 0});
    hand.setLocalPosition({1, 0, 0});
    expectNear(hand.position(), {2, 0, 0}, "read once, so that it is kept");

    root.setLocalPosition({0, 5, 0});
    expectNear(hand.position(), {2, 5, 0}, "the root moved");

    arm.setLocalRotation(Quat::angleAxis(90, {0, 0, 1}));
    // The quarter turn takes the hand's offset (1, 0, 0) to (0, 1, 0); with the arm at (1, 5, 0)
    // that gives (1, 6, 0).
    expectNear(hand.position(), {1, 6, 0}, "the arm turned");
    expectNear(hand.rotation().rotate({1, 0, 0}), {0, 1, 0}, "and the hand with it");

    root.setLocalScale({2, 2, 2});
    // The scale doubles the arm's offset to (2, 0, 0) and the hand's to (0, 2, 0), but not the
    // root's own position (0, 5, 0).
    expectNear(hand.position(), {2, 7, 0}, "the root grew");

    other.setLocalPosition({10, 0, 0});
    other.setLocalRotation(Quat::angleAxis(180, {0, 0, 1}));
    // Under a parent at (10, 0, 0) turned by 180 degrees, staying at (2, 7, 0) takes a local
    // position of (8, -7, 0).
    hand.setParent(&other);
    expectNear(hand.position(), {2, 7, 0}, "a new parent keeps the world position");
    other.setLocalPosition({20, 0, 0});
    // The local x of 8 points backwards under the half turn: 20 - 8 = 12.
    expectNear(hand.position(), {12, 7, 0}, "and moves it from then on");
    expectNear(hand.rotation().rotate({1, 0, 0}), {0, 1, 0}, "the world rotation was kept too");

    hand.setParent(nullptr, false);
    // The two readings are compared with each other, so no particular position is expected here.
    expectNear(hand.position(), hand.localPosition(), "without a parent the local pose is the world's");
}

}  // namespace
