/*
 * Turns quads, ribbons and lit balls into vertices and index triples that pile up in two shared
 * lists until clear() empties both. quad() picks an outline by mask and hands it to polygon(),
 * sector() or rings(), which place points through a Mapping and end in vertex() and triangle().
 * Smoothing is carried by vertex colours: colour() scales the tint by a coverage and the GPU
 * blends between neighbouring vertices. A ball takes two steps: sphereGrid() lays the grid, then
 * sphere() reads it for each layer wanted.
 */
#include "platform/gpu/meshes.h"

#include <algorithm>
#include <cmath>

namespace platform::gpu {

namespace {

using draw::Pixel;

// Longest a smoothed corner may reach out, in half pixels, so that sharp tips stay tips.
constexpr float kMiterLimit = 4;
// How far an outline of straight pieces may stray from the true ellipse, in pixels.
constexpr float kRoundness = 0.1f;

float saturate(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Positive when b lies clockwise of a on screen, since rows grow downwards: right (1, 0) then down
// (0, 1) gives 1.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A quad's picture coordinates and framebuffer pixels, both ways.
struct Mapping {
    // Held by reference, so the quad must outlive the mapping.
    const draw::Quad& q;
    // Signed area in pixels, negative for a mirrored quad. picture() divides by it, so quad()
    // turns edge-on quads away first.
    float det;
    explicit Mapping(const draw::Quad& quad) : q(quad), det(cross(quad.u, quad.v)) {}
    Vec2 pixel(float u, float v) const { return q.origin + q.u * u + q.v * v; }
    // Solves p - origin = u * q.u + v * q.v by Cramer's rule. Fringe points outside the quad give
    // values below 0 or above 1, which TexelMap::at() clamps.
    void picture(Vec2 p, float& u, float& v) const {
        Vec2 d = p - q.origin;
        u = cross(d, q.v) / det;
        v = cross(q.u, d) / det;
    }
    // pixels between the picture's left and right edges, and between its top and bottom
    float acrossU() const { return std::fabs(det) / std::max(q.v.length(), 1e-6f); }
    // Area over one side is the distance to the opposite side, so slanted quads get their true
    // thickness: u = (10, 0) and v = (5, 4) give 40 / 10 = 4 pixels.
    float acrossV() const { return std::fabs(det) / std::max(q.u.length(), 1e-6f); }
};

// Unit normal pointing out of the outline: a top edge walked rightwards with orientation 1 gives
// (0, -1), up the screen. Coincident points give zero, which polygon() replaces.
Vec2 normalOf(Vec2 from, Vec2 to, float orientation) {
    Vec2 e = to - from;
    float len = e.length();
    if (len < 1e-6f) return {0, 0};
    return Vec2{e.y, -e.x} * (orientation / len);
}

// Segments for an ellipse of this many pixels' radius.
int segmentsFor(float radius) {
    // Also keeps the argument of acos below from dropping under -1 for tiny radii.
    if (radius <= kRoundness * 2) return 12;
    // A chord of half angle h strays radius * (1 - cos h) from the arc; setting that to kRoundness
    // gives h, and a full turn holds pi / h chords. A radius of 50 gives h = 0.063 and 50
    // segments.
    int n = static_cast<int>(std::ceil(kPi / std::acos(1 - kRoundness / radius)));
    return std::clamp(n, 12, 256);
}

const std::vector<MeshBuilder::Corner> kWhole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const std::vector<int> kTwoTriangles{0, 1, 2, 0, 2, 3};

}  // namespace

SDL_FPoint TexelMap::at(float u, float v) const {
    // Clamped to the edge texels' centres, as the rasteriser samples.
    auto edge = [](float t, float size) { return size <= 1 ? size / 2 : std::clamp(t * size, 0.5f, size - 0.5f); };
    // The half texel margin keeps linear filtering out of neighbours in a shared texture: 8 texels
    // starting at x = 16 are read from 16.5 to 23.5.
    return {std::min(highestX, (x + edge(u, width)) / divisorX), std::min(highestY, (y + edge(v, height)) / divisorY)};
}

void MeshBuilder::clear() {
    vertices_.clear();
    indices_.clear();
}

// Coverage fades the whole colour, while light changes red, green and blue but leaves alpha alone.
// Light may exceed 1; byte() clamps the result and rounds to nearest.
SDL_Color MeshBuilder::colour(Pixel p, float coverage, float light, bool added) const {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    const float a = static_cast<float>(draw::alpha(p)), k = coverage * light;
    // SDL's standard adding multiplies by the alpha itself
    if (form_ == ColourForm::Premultiplied || added)
        return {byte(draw::red(p) * k), byte(draw::green(p) * k), byte(draw::blue(p) * k),
                added && form_ == ColourForm::Straight ? Uint8{255} : byte(a * coverage)};
    // Undoes the premultiplying, leaving coverage to the alpha: red 64 at alpha 128 becomes 128.
    // Zero alpha would divide by zero, so it gives black.
    auto straight = [&](std::uint32_t c) { return a > 0 ? byte(c * 255.0f / a * light) : Uint8{0}; };
    return {straight(draw::red(p)), straight(draw::green(p)), straight(draw::blue(p)), byte(a * coverage)};
}

// The index counts from the start of the whole batch, so shapes can be appended one after another.
int MeshBuilder::vertex(SDL_FPoint at, SDL_Color c, SDL_FPoint texel) {
    vertices_.push_back({at, c, texel});
    return static_cast<int>(vertices_.size()) - 1;
}

void MeshBuilder::triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

// Edges lie on pixel boundaries, so no fringe is needed; x1 and y1 are the far edges, so x from 2
// to 5 covers pixels 2, 3 and 4.
void MeshBuilder::fill(draw::PixelBox box, Pixel colour) {
    if (box.empty() || draw::alpha(colour) == 0) return;
    const SDL_Color c = this->colour(colour, 1);
    auto corner = [&](int x, int y) { return vertex({static_cast<float>(x), static_cast<float>(y)}, c, {0, 0}); };
    int a = corner(box.x0, box.y0), b = corner(box.x1, box.y0), d = corner(box.x1, box.y1), e = corner(box.x0, box.y1);
    triangle(a, b, d);
    triangle(a, d, e);
}

// Places each corner twice, moved inwards at full cover and outwards at none. The triangles in
// `inside` join the inner points, and two more per edge form the fringe. Picture coordinates are
// worked out again from the moved points, so the texture is not stretched.
void MeshBuilder::polygon(const draw::Quad& quad, const std::vector<Corner>& corners, const std::vector<int>& inside,
                          float thinnest, Pixel tint, const TexelMap* texels) {
    const Mapping map(quad);
    const std::size_t n = corners.size();
    std::vector<Vec2> at(n);
    float area = 0;
    for (std::size_t i = 0; i < n; ++i) at[i] = map.pixel(corners[i].u, corners[i].v);
    // Twice the signed area. A mirrored quad reverses the corners' direction, and the sign keeps
    // the normals pointing outwards.
    for (std::size_t i = 0; i < n; ++i) area += cross(at[i], at[(i + 1) % n]);
    const float orientation = area >= 0 ? 1.0f : -1.0f;

    // Thinner than a pixel: the inside shrinks to the middle and never reaches full cover.
    const float inset = std::min(0.5f, thinnest / 2);
    // A width of 0.6 pixels gives an inset of 0.3 and a cover of 0.8; from 1 pixel up they are 0.5
    // and 1.
    const SDL_Color full = colour(tint, saturate(thinnest / 2 + 0.5f)), none = colour(tint, 0);

    auto place = [&](Vec2 p, SDL_Color c) {
        float u, v;
        map.picture(p, u, v);
        return vertex({p.x, p.y}, c, texels ? texels->at(u, v) : SDL_FPoint{0, 0});
    };
    std::vector<int> inner(n), outer(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 n1 = normalOf(at[(i + n - 1) % n], at[i], orientation), n2 = normalOf(at[i], at[(i + 1) % n], orientation);
        // A zero-length edge has no normal, so the corner borrows its neighbour's.
        if (n1.length() < 0.5f) n1 = n2;
        if (n2.length() < 0.5f) n2 = n1;
        float d = 1 + dot(n1, n2);
        // Moving along this vector by t shifts both edges outwards by t: normals (0, -1) and (1,
        // 0) give (1, -1). When the edges double back d nears 0 and the sum cannot be scaled, so
        // one normal is used.
        Vec2 miter = d > 1e-3f ? (n1 + n2) * (1 / d) : n1;
        if (miter.length() > kMiterLimit) miter = miter * (kMiterLimit / miter.length());
        inner[i] = place(at[i] - miter * inset, full);
        outer[i] = place(at[i] + miter * 0.5f, none);
    }
    for (std::size_t k = 0; k + 2 < inside.size(); k += 3)
        triangle(inner[inside[k]], inner[inside[k + 1]], inner[inside[k + 2]]);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        triangle(inner[i], outer[i], outer[j]);
        triangle(inner[i], outer[j], inner[j]);
    }
}

// Expects at least one radius, in ascending order, with a coverage for each.
void MeshBuilder::rings(const draw::Quad& quad, const std::vector<float>& radii, const std::vector<float>& coverage,
                        Pixel tint, const TexelMap* texels) {
    const Mapping map(quad);
    // Sized for the widest ring and shared by the others, so that neighbouring rings join point to
    // point.
    const int segments = segmentsFor(0.5f * std::max(map.acrossU(), map.acrossV()) * radii.back());
    auto place = [&](float r, float angle, float cover) {
        float u = 0.5f + 0.5f * r * std::cos(angle), v = 0.5f + 0.5f * r * std::sin(angle);
        Vec2 p = map.pixel(u, v);
        return vertex({p.x, p.y}, colour(tint, cover), texels ? texels->at(u, v) : SDL_FPoint{0, 0});
    };
    std::vector<int> previous;
    for (std::size_t k = 0; k < radii.size(); ++k) {
        // The centre is a single vertex; a `previous` of size one then makes the next band a fan.
        if (radii[k] <= 0) {
            previous.assign(1, place(0, 0, coverage[k]));
            continue;
        }
        std::vector<int> ring(static_cast<std::size_t>(segments));
        for (int s = 0; s < segments; ++s)
            ring[static_cast<std::size_t>(s)] = place(radii[k], 2 * kPi * s / segments, coverage[k]);
        // With no previous ring nothing is joined, which leaves the hole of a ring open.
        for (int s = 0; s < segments && !previous.empty(); ++s) {
            int a = ring[static_cast<std::size_t>(s)], b = ring[static_cast<std::size_t>((s + 1) % segments)];
            if (previous.size() == 1) {
                triangle(previous[0], a, b);
            } else {
                int c = previous[static_cast<std::size_t>(s)],
                    d = previous[static_cast<std::size_t>((s + 1) % segments)];
                triangle(c, a, b);
                triangle(c, b, d);
            }
        }
        previous = std::move(ring);
    }
}

// A fan from the centre to the quad's border, with the angle measured in picture coordinates, so a
// stretched picture stretches the sweep too.
void MeshBuilder::sector(const draw::Quad& quad, float amount, Pixel tint, const TexelMap* texels) {
    const Mapping map(quad);
    const SDL_Color c = colour(tint, 1);
    auto place = [&](float u, float v) {
        Vec2 p = map.pixel(u, v);
        return vertex({p.x, p.y}, c, texels ? texels->at(u, v) : SDL_FPoint{0, 0});
    };
    // clockwise from the top: the middle of the top edge, the corners passed, the end
    const float end = amount * 2 * kPi;
    std::vector<int> rim{place(0.5f, 0)};
    const Corner corners[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    // Corners are passed at 45, 135, 225 and 315 degrees. An amount of 0.5 ends at 180, so it
    // takes the two right-hand corners and then the middle of the bottom edge.
    for (int i = 0; i < 4; ++i)
        if (kPi / 4 + i * kPi / 2 < end) rim.push_back(place(corners[i].u, corners[i].v));
    float dx = std::sin(end), dy = -std::cos(end);
    // Scales the direction until its longer part is 0.5, which lands on the border. Sine and
    // cosine are never both zero.
    float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    rim.push_back(place(0.5f + dx * t, 0.5f + dy * t));
    const int centre = place(0.5f, 0.5f);
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) triangle(centre, rim[i], rim[i + 1]);
}

void MeshBuilder::quad(const draw::Quad& q, draw::Mask mask, float amount, Pixel tint, const TexelMap* texels) {
    const Mapping map(q);
    if (std::fabs(map.det) < 1e-3f) return;  // seen edge on
    if (!texels && draw::alpha(tint) == 0) return;
    const float thickness = std::min(map.acrossU(), map.acrossV());
    switch (mask) {
        case draw::Mask::None: polygon(q, kWhole, kTwoTriangles, thickness, tint, texels); return;
        // Cuts the picture rather than squeezing it: 0.25 of a 40 pixel quad shows the picture's
        // left quarter in 10 pixels.
        case draw::Mask::FillHorizontal: {
            float a = saturate(amount);
            if (a > 0)
                polygon(q, {{0, 0}, {a, 0}, {a, 1}, {0, 1}}, kTwoTriangles, std::min(a * map.acrossU(), map.acrossV()),
                        tint, texels);
            return;
        }
        case draw::Mask::FillRadial:
            if (amount >= 1) polygon(q, kWhole, kTwoTriangles, thickness, tint, texels);
            else if (amount > 0) sector(q, amount, tint, texels);
            return;
        case draw::Mask::Arrow: {
            const draw::ArrowLook& a = draw::kArrow;
            const float top = 0.5f - a.shaftHalf, bottom = 0.5f + a.shaftHalf;
            // Clockwise from the shaft's top left, with the tip as corner 3. The outline turns
            // inwards where shaft and head meet, so a plain fan from corner 0 would spill outside
            // it; three triangles fill the head and two the shaft.
            polygon(q,
                    {{0, top},
                     {a.headStart, top},
                     {a.headStart, 0},
                     {1, 0.5f},
                     {a.headStart, 1},
                     {a.headStart, bottom},
                     {0, bottom}},
                    {1, 2, 3, 1, 3, 5, 5, 3, 4, 0, 1, 5, 0, 5, 6}, std::min(thickness, 2 * a.shaftHalf * map.acrossV()),
                    tint, texels);
            return;
        }
        case draw::Mask::Sphere: return;  // sphereGrid and sphere
        case draw::Mask::Disc:
        case draw::Mask::Ring: {
            // radii where the rasteriser's cover is 1 or 0: half a pixel either side of each edge
            const float half = 1 / std::max(std::min(map.acrossU(), map.acrossV()), 1e-3f);
            const float inner = mask == draw::Mask::Ring ? amount : -1;
            auto cover = [&](float r) {
                // Radii are fractions of the ellipse's own, so for 20 pixels across half a pixel
                // is 0.05: cover is 1 at 0.95 and 0 at 1.05.
                float c = saturate((1 - r) / (2 * half) + 0.5f);
                return inner < 0 ? c : std::min(c, saturate((r - inner) / (2 * half) + 0.5f));
            };
            std::vector<float> radii{1 - half, 1 + half};
            if (inner < 0) radii.push_back(0);
            else radii.insert(radii.end(), {inner - half, inner + half});
            // On tiny discs 1 - half falls below 0 and becomes the centre. At 0.5 pixels across
            // half is 2, leaving radii 0 and 3, and cover(0) = 0.75. Coverage is therefore worked
            // out after this clamping.
            for (float& r : radii) r = std::max(r, 0.0f);
            // A thin ring's inner and outer edges can overlap, so the order is not known
            // beforehand; rings() needs it ascending and without repeats.
            std::sort(radii.begin(), radii.end());
            radii.erase(std::unique(radii.begin(), radii.end()), radii.end());
            std::vector<float> coverage;
            for (float r : radii) coverage.push_back(cover(r));
            rings(q, radii, coverage, tint, texels);
            return;
        }
    }
}

// Replaces the previous ball's grid, so a ball's layers must be made before the next call. When it
// returns false the grid stays empty.
bool MeshBuilder::sphereGrid(const draw::Quad& q, const draw::SphereTurn& turn) {
    grid_.clear();
    gridTriangles_.clear();
    // as the rasteriser has it: a disc of the quad's mean size at its centre
    const Vec2 centre = q.origin + (q.u + q.v) * 0.5f;
    const float radius = 0.25f * (q.u.length() + q.v.length());
    if (radius < 0.5f) return false;
    const int segments = std::max(segmentsFor(radius), 24);
    const int rings = std::clamp(static_cast<int>(std::ceil(radius / 2)), 3, 32);
    const float half = 0.5f / radius;  // half a pixel, in radii
    auto point = [&](float f, float angle) {
        const float sx = f * std::cos(angle), sy = f * std::sin(angle);
        // beyond the rim (the smoothed edge) the face is read at the rim
        const float r = std::max(f, 1.0f);
        const float fx = sx / r, fy = sy / r, fz = std::sqrt(std::max(0.0f, 1 - fx * fx - fy * fy));
        const Vec3 d = turn.right * fx + turn.up * fy + turn.toViewer * fz;
        const draw::SphereLight lit = draw::sphereLightAt(fx, fy, fz);
        // u is the longitude, 0.5 where d points along +z, and v runs from 0 at d.y = 1 to 1 at
        // d.y = -1. Rounding may push d.y past 1, where acos would fail, hence the clamp.
        grid_.push_back({{centre.x + sx * radius, centre.y - sy * radius},
                         0.5f + std::atan2(d.x, d.z) / (2 * kPi),
                         std::acos(std::clamp(d.y, -1.0f, 1.0f)) / kPi,
                         saturate((1 - f) * radius + 0.5f),
                         lit.light,
                         lit.shine});
    };
    point(0, 0);
    // With a radius of 20 there are 10 rings: nine spaced evenly up to 0.975 and the last at
    // 1.025, where cover reaches 0. The minimum of 3 keeps rings - 1 above zero.
    for (int k = 1; k <= rings; ++k) {
        // rings evenly out to half a pixel inside the rim, and one half a pixel outside it
        const float f = k < rings ? (1 - half) * static_cast<float>(k) / static_cast<float>(rings - 1) : 1 + half;
        for (int s = 0; s < segments; ++s) point(f, 2 * kPi * static_cast<float>(s) / static_cast<float>(segments));
    }
    // Point 0 is the centre and ring r starts at 1 + (r - 1) * segments; the remainder closes the
    // ring.
    auto at = [segments](int ring, int s) { return ring == 0 ? 0 : 1 + (ring - 1) * segments + (s % segments); };
    for (int ring = 0; ring < rings; ++ring)
        for (int s = 0; s < segments; ++s) {
            const int a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s), d = at(ring + 1, s + 1);
            gridTriangles_.insert(gridTriangles_.end(), {a, c, d});
            // Around the centre a and b are the same point, so the second triangle would have no
            // area.
            if (ring > 0) gridTriangles_.insert(gridTriangles_.end(), {a, d, b});
        }
    return true;
}

