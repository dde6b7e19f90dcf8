#include "platform/core/portable_math.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace platform::portable {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// pi/2 in three parts: the first with its low 20 bits cleared, so that k times it is exact for
// any k below 2^20; the second the rest of the double nearest pi/2; the third what that double
// misses of pi/2.
constexpr double kHalfPi = kPi / 2;
constexpr double kHalfPi1 = std::bit_cast<double>(std::bit_cast<std::uint64_t>(kHalfPi) & ~std::uint64_t{0xFFFFF});
constexpr double kHalfPi2 = kHalfPi - kHalfPi1;
constexpr double kHalfPi3 = 6.123233995736766e-17;
constexpr double kLargestReduced = 1e6;

// 1/n! for the terms of the sine (odd n) and cosine (even n) series, highest first.
template <int First, int Count>
constexpr std::array<double, Count> inverseFactorials() {
    std::array<double, Count> c{};
    double f = 1;
    for (int n = 1; n <= First + 2 * (Count - 1); ++n) {
        f *= n;
        if (n >= First && (n - First) % 2 == 0) c[static_cast<std::size_t>(Count - 1 - (n - First) / 2)] = 1 / f;
    }
    return c;
}

// sin(r) and cos(r) for |r| <= pi/4: Taylor series to r^19 and r^18, whose next terms are
// below 1e-20.
double sinNear(double r) {
    static constexpr auto c = inverseFactorials<3, 9>();
    const double z = r * r;
    double p = 0;
    for (std::size_t i = 0; i < c.size(); ++i) p = p * z + ((c.size() - 1 - i) % 2 == 0 ? -c[i] : c[i]);
    return r + r * z * p;
}

double cosNear(double r) {
    static constexpr auto c = inverseFactorials<2, 9>();
    const double z = r * r;
    double p = 0;
    for (std::size_t i = 0; i < c.size(); ++i) p = p * z + ((c.size() - 1 - i) % 2 == 0 ? -c[i] : c[i]);
    return 1 + z * p;
}

struct Reduced {
    double r;      // in [-pi/4, pi/4]
    long quarter;  // x = r + quarter * pi/2
};

Reduced reduce(double x) {
    if (std::abs(x) > kLargestReduced) x = std::remainder(x, 2 * kPi);
    const double k = std::nearbyint(x / kHalfPi);
    if (k == 0) return {x, 0};
    return {((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3, static_cast<long>(k)};
}

// atan(t) for 0 <= t <= 1: shifted by pi/6 above tan(pi/12), then a series to t^29, whose next
// term is below 1e-18 there.
double atanUnit(double t) {
    constexpr double kTanTwelfth = 0.2679491924311227;  // 2 - sqrt(3)
    double shift = 0;
    if (t > kTanTwelfth) {
        const double root3 = std::sqrt(3.0);
        t = (t * root3 - 1) / (root3 + t);
        shift = kPi / 6;
    }
    const double z = t * t;
    double p = 0;
    for (int n = 29; n >= 3; n -= 2) p = p * z + ((n / 2) % 2 == 1 ? -1.0 : 1.0) / n;
    return shift + (t + t * z * p);
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0) return x;  // keeping the sign of a zero
    const auto [r, q] = reduce(x);
    switch (q & 3) {
        case 0: return sinNear(r);
        case 1: return cosNear(r);
        case 2: return -sinNear(r);
        default: return -cosNear(r);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) return kNaN;
    const auto [r, q] = reduce(x);
    switch (q & 3) {
        case 0: return cosNear(r);
        case 1: return -sinNear(r);
        case 2: return -cosNear(r);
        default: return sinNear(r);
    }
}

double tan(double x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0) return x;  // keeping the sign of a zero
    const auto [r, q] = reduce(x);
    return (q & 1) ? -cosNear(r) / sinNear(r) : sinNear(r) / cosNear(r);
}

double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const double ax = std::abs(x), ay = std::abs(y);
    double a;
    if (std::isinf(ax) && std::isinf(ay)) a = kPi / 4;
    else if (ay <= ax) a = ax == 0 ? 0 : atanUnit(ay / ax);
    else a = kHalfPi - atanUnit(ax / ay);
    if (std::signbit(x)) a = kPi - a;
    return std::copysign(a, y);
}

double asin(double x) { return atan2(x, std::sqrt((1 - x) * (1 + x))); }

double acos(double x) { return atan2(std::sqrt((1 - x) * (1 + x)), x); }

}  // namespace platform::portable
