#include "platform/draw/raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include "platform/draw/pixels_wide.h"
#endif

namespace platform::draw {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// The x (pixel-centre coordinate) where lo <= a + b·x <= hi; false when there is none.
bool solveSpan(float a, float b, float lo, float hi, float& xlo, float& xhi) {
    if (std::fabs(b) < 1e-9f) {
        if (a < lo || a > hi) return false;
        xlo = -std::numeric_limits<float>::infinity();
        xhi = std::numeric_limits<float>::infinity();
        return true;
    }
    float x1 = (lo - a) / b, x2 = (hi - a) / b;
    xlo = std::min(x1, x2);
    xhi = std::max(x1, x2);
    return true;
}

// Whole pixels whose centres lie in [lo, hi], within [first, last).
void pixelSpan(float lo, float hi, int first, int last, int& x0, int& x1) {
    float a = std::max(lo - 0.5f, static_cast<float>(first));
    float b = std::min(hi - 0.5f, static_cast<float>(last - 1));
    x0 = wholePixel(std::ceil(a));
    x1 = b < a ? x0 : wholePixel(std::floor(b)) + 1;
}

float saturate(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

inline Pixel sampleBilinear(const Texture::Level& l, std::int32_t fu, std::int32_t fv) {
    const std::int32_t maxU = (l.width - 1) << 16, maxV = (l.height - 1) << 16;
    fu = std::clamp(fu, 0, maxU);
    fv = std::clamp(fv, 0, maxV);
    int x0 = fu >> 16, y0 = fv >> 16;
    int x1 = std::min(x0 + 1, l.width - 1), y1 = std::min(y0 + 1, l.height - 1);
    std::uint32_t ax = (fu >> 8) & 0xFF, ay = (fv >> 8) & 0xFF;
    if (l.isCoverage()) {
        const std::uint8_t* c0 = &l.coverage[static_cast<std::size_t>(y0) * l.width];
        const std::uint8_t* c1 = &l.coverage[static_cast<std::size_t>(y1) * l.width];
        return whiteOf(mixCoverage(mixCoverage(c0[x0], c0[x1], ax), mixCoverage(c1[x0], c1[x1], ax), ay));
    }
    const Pixel* r0 = &l.texels[static_cast<std::size_t>(y0) * l.width];
    const Pixel* r1 = &l.texels[static_cast<std::size_t>(y1) * l.width];
    return mix(mix(r0[x0], r0[x1], ax), mix(r1[x0], r1[x1], ax), ay);
}

// 16.16 fixed point, rounded half away from zero without a library call.
std::int32_t fixed16(float v) {
    const float s = v * 65536.0f;
    return static_cast<std::int32_t>(s + (s >= 0 ? 0.5f : -0.5f));
}

#if defined(__SSE2__)
// Pixels from..to of a row, each the picture at (au + gu·x, av + gv·x) sampled as
// sampleBilinear() samples it (the same float steps and rounding, then the same blends),
// tinted and blended over the row, four at a time. Returns the first pixel it left.
int sampledSpanWide(Pixel* row, int from, int to, const Texture::Level& l, float au, float gu, float av, float gv,
                    float texW, float texH, const Pixel* tint) {
    const __m128 half = _mm_set1_ps(0.5f), minusHalf = _mm_set1_ps(-0.5f), zero = _mm_setzero_ps();
    // fixed16(a + g·xc times size less a half), for the four pixel centres xc
    auto fixed = [&](__m128 xc, float a, float g, float size) {
        const __m128 t = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(_mm_set1_ps(a), _mm_mul_ps(_mm_set1_ps(g), xc)), _mm_set1_ps(size)), half);
        const __m128 scaled = _mm_mul_ps(t, _mm_set1_ps(65536.0f));
        const __m128 up = _mm_cmpge_ps(scaled, zero);
        return _mm_cvttps_epi32(_mm_add_ps(scaled, _mm_or_ps(_mm_and_ps(up, half), _mm_andnot_ps(up, minusHalf))));
    };
    const std::int32_t maxU = (l.width - 1) << 16, maxV = (l.height - 1) << 16;
    const wide::Lanes tintLanes = wide::twice(tint ? *tint : 0);
    int x = from;
    for (; x + 4 <= to; x += 4) {
        const __m128 xc = _mm_add_ps(_mm_cvtepi32_ps(_mm_set_epi32(x + 3, x + 2, x + 1, x)), half);
        alignas(16) std::int32_t fu[4], fv[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(fu), fixed(xc, au, gu, texW));
        _mm_store_si128(reinterpret_cast<__m128i*>(fv), fixed(xc, av, gv, texH));
        alignas(16) Pixel corner[4][4];  // top left, top right, bottom left, bottom right, by pixel
        std::uint32_t ax[4], ay[4];
        for (int i = 0; i < 4; ++i) {
            const std::int32_t u = std::clamp(fu[i], 0, maxU), v = std::clamp(fv[i], 0, maxV);
            const int x0 = u >> 16, y0 = v >> 16;
            const int x1 = std::min(x0 + 1, l.width - 1), y1 = std::min(y0 + 1, l.height - 1);
            const std::size_t at0 = static_cast<std::size_t>(y0) * l.width, at1 = static_cast<std::size_t>(y1) * l.width;
            if (l.isCoverage()) {
                corner[0][i] = l.texel(at0 + x0), corner[1][i] = l.texel(at0 + x1);
                corner[2][i] = l.texel(at1 + x0), corner[3][i] = l.texel(at1 + x1);
            } else {
                const Pixel* r0 = &l.texels[at0];
                const Pixel* r1 = &l.texels[at1];
                corner[0][i] = r0[x0], corner[1][i] = r0[x1], corner[2][i] = r1[x0], corner[3][i] = r1[x1];
            }
            ax[i] = (u >> 8) & 0xFF, ay[i] = (v >> 8) & 0xFF;
        }
        wide::Lanes c[4][2];
        for (int k = 0; k < 4; ++k) wide::widen(_mm_load_si128(reinterpret_cast<const __m128i*>(corner[k])), c[k][0], c[k][1]);
        wide::Lanes p[2];
        for (int h = 0; h < 2; ++h) {
            const wide::Lanes wx = wide::weights(ax[2 * h], ax[2 * h + 1]), wy = wide::weights(ay[2 * h], ay[2 * h + 1]);
            p[h] = wide::mix(wide::mix(c[0][h], c[1][h], wx), wide::mix(c[2][h], c[3][h], wx), wy);
            if (tint) p[h] = wide::modulate(p[h], tintLanes);
        }
        auto* out = reinterpret_cast<__m128i*>(row + x);
        wide::Lanes d0, d1;
        wide::widen(_mm_loadu_si128(out), d0, d1);
        _mm_storeu_si128(out, wide::narrow(wide::blendOver(d0, p[0]), wide::blendOver(d1, p[1])));
    }
    return x;
}
#endif

