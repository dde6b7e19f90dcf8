#pragma once
// Drawing one scene through both of the game's paths and telling how far the pictures
// differ: the software renderer, and the GPU path, driven through SDL's own software
// renderer backend and through OpenGL on SDL's offscreen video driver (neither needs a
// display).
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/draw/framebuffer.h"
#include "platform/draw/scene_renderer.h"
#include "platform/gpu/gpu_renderer.h"

namespace drawtest {

// The scene as the GPU path draws it through SDL's software backend, read back.
inline platform::draw::Framebuffer drawnOnGpu(platform::Scene& scene, platform::draw::SceneRenderer& scenes, int width,
                                              int height) {
    platform::draw::Framebuffer picture;
    picture.resize(width, height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer) {
        {
            platform::gpu::GpuRenderer gpu(renderer, scenes);
            SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);  // shows wherever nothing is drawn
            SDL_RenderClear(renderer);
            gpu.submit(scenes.record(scene));
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels().data(),
                                 width * static_cast<int>(sizeof(platform::draw::Pixel)));
        }
        SDL_DestroyRenderer(renderer);
    }
    if (surface) SDL_FreeSurface(surface);
    return picture;
}

// The scene as the GPU path draws it through an OpenGL renderer on SDL's offscreen video
// driver (Mesa's software GL needs no display); nullopt when there is none.
inline std::optional<platform::draw::Framebuffer> drawnOnGl(platform::Scene& scene,
                                                            platform::draw::SceneRenderer& scenes, int width,
                                                            int height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_VideoInit("offscreen") != 0) return std::nullopt;
    SDL_Window* window = SDL_CreateWindow("two paths", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) {
        SDL_VideoQuit();
        return std::nullopt;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    std::optional<platform::draw::Framebuffer> picture;
    if (renderer) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        if (w == width && h == height) {
            picture.emplace();
            picture->resize(width, height);
            platform::gpu::GpuRenderer gpu(renderer, scenes);
            SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
            SDL_RenderClear(renderer);
            gpu.submit(scenes.record(scene));
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels().data(),
                                 width * static_cast<int>(sizeof(platform::draw::Pixel)));
        }
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
    return picture;
}

// The picture at 1/factor of its size, each pixel the mean of the block it stands for.
inline platform::draw::Framebuffer shrunk(const platform::draw::Framebuffer& f, int factor) {
    using namespace platform::draw;
    Framebuffer out;
    out.resize(f.width() / factor, f.height() / factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            std::uint32_t sum[3] = {0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    Pixel p = f.at(x * factor + dx, y * factor + dy);
                    sum[0] += red(p), sum[1] += green(p), sum[2] += blue(p);
                }
            const std::uint32_t n = static_cast<std::uint32_t>(factor * factor);
            out.at(x, y) = pack(sum[0] / n, sum[1] / n, sum[2] / n, 255);
        }
    return out;
}

struct Difference {
    double mean[3] = {0, 0, 0};  // per channel, over the whole picture, 0..255
    int largestRegion = 0;       // pixels in the largest connected patch that differs
    int regionX = -1, regionY = -1;
};

// A pixel differs when one of its channels lies further than `tolerance` outside what the
// reference shows around it (the pixels up to `reach` away each way): a picture shifted by
// less than `reach` pixels, or smoothed differently along an edge or a glyph, does not differ.
inline Difference compare(const platform::draw::Framebuffer& reference, const platform::draw::Framebuffer& other,
                          int reach, int tolerance = 24) {
    using namespace platform::draw;
    Difference d;
    const int w = reference.width(), h = reference.height();
    if (other.width() != w || other.height() != h) {
        d.largestRegion = w * h;
        return d;
    }
    std::vector<char> differs(static_cast<std::size_t>(w) * h, 0);
    double sums[3] = {0, 0, 0};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel o = other.at(x, y), r = reference.at(x, y);
            const std::uint32_t oc[3] = {red(o), green(o), blue(o)}, rc[3] = {red(r), green(r), blue(r)};
            bool outside = false;
            for (int c = 0; c < 3; ++c) {
                sums[c] += std::abs(static_cast<int>(oc[c]) - static_cast<int>(rc[c]));
                int lo = 255, hi = 0;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        int nx = std::clamp(x + dx, 0, w - 1), ny = std::clamp(y + dy, 0, h - 1);
                        Pixel n = reference.at(nx, ny);
                        int v = static_cast<int>(c == 0 ? red(n) : c == 1 ? green(n) : blue(n));
                        lo = std::min(lo, v), hi = std::max(hi, v);
                    }
                int v = static_cast<int>(oc[c]);
                outside = outside || v < lo - tolerance || v > hi + tolerance;
            }
            differs[static_cast<std::size_t>(y) * w + x] = outside ? 1 : 0;
        }
    for (int c = 0; c < 3; ++c) d.mean[c] = sums[c] / (static_cast<double>(w) * h);

    // the largest patch of differing pixels touching one another, corners included
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (differs[static_cast<std::size_t>(start)] != 1) continue;
        int size = 0;
        stack.assign(1, start);
        differs[static_cast<std::size_t>(start)] = 2;
        while (!stack.empty()) {
            int i = stack.back();
            stack.pop_back();
            ++size;
            int x = i % w, y = i / w;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    std::size_t n = static_cast<std::size_t>(ny) * w + nx;
                    if (differs[n] != 1) continue;
                    differs[n] = 2;
                    stack.push_back(static_cast<int>(n));
                }
        }
        if (size > d.largestRegion) {
            d.largestRegion = size;
            d.regionX = start % w;
            d.regionY = start / w;
        }
    }
    return d;
}

}  // namespace drawtest
