#pragma once
// The software rasteriser's shapes as triangles for SDL_RenderGeometry: quads, discs, rings,
// arrows, partly filled pictures and ribbons, each with a fringe one pixel wide whose colour
// fades from the shape's to nothing, so that edges are smoothed the way the rasteriser
// smooths them (coverage 1 half a pixel inside an edge, 0 half a pixel outside).
//
// Positions are framebuffer pixels (row 0 at the top). Texture coordinates are worked out
// by the caller's TexelMap from picture coordinates (0..1 across the picture).
#include <SDL.h>

#include <vector>

#include "platform/draw/framebuffer.h"
#include "platform/draw/raster.h"

namespace platform::gpu {

// How vertex colours are given to the GPU: premultiplied by their alpha (with a blend mode
// of one and one-minus-source-alpha), or straight (SDL's standard blending).
enum class ColourForm { Premultiplied, Straight };

// Where a picture's texels lie in the texture that holds them, in texels: the picture's
// level is `width` × `height` texels from (x, y). A point t texels into the texture has the
// texture coordinate t / divisor (at most 1): the divisor is the texture's size, or one
// less on a backend that picks texel floor(coordinate × (size - 1)), so that it picks the
// texel the point lies in. No coordinate exceeds `highest`: SDL's own software backend
// reads texel floor(coordinate × size) where all three corners of a triangle share a
// coordinate, so a coordinate of 1 there reads past the texture's last texel.
struct TexelMap {
    float x = 0, y = 0, width = 1, height = 1;
    float divisorX = 1, divisorY = 1;
    float highestX = 1, highestY = 1;
    SDL_FPoint at(float u, float v) const;
};

class MeshBuilder {
public:
    explicit MeshBuilder(ColourForm form) : form_(form) {}

    // An opaque or translucent rectangle of whole pixels.
    void fill(draw::PixelBox box, draw::Pixel colour);
    // A quad as the rasteriser paints it: `tint` is the colour (premultiplied), times the
    // texture when `texels` is given. Solid one-texel textures are the caller's to fold
    // into the tint.
    void quad(const draw::Quad& quad, draw::Mask mask, float amount, draw::Pixel tint, const TexelMap* texels);
    void ribbon(const std::vector<draw::RibbonPoint>& points);

    // The lit ball (Mask::Sphere) as three layers over one grid laid on its disc: its picture
    // as far as the light dims it (blended over), then, added, the picture again where the
    // light brightens it beyond itself, and the light's white reflection. `texels` map the
    // picture twice side by side, so that its longitude runs on across the seam.
    enum class SphereLayer { Dimmed, Brightened, Shine };
    // Lays the grid the layers share; false when the ball is too small to draw.
    bool sphereGrid(const draw::Quad& quad, const draw::SphereTurn& turn);
    void sphere(SphereLayer layer, draw::Pixel tint, const TexelMap* texels);

    bool empty() const { return indices_.empty(); }
    void clear();
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    struct Corner {
        float u, v;  // picture coordinates
    };

private:
    ColourForm form_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;

    struct GridPoint {
        SDL_FPoint at;
        float u, v;  // of the picture, u in 0..1 round the ball
        float cover, light, shine;
    };
    std::vector<GridPoint> grid_;
    std::vector<int> gridTriangles_;

    // The colour times coverage, its red, green and blue also times `light`; for adding,
    // rather than blending over, when `added`.
    SDL_Color colour(draw::Pixel premultiplied, float coverage, float light = 1, bool added = false) const;
    int vertex(SDL_FPoint at, SDL_Color colour, SDL_FPoint texel);
    void triangle(int a, int b, int c);
    // A polygon given in picture coordinates, filled by the triangles `inside` (indices into
    // the corners) and smoothed along every edge; `thinnest` is its narrowest width in pixels.
    void polygon(const draw::Quad& quad, const std::vector<Corner>& corners, const std::vector<int>& inside,
                 float thinnest, draw::Pixel tint, const TexelMap* texels);
    // Rings of the ellipse inside the quad at the given radii (1: the ellipse itself), each
    // with its coverage, joined band by band; a first radius of 0 is the centre.
    void rings(const draw::Quad& quad, const std::vector<float>& radii, const std::vector<float>& coverage,
               draw::Pixel tint, const TexelMap* texels);
    void sector(const draw::Quad& quad, float amount, draw::Pixel tint, const TexelMap* texels);
};

}  // namespace platform::gpu