// The pixel centres x of a row where the picture point (au + gu·x, av + gv·x) lies within
// `radius` of a disc mask's centre, in the mask's units (the disc's radius is 1). False
// when the row has none.
bool discInside(float au, float gu, float av, float gv, float radius, float& xlo, float& xhi) {
    const float A = 2 * au - 1, B = 2 * gu, C = 2 * av - 1, D = 2 * gv;
    const float a = B * B + D * D, b = 2 * (A * B + C * D), c = A * A + C * C - radius * radius;
    if (radius <= 0) return false;
    if (a < 1e-12f) {
        // the row runs along a circle round the centre: all of it or none
        xlo = -std::numeric_limits<float>::infinity();
        xhi = std::numeric_limits<float>::infinity();
        return c <= 0;
    }
    const float d = b * b - 4 * a * c;
    if (d <= 0) return false;
    const float root = std::sqrt(d);
    xlo = (-b - root) / (2 * a);
    xhi = (-b + root) / (2 * a);
    return true;
}

// An upright picture (u changes only across, v only down): the texel column and weight of
// every pixel column are worked out once for the quad, the two texel rows a pixel row falls
// between are blended once for that row, and each pixel then mixes two neighbours.
struct UprightColumns {
    std::vector<std::uint32_t> columns;  // texel << 8 | weight, by pixel column from x0
    int x0 = 0;
};

