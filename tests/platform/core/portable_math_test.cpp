/*
 * Compares the portable sine, cosine, tangent and their inverses with the C library, first over
 * random inputs and then at chosen edges. Distances in the random test are counted in
 * representable values, so one bound fits small and large results alike. There the library's
 * double result judges both overloads: cast to float for the float one, as it is for the double
 * one. The edge table asks for exact equality instead.
 */
#include "platform/core/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

namespace {

namespace pm = platform::portable;

// How many representable values lie between a and b.
template <class F, class I>
I steps(F a, F b) {
    // Read as an integer, a negative float's bits run the wrong way: -0.0 is the minimum and the
    // next value below it is the minimum plus one. Subtracting from the minimum turns these into 0
    // and -1, so the integers rise with the floats and both zeros meet at 0.
    auto ordered = [](F f) {
        const I i = std::bit_cast<I>(f);
        return i < 0 ? std::numeric_limits<I>::min() - i : i;
    };
    const I d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}
std::int32_t floatSteps(float a, float b) { return steps<float, std::int32_t>(a, b); }
std::int64_t doubleSteps(double a, double b) { return steps<double, std::int64_t>(a, b); }

// Over the angles, sides and cosines a match works with, the results are those of the C
// library's double functions rounded to float, or the float next to it; in double they are
// within a few units in the last place.
TEST(PortableMath, AgreesWithTheCLibraryToTheLastBitOfAFloat) {
    // The fixed seed brings the same inputs back on each run with the same standard library, so a
    // failure can be repeated.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> angle(-40, 40), unit(-1, 1), side(-20, 20);
    for (int i = 0; i < 20000; ++i) {
        const float a = angle(random), u = unit(random), y = side(random), x = side(random);
        // Widening a float to double is exact, so both overloads get the very same number.
        const double da = a, du = u, dy = y, dx = x;
        struct Case {
            const char* name;
            float got;
            double mine, theirs;
        };
        const Case cases[] = {
            {"sin", pm::sin(a), pm::sin(da), std::sin(da)},
            {"cos", pm::cos(a), pm::cos(da), std::cos(da)},
            {"tan", pm::tan(a), pm::tan(da), std::tan(da)},
            {"asin", pm::asin(u), pm::asin(du), std::asin(du)},
            {"acos", pm::acos(u), pm::acos(du), std::acos(du)},
            {"atan2", pm::atan2(y, x), pm::atan2(dy, dx), std::atan2(dy, dx)},
        };
        for (const Case& c : cases) {
            EXPECT_LE(floatSteps(c.got, static_cast<float>(c.theirs)), 1) << c.name << " " << a << " " << u << " " << y << " " << x;
            EXPECT_LE(doubleSteps(c.mine, c.theirs), 4) << c.name << " " << a << " " << u << " " << y << " " << x;
        }
    }
}

TEST(PortableMath, EdgesComeOutAsTheCLibrarysDo) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double got, want;
    };
    const Case cases[] = {
        {"sin 0", pm::sin(0.0), 0.0},
        {"sin -0", pm::sin(-0.0), -0.0},
        {"cos 0", pm::cos(0.0), 1.0},
        {"tan 0", pm::tan(0.0), 0.0},
        {"atan2 0 1", pm::atan2(0.0, 1.0), 0.0},
        {"atan2 0 -1", pm::atan2(0.0, -1.0), std::numbers::pi},
        {"atan2 -0 -1", pm::atan2(-0.0, -1.0), -std::numbers::pi},
        {"atan2 1 0", pm::atan2(1.0, 0.0), std::numbers::pi / 2},
        {"atan2 -1 0", pm::atan2(-1.0, 0.0), -std::numbers::pi / 2},
        {"atan2 0 0", pm::atan2(0.0, 0.0), 0.0},
        {"atan2 1 1", pm::atan2(1.0, 1.0), std::atan2(1.0, 1.0)},
        {"asin 1", pm::asin(1.0), std::numbers::pi / 2},
        {"asin -1", pm::asin(-1.0), -std::numbers::pi / 2},
        {"acos 1", pm::acos(1.0), 0.0},
        {"acos -1", pm::acos(-1.0), std::numbers::pi},
        {"acos 0", pm::acos(0.0), std::numbers::pi / 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.name;
        // 0.0 and -0.0 compare equal, so the sign of a zero needs its own check.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.name;
    }
    // NaN is unequal even to itself and so cannot stand in the table above.
    for (double v : {pm::asin(1.5), pm::acos(-2.0), pm::sin(inf), pm::cos(-inf), pm::tan(nan), pm::atan2(nan, 1.0)})
        EXPECT_TRUE(std::isnan(v));
    EXPECT_LE(std::abs(pm::sin(1e9)), 1.0) << "a huge angle still gives a sine";
}

}  // namespace