// Splits the light because a vertex colour cannot exceed full: a light of 1.3 gives 1 to Dimmed
// and 0.3 to Brightened, which add up again on screen.
void MeshBuilder::sphere(SphereLayer layer, Pixel tint, const TexelMap* texels) {
    const bool added = layer != SphereLayer::Dimmed;
    const Pixel white = draw::pack(255, 255, 255, draw::alpha(tint));
    auto make = [&](const GridPoint& g, float uShift) {
        float light = layer == SphereLayer::Dimmed       ? std::min(g.light, 1.0f)
                      : layer == SphereLayer::Brightened ? std::max(g.light - 1, 0.0f)
                                                         : g.shine;
        SDL_Color c = colour(layer == SphereLayer::Shine ? white : tint, g.cover, light, added);
        return vertex(g.at, c, texels ? texels->at((g.u + uShift) / 2, g.v) : SDL_FPoint{0, 0});
    };
    // Taken before the grid's points are appended, so grid point k is vertex base + k.
    const int base = static_cast<int>(vertices_.size());
    for (const GridPoint& g : grid_) make(g, 0);
    for (std::size_t t = 0; t + 2 < gridTriangles_.size(); t += 3) {
        const int i[3] = {gridTriangles_[t], gridTriangles_[t + 1], gridTriangles_[t + 2]};
        float lo = 1, hi = 0;
        for (int k : i)
            lo = std::min(lo, grid_[static_cast<std::size_t>(k)].u),
            hi = std::max(hi, grid_[static_cast<std::size_t>(k)].u);
        // Corners at u = 0.95 and 0.03 are neighbours across the seam, but blending between them
        // would run back over the whole picture. Shifting the low one to 1.03 reads 0.475 to 0.515
        // of the doubled texture.
        if (!texels || hi - lo <= 0.5f) {
            triangle(base + i[0], base + i[1], base + i[2]);
            continue;
        }
        // across the seam: the low side read from the picture's second copy
        int shifted[3];
        for (int k = 0; k < 3; ++k) {
            const GridPoint& g = grid_[static_cast<std::size_t>(i[k])];
            shifted[k] = g.u < 0.5f ? make(g, 1) : base + i[k];
        }
        triangle(shifted[0], shifted[1], shifted[2]);
    }
}