// `blended` is scratch room for the row's blend, one texel past the span's last (the last
// texel of the picture repeated beyond its edge), so that a pixel reads the same whatever
// span it is drawn in.
void uprightSpan(Pixel* row, int from, int to, const Texture::Level& l, const UprightColumns& cols,
                 std::vector<Pixel>& blended, std::int32_t fv, const Pixel* tint, bool opaque) {
    fv = std::clamp(fv, 0, (l.height - 1) << 16);
    const int y0 = fv >> 16, y1 = std::min(y0 + 1, l.height - 1);
    const std::uint32_t ay = (fv >> 8) & 0xFF;
    const std::uint32_t* c = cols.columns.data() - cols.x0;
    const int first = std::min(c[from], c[to - 1]) >> 8;
    const int end = (std::max(c[from], c[to - 1]) >> 8) + 1;
    blended.resize(static_cast<std::size_t>(end - first) + 1);
    int t = first;
    if (l.isCoverage()) {
        const std::uint8_t* c0 = &l.coverage[static_cast<std::size_t>(y0) * l.width];
        const std::uint8_t* c1 = &l.coverage[static_cast<std::size_t>(y1) * l.width];
        for (; t <= end; ++t) {
            const int texel = std::min(t, l.width - 1);
            blended[static_cast<std::size_t>(t - first)] = whiteOf(mixCoverage(c0[texel], c1[texel], ay));
        }
    }
    const Pixel* r0 = l.isCoverage() ? nullptr : &l.texels[static_cast<std::size_t>(y0) * l.width];
    const Pixel* r1 = l.isCoverage() ? nullptr : &l.texels[static_cast<std::size_t>(y1) * l.width];
#if defined(__SSE2__)
    for (const wide::Lanes w = wide::weights(ay, ay); t + 4 <= end; t += 4) {
        wide::Lanes a0, a1, b0, b1;
        wide::widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + t)), a0, a1);
        wide::widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + t)), b0, b1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&blended[static_cast<std::size_t>(t - first)]),
                         wide::narrow(wide::mix(a0, b0, w), wide::mix(a1, b1, w)));
    }
#endif
    for (; t <= end; ++t) {
        const int texel = std::min(t, l.width - 1);
        blended[static_cast<std::size_t>(t - first)] = mix(r0[texel], r1[texel], ay);
    }
    const Pixel* b = blended.data() - first;
    int x = from;
#if defined(__SSE2__)
    // four pixels at a time, then the one-pixel way for the rest
    const wide::Lanes tintLanes = wide::twice(tint ? *tint : 0);
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= to; x += 4) {
        const std::uint32_t k0 = c[x], k1 = c[x + 1], k2 = c[x + 2], k3 = c[x + 3];
        auto texels = [&](std::uint32_t next) {
            return _mm_set_epi32(static_cast<int>(b[(k3 >> 8) + next]), static_cast<int>(b[(k2 >> 8) + next]),
                                 static_cast<int>(b[(k1 >> 8) + next]), static_cast<int>(b[(k0 >> 8) + next]));
        };
        const __m128i left = texels(0), right = texels(1);
        if (!opaque && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(left, right), zero)) == 0xFFFF) continue;
        wide::Lanes l0, l1, r0, r1;
        wide::widen(left, l0, l1);
        wide::widen(right, r0, r1);
        wide::Lanes p0 = wide::mix(l0, r0, wide::weights(k0 & 0xFF, k1 & 0xFF));
        wide::Lanes p1 = wide::mix(l1, r1, wide::weights(k2 & 0xFF, k3 & 0xFF));
        auto* out = reinterpret_cast<__m128i*>(row + x);
        if (tint) {
            p0 = wide::modulate(p0, tintLanes);
            p1 = wide::modulate(p1, tintLanes);
        }
        if (!opaque) {
            wide::Lanes d0, d1;
            wide::widen(_mm_loadu_si128(out), d0, d1);
            p0 = wide::blendOver(d0, p0);
            p1 = wide::blendOver(d1, p1);
        }
        _mm_storeu_si128(out, wide::narrow(p0, p1));
    }
#endif
    if (opaque && !tint) {
        for (; x < to; ++x) {
            const std::uint32_t k = c[x], t = k >> 8;
            row[x] = mix(b[t], b[t + 1], k & 0xFF);
        }
        return;
    }
    for (; x < to; ++x) {
        const std::uint32_t k = c[x], t = k >> 8;
        Pixel p = mix(b[t], b[t + 1], k & 0xFF);
        if (tint) p = modulate(p, *tint);
        row[x] = blendOver(row[x], p);
    }
}

// Coverage of the masked shape at picture point (u, v); pu and pv are pixels per unit of u and v.
float maskCoverage(Mask mask, float amount, float u, float v, float pu, float pv) {
    switch (mask) {
        case Mask::None: return 1;
        case Mask::Disc:
        case Mask::Ring: {
            float dx = 2 * u - 1, dy = 2 * v - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float perPixel = 2 / std::max(std::min(pu, pv), 1e-3f);  // r units per pixel
            float outer = saturate((1 - r) / perPixel + 0.5f);
            if (mask == Mask::Disc) return outer;
            return std::min(outer, saturate((r - amount) / perPixel + 0.5f));
        }
        case Mask::Arrow: {
            const float shaftEnd = kArrow.shaftEnd, shaftHalf = kArrow.shaftHalf, headStart = kArrow.headStart;
            float off = std::fabs(v - 0.5f);
            float shaft = std::min({(shaftHalf - off) * pv, (shaftEnd - u) * pu, u * pu});
            float headHalf = 0.5f * (1 - u) / (1 - headStart);
            // distance across the slanted side, measured roughly perpendicular to it
            float slope = pv / std::max(pu, 1e-3f) * 0.5f / (1 - headStart);
            float head = std::min((headHalf - off) * pv / std::sqrt(1 + slope * slope), (u - headStart) * pu);
            return saturate(std::max(shaft, head) + 0.5f);
        }
        case Mask::FillHorizontal: return saturate((amount - u) * pu + 0.5f);
        case Mask::Sphere: return 1;  // drawn by drawSphere
        case Mask::FillRadial: {
            if (amount >= 1) return 1;
            float angle = std::atan2(u - 0.5f, 0.5f - v);
            if (angle < 0) angle += kTwoPi;
            return angle <= amount * kTwoPi ? 1.0f : 0.0f;
        }
    }
    return 1;
}

// The ball: a disc of the quad's size at its centre, never squashed whatever the quad's
// shape, lit from the top left in screen space, its picture read through the ball's turn.
float sphereRadius(const Quad& q) {
    return 0.25f * (std::sqrt(q.u.x * q.u.x + q.u.y * q.u.y) + std::sqrt(q.v.x * q.v.x + q.v.y * q.v.y));
}