void MeshBuilder::ribbon(const std::vector<draw::RibbonPoint>& points) {
    if (points.size() < 2) return;
    // places across the ribbon (-1 .. 1) where its fading is sampled; between them it is
    // taken as straight
    constexpr int kAcross = 7;
    std::vector<int> previous;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The direction at a point runs between its neighbours, so bends are shared evenly; an end
        // point stands in for its missing neighbour.
        Vec2 before = points[i > 0 ? i - 1 : i].position, after = points[i + 1 < points.size() ? i + 1 : i].position;
        Vec2 d = after - before;
        float len = d.length();
        Vec2 normal = len > 1e-4f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
        const draw::RibbonPoint& p = points[i];
        // One pixel in from the edge, where cover has reached full: a half width of 4 gives 0.75.
        // Up to a half width of 2 it meets the 0.5 sample, and that strip has no width.
        float inside = std::clamp(1 - 1 / std::max(p.halfWidth, 1e-3f), 0.5f, 1.0f);
        const float across[kAcross] = {-1, -inside, -0.5f, 0, 0.5f, inside, 1};
        std::vector<int> row(kAcross);
        for (int k = 0; k < kAcross; ++k) {
            float a = across[k];
            // Edge smoothing times a fade towards the sides: at half width 4 the middle has 1 and
            // the very edge 0.5 * 0.5 = 0.25.
            float cover = saturate((1 - std::fabs(a)) * p.halfWidth + 0.5f) * (1 - 0.5f * a * a);
            Vec2 at = p.position + normal * (a * p.halfWidth);
            row[static_cast<std::size_t>(k)] = vertex({at.x, at.y}, colour(p.colour, cover), {0, 0});
        }
        for (int k = 0; k + 1 < kAcross && !previous.empty(); ++k) {
            auto s = static_cast<std::size_t>(k);
            triangle(previous[s], previous[s + 1], row[s + 1]);
            triangle(previous[s], row[s + 1], row[s]);
        }
        previous = std::move(row);
    }
}

}  // namespace platform::gpu