void drawSphere(Framebuffer& target, PixelBox clip, const Quad& q, const Paint& paint) {
    const Vec2 centre = q.origin + (q.u + q.v) * 0.5f;
    const float radius = sphereRadius(q);
    if (radius < 0.5f) return;
    PixelBox box = quadReach(q, paint).intersect(clip).intersect(target.box());
    if (box.empty()) return;

    const Texture::Level* level = nullptr;
    if (paint.texture && !paint.texture->empty()) {
        // about one texel a pixel round the ball's middle
        float density = paint.texture->width() / (kTwoPi * radius);
        std::size_t i = 0;
        while (density > 1.5f && i + 1 < paint.texture->levels()) {
            density *= 0.5f;
            ++i;
        }
        level = &paint.texture->level(i);
    }
    const SphereTurn& turn = paint.sphere;
    for (int y = box.y0; y < box.y1; ++y) {
        const float sy = (centre.y - (y + 0.5f)) / radius;
        for (int x = box.x0; x < box.x1; ++x) {
            const float sx = (x + 0.5f - centre.x) / radius;
            const float r2 = sx * sx + sy * sy;
            const float cover = saturate((1 - std::sqrt(r2)) * radius + 0.5f);
            if (cover <= 0) continue;
            const float sz = std::sqrt(std::max(0.0f, 1 - r2));
            Pixel base = paint.tint;
            if (level) {
                const Vec3 d = turn.right * sx + turn.up * sy + turn.toViewer * sz;
                float u = 0.5f + std::atan2(d.x, d.z) / kTwoPi;
                float v = std::acos(clamp(d.y, -1, 1)) / kPi;
                // no seam where the longitude wraps: sample inside the picture
                u = clamp(u, 0.5f / level->width, 1 - 0.5f / level->width);
                base = modulate(sampleBilinear(*level, fixed16(u * level->width - 0.5f), fixed16(v * level->height - 0.5f)),
                                paint.tint);
            }
            const auto [light, shine] = sphereLightAt(sx, sy, sz);
            const std::uint32_t a = alpha(base);
            auto channel = [&](std::uint32_t c) {
                float lit = c * light + shine * a;
                return static_cast<std::uint32_t>(std::min(lit, static_cast<float>(a)));
            };
            Pixel p = pack(channel(red(base)), channel(green(base)), channel(blue(base)), a);
            target.at(x, y) = blendOver(target.at(x, y), cover >= 1 ? p : scaled(p, static_cast<std::uint32_t>(cover * 256)));
        }
    }
}

}  // namespace

SphereLight sphereLightAt(float sx, float sy, float sz) {
    constexpr float lx = -0.45f, ly = 0.55f, lz = 0.70f;  // toward the light, screen space, y up
    const float diffuse = std::max(0.0f, sx * lx + sy * ly + sz * lz);
    const float h = std::max(0.0f, 2 * diffuse * sz - lz);  // the light's reflection toward the viewer
    const float h4 = h * h * h * h, h16 = h4 * h4 * h4 * h4;
    return {0.42f + 0.68f * diffuse, 0.55f * h16};
}

PixelBox quadReach(const Quad& q, const Paint& paint) {
    if (paint.mask == Mask::Sphere) {
        const Vec2 centre = q.origin + (q.u + q.v) * 0.5f;
        const float radius = sphereRadius(q);
        return {wholePixel(std::floor(centre.x - radius)) - 1, wholePixel(std::floor(centre.y - radius)) - 1,
                wholePixel(std::ceil(centre.x + radius)) + 1, wholePixel(std::ceil(centre.y + radius)) + 1};
    }
    const Vec2 corners[4] = {q.origin, q.origin + q.u, q.origin + q.v, q.origin + q.u + q.v};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return {wholePixel(std::floor(minX)) - 1, wholePixel(std::floor(minY)) - 1, wholePixel(std::ceil(maxX)) + 1,
            wholePixel(std::ceil(maxY)) + 1};
}

void drawQuad(Framebuffer& target, PixelBox clip, const Quad& q, const Paint& paint, PixelBox part) {
    if (paint.mask == Mask::Sphere) {
        // every pixel of the ball is worked out on its own, so clipping to the part is enough
        drawSphere(target, clip.intersect(part), q, paint);
        return;
    }
    const float det = q.u.x * q.v.y - q.u.y * q.v.x;
    if (std::fabs(det) < 1e-3f) return;  // seen edge on
    if (paint.texture && paint.texture->empty()) return;
    const Vec2 gu{q.v.y / det, -q.v.x / det};  // change of u per pixel
    const Vec2 gv{-q.u.y / det, q.u.x / det};
    const float lenU = std::sqrt(gu.x * gu.x + gu.y * gu.y), lenV = std::sqrt(gv.x * gv.x + gv.y * gv.y);
    const float pu = 1 / lenU, pv = 1 / lenV;  // pixels per picture width and height
    const float hu = 0.5f * lenU, hv = 0.5f * lenV;
    // A pixel centre less than this far inside the smoothed edge's outer end gets under a
    // 256th of cover, which weighs to nothing: it is not visited.
    constexpr float kNoCover = 0.5f - 1.0f / 512;
    const float ou = kNoCover * lenU, ov = kNoCover * lenV;

    // Spans and steps are worked out over the whole clipped quad and only the writes are
    // held to the part, so that a quad drawn in parts is the quad drawn whole.
    const PixelBox box = quadReach(q, paint).intersect(clip).intersect(target.box());
    const PixelBox written = box.intersect(part);
    if (written.empty()) return;

    // The picture level whose texels are about one pixel apart.
    const Texture::Level* level = nullptr;
    bool plain = !paint.texture;
    Pixel colour = paint.tint;
    if (paint.texture) {
        if (paint.texture->solid()) {
            plain = true;
            colour = modulate(paint.texture->level(0).texel(0), paint.tint);
        } else {
            level = &paint.texture->level(
                paint.texture->levelFor(std::max(lenU * paint.texture->width(), lenV * paint.texture->height())));
        }
    }
    if (plain && alpha(colour) == 0) return;
    const bool tinted = paint.tint != pack(255, 255, 255, 255);
    const float texW = level ? static_cast<float>(level->width) : 0, texH = level ? static_cast<float>(level->height) : 0;
    const std::int32_t stepU = level ? fixed16(gu.x * texW) : 0, stepV = level ? fixed16(gv.x * texH) : 0;

    // Upright pictures (the pitch, borders, most of the table) take the quick way.
    UprightColumns upright;
    std::vector<Pixel> blended;
    const bool isUpright = level && stepV == 0 && fixed16(gu.y * texW) == 0;
    if (isUpright) {
        upright.x0 = box.x0;
        upright.columns.resize(static_cast<std::size_t>(box.x1 - box.x0));
        const std::int32_t maxU = (level->width - 1) << 16;
        for (int x = box.x0; x < box.x1; ++x) {
            // u along a row, the same on every row
            std::int32_t fu = std::clamp(fixed16((gu.x * (x + 0.5f - q.origin.x)) * texW - 0.5f), 0, maxU);
            upright.columns[static_cast<std::size_t>(x - box.x0)] = static_cast<std::uint32_t>(fu >> 16) << 8 | ((fu >> 8) & 0xFF);
        }
    }
    const bool opaqueTexture = paint.texture && paint.texture->opaque() && alpha(paint.tint) == 255;
    // Within this of a disc's centre (its radius 1) the mask covers a pixel wholly, with a
    // hundredth of a pixel to spare for rounding; only the rim goes the edge's way.
    const float discPerPixel = 2 / std::max(std::min(pu, pv), 1e-3f);
    const float discInner = 1 - 0.51f * discPerPixel;
    // Beyond half a pixel outside its rim a disc or ring covers nothing; a pixel more is
    // left for rounding.
    const bool discLike = paint.mask == Mask::Disc || paint.mask == Mask::Ring;
    const float discOuter = 1 + 1.5f * discPerPixel;
    auto texel = [&](float u, float v) {
        if (plain) return colour;
        Pixel p = sampleBilinear(*level, fixed16(u * texW - 0.5f), fixed16(v * texH - 0.5f));
        return tinted ? modulate(p, paint.tint) : p;
    };

    for (int y = written.y0; y < written.y1; ++y) {
        const float yc = y + 0.5f;
        const float au = gu.y * (yc - q.origin.y) - gu.x * q.origin.x;
        const float av = gv.y * (yc - q.origin.y) - gv.x * q.origin.x;
        float ulo, uhi, vlo, vhi;
        if (!solveSpan(au, gu.x, -ou, 1 + ou, ulo, uhi) || !solveSpan(av, gv.x, -ov, 1 + ov, vlo, vhi)) continue;
        int x0, x1;
        pixelSpan(std::max(ulo, vlo), std::min(uhi, vhi), box.x0, box.x1, x0, x1);
        if (discLike) {
            if (!discInside(au, gu.x, av, gv.x, discOuter, ulo, uhi)) continue;
            const int first = x0, last = x1;
            pixelSpan(ulo, uhi, first, last, x0, x1);
        }
        if (x1 <= x0) continue;
        int i0 = x0, i1 = x0;  // pixels wholly inside, where no edge or mask needs weighing
        if (paint.mask == Mask::None && solveSpan(au, gu.x, hu, 1 - hu, ulo, uhi) &&
            solveSpan(av, gv.x, hv, 1 - hv, vlo, vhi)) {
            pixelSpan(std::max(ulo, vlo), std::min(uhi, vhi), x0, x1, i0, i1);
            if (i1 <= i0) i0 = i1 = x0;
        } else if (paint.mask == Mask::Disc && discInside(au, gu.x, av, gv.x, discInner, ulo, uhi)) {
            pixelSpan(ulo, uhi, x0, x1, i0, i1);
            if (i1 <= i0) i0 = i1 = x0;
        }
        Pixel* row = &target.at(0, y);

        auto edgePixel = [&](int x) {
            const float xc = x + 0.5f;
            const float u = au + gu.x * xc, v = av + gv.x * xc;
            float cover = discLike
                              ? 1.0f
                              : saturate(std::min(std::min(u, 1 - u) * pu, std::min(v, 1 - v) * pv) + 0.5f);
            cover = std::min(cover, maskCoverage(paint.mask, paint.amount, u, v, pu, pv));
            if (cover <= 0) return;
            Pixel p = texel(saturate(u), saturate(v));
            row[x] = blendOver(row[x], cover >= 1 ? p : scaled(p, static_cast<std::uint32_t>(cover * 256)));
        };

        for (int x = std::max(x0, written.x0); x < std::min(i0, written.x1); ++x) edgePixel(x);
        if (const int from = std::max(i0, written.x0), to = std::min(i1, written.x1); from < to) {
            if (paint.mask == Mask::Disc && !plain) {
                // the picture as the edge's way samples it, less the weighing
                int x = from;
#if defined(__SSE2__)
                x = sampledSpanWide(row, from, to, *level, au, gu.x, av, gv.x, texW, texH, tinted ? &paint.tint : nullptr);
#endif
                for (; x < to; ++x) {
                    const float xc = x + 0.5f;
                    row[x] = blendOver(row[x], texel(au + gu.x * xc, av + gv.x * xc));
                }
            } else if (plain) {
                if (alpha(colour) == 255) {
                    std::fill(row + from, row + to, colour);
                } else {
                    for (int x = from; x < to; ++x) row[x] = blendOver(row[x], colour);
                }
            } else {
                // stepped from the span's first pixel, whatever part of it is written
                const float xc = i0 + 0.5f;
                std::int32_t fu = fixed16((au + gu.x * xc) * texW - 0.5f) + (from - i0) * stepU;
                std::int32_t fv = fixed16((av + gv.x * xc) * texH - 0.5f) + (from - i0) * stepV;
                if (isUpright) {
                    uprightSpan(row, from, to, *level, upright, blended, fv, tinted ? &paint.tint : nullptr, opaqueTexture);
                } else {
                    for (int x = from; x < to; ++x, fu += stepU, fv += stepV) {
                        Pixel p = sampleBilinear(*level, fu, fv);
                        if (tinted) p = modulate(p, paint.tint);
                        row[x] = blendOver(row[x], p);
                    }
                }
            }
        }
        for (int x = std::max(i1, written.x0); x < std::min(x1, written.x1); ++x) edgePixel(x);
    }
}

namespace {

struct RibbonVertex {
    Vec2 p;
    float r, g, b, a;  // premultiplied, 0..1
    float across;      // -1 .. 1 across the ribbon
    float halfWidth;   // pixels
};

RibbonVertex vertexAt(const RibbonPoint& pt, Vec2 normal, float side) {
    Pixel c = pt.colour;
    return {pt.position + normal * (side * pt.halfWidth), red(c) / 255.0f, green(c) / 255.0f, blue(c) / 255.0f,
            alpha(c) / 255.0f, side, pt.halfWidth};
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Fills a triangle; shared edges are filled once (a pixel centre exactly on an edge
// belongs to the triangle on the edge's left or top only).
void fillTriangle(Framebuffer& target, PixelBox clip, RibbonVertex a, RibbonVertex b, RibbonVertex c) {
    float area = cross(b.p - a.p, c.p - a.p);
    if (std::fabs(area) < 1e-4f) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    PixelBox box{wholePixel(std::floor(std::min({a.p.x, b.p.x, c.p.x}))),
                 wholePixel(std::floor(std::min({a.p.y, b.p.y, c.p.y}))),
                 wholePixel(std::ceil(std::max({a.p.x, b.p.x, c.p.x}))) + 1,
                 wholePixel(std::ceil(std::max({a.p.y, b.p.y, c.p.y}))) + 1};
    box = box.intersect(clip).intersect(target.box());
    auto topLeft = [](Vec2 from, Vec2 to) {
        Vec2 e = to - from;
        return (e.y == 0 && e.x < 0) || e.y > 0;
    };
    const bool tl0 = topLeft(b.p, c.p), tl1 = topLeft(c.p, a.p), tl2 = topLeft(a.p, b.p);
    for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float w0 = cross(c.p - b.p, p - b.p), w1 = cross(a.p - c.p, p - c.p), w2 = cross(b.p - a.p, p - a.p);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
            w0 /= area, w1 /= area, w2 /= area;
            float across = std::fabs(w0 * a.across + w1 * b.across + w2 * c.across);
            float half = w0 * a.halfWidth + w1 * b.halfWidth + w2 * c.halfWidth;
            float cover = saturate((1 - across) * half + 0.5f) * (1 - 0.5f * across * across);
            auto ch = [&](float va, float vb, float vc) {
                return static_cast<std::uint32_t>(saturate((w0 * va + w1 * vb + w2 * vc) * cover) * 255 + 0.5f);
            };
            Pixel px = pack(ch(a.r, b.r, c.r), ch(a.g, b.g, c.g), ch(a.b, b.b, c.b), ch(a.a, b.a, c.a));
            target.at(x, y) = blendOver(target.at(x, y), px);
        }
    }
}

}  // namespace

void drawRibbon(Framebuffer& target, PixelBox clip, const std::vector<RibbonPoint>& points) {
    if (points.size() < 2) return;
    std::vector<Vec2> normals(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 prev = points[i > 0 ? i - 1 : i].position, next = points[i + 1 < points.size() ? i + 1 : i].position;
        Vec2 d = next - prev;
        float len = d.length();
        normals[i] = len > 1e-4f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        RibbonVertex l0 = vertexAt(points[i], normals[i], -1), r0 = vertexAt(points[i], normals[i], 1);
        RibbonVertex l1 = vertexAt(points[i + 1], normals[i + 1], -1), r1 = vertexAt(points[i + 1], normals[i + 1], 1);
        fillTriangle(target, clip, l0, r0, r1);
        fillTriangle(target, clip, l0, r1, l1);
    }
}

PixelBox ribbonReach(const std::vector<RibbonPoint>& points) {
    if (points.size() < 2) return {};
    float minX = points[0].position.x, maxX = minX, minY = points[0].position.y, maxY = minY;
    for (const RibbonPoint& p : points) {
        const float r = std::fabs(p.halfWidth);
        minX = std::min(minX, p.position.x - r), maxX = std::max(maxX, p.position.x + r);
        minY = std::min(minY, p.position.y - r), maxY = std::max(maxY, p.position.y + r);
    }
    return {wholePixel(std::floor(minX)) - 1, wholePixel(std::floor(minY)) - 1, wholePixel(std::ceil(maxX)) + 1,
            wholePixel(std::ceil(maxY)) + 1};
}

}  // namespace platform::draw
