/*
 * Turns recorded draw commands into triangles and hands them to SDL in batches. draw() passes a
 * changed list to submit(), whose queue() goes through the commands; each one first calls batch()
 * to choose texture, clip and blending, then adds its shape to mesh_. A change in any of the three
 * makes batch() flush what has gathered, which keeps the drawing in command order. textures_ holds
 * a callback to flush() too, so placing a picture may also draw the waiting triangles.
 */
#include "platform/gpu/gpu_renderer.h"

#include "platform/core/scene.h"

namespace platform::gpu {

namespace {
bool sameBox(const std::optional<draw::PixelBox>& a, const std::optional<draw::PixelBox>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x0 == b->x0 && a->y0 == b->y0 && a->x1 == b->x1 && a->y1 == b->y1);
}
}  // namespace

// mesh_ and textures_ are built from backend_, so backend_ must stay declared before them in the
// class.
GpuRenderer::GpuRenderer(SDL_Renderer* target, draw::SceneRenderer& scenes)
    : target_(target),
      scenes_(scenes),
      backend_(backendOf(target)),
      mesh_(backend_.colours),
      textures_(target, backend_, [this] { flush(); }),
      batchBlend_(backend_.blend) {}

bool GpuRenderer::draw(Scene& scene) {
    const std::vector<draw::DrawCommand>* changed = scenes_.recordChange(scene);
    if (changed) submit(*changed);
    return changed != nullptr;
}

void GpuRenderer::batch(SDL_Texture* texture, std::optional<draw::PixelBox> clip, bool added) {
    const SDL_BlendMode blend = added ? backend_.add : backend_.blend;
    if (texture == batchTexture_ && blend == batchBlend_ && sameBox(clip, batchClip_)) return;
    // Must come before the members change, because the waiting triangles belong to the old
    // texture, blending and clip.
    flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    batchClip_ = clip;
}

void GpuRenderer::flush() {
    if (mesh_.empty()) return;
    if (!clipApplied_ || !sameBox(batchClip_, appliedClip_)) {
        if (batchClip_) {
            // SDL wants a size where the box has an exclusive far edge: x0 10 and x1 50 give a
            // width of 40.
            SDL_Rect r{batchClip_->x0, batchClip_->y0, batchClip_->x1 - batchClip_->x0,
                       batchClip_->y1 - batchClip_->y0};
            SDL_RenderSetClipRect(target_, &r);
        } else {
            SDL_RenderSetClipRect(target_, nullptr);
        }
        appliedClip_ = batchClip_;
        clipApplied_ = true;
    }
    // SDL_RenderGeometry blends by the texture's mode when there is a texture, and by the
    // renderer's draw mode when there is none.
    if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    else SDL_SetRenderDrawBlendMode(target_, batchBlend_);
    SDL_RenderGeometry(target_, batchTexture_, mesh_.vertices().data(), static_cast<int>(mesh_.vertices().size()),
                       mesh_.indices().data(), static_cast<int>(mesh_.indices().size()));
    mesh_.clear();
}

void GpuRenderer::sphere(const draw::DrawCommand& c) {
    if (!mesh_.sphereGrid(c.quad, c.paint.sphere)) return;
    const draw::Texture* picture = c.paint.texture;
    draw::Pixel tint = c.paint.tint;
    std::optional<GpuTextures::Placed> placed;
    if (picture && picture->solid()) tint = draw::modulate(picture->level(0).texel(0), tint);
    else if (picture && !picture->empty()) {
        // about one texel a pixel round the ball's middle
        const float radius = 0.25f * (c.quad.u.length() + c.quad.v.length());
        placed = textures_.place(*picture, picture->levelFor(static_cast<float>(picture->width()) / (2 * kPi * radius)),
                                 true);
    }
    // Without a placed picture the ball is still drawn, in its tint alone.
    SDL_Texture* texture = placed ? placed->texture : nullptr;
    const TexelMap* texels = placed ? &placed->texels : nullptr;
    using Layer = MeshBuilder::SphereLayer;
    batch(texture, c.clip);
    mesh_.sphere(Layer::Dimmed, tint, texels);
    // The switch to adding flushes the dimmed layer first, which the added light needs beneath it.
    // For an untextured ball the next batch() changes nothing, and both added layers go out in one
    // call.
    batch(texture, c.clip, true);
    mesh_.sphere(Layer::Brightened, tint, texels);
    batch(nullptr, c.clip, true);
    mesh_.sphere(Layer::Shine, tint, nullptr);
}

void GpuRenderer::quad(const draw::DrawCommand& c) {
    if (c.paint.mask == draw::Mask::Sphere) {
        sphere(c);
        return;
    }
    const draw::Texture* picture = c.paint.texture;
    draw::Pixel tint = c.paint.tint;
    if (picture && picture->empty()) return;
    // Folding a one-colour picture into the tint lets the quad share a batch with untextured
    // shapes.
    if (picture && picture->solid()) {
        tint = draw::modulate(picture->level(0).texel(0), tint);
        picture = nullptr;
    }
    if (!picture) {
        batch(nullptr, c.clip);
        mesh_.quad(c.quad, c.paint.mask, c.paint.amount, tint, nullptr);
        return;
    }
    std::size_t level = picture->levelFor(texelDensity(c.quad, picture->width(), picture->height()));
    std::optional<GpuTextures::Placed> placed = textures_.place(*picture, level);
    if (!placed) return;
    batch(placed->texture, c.clip);
    mesh_.quad(c.quad, c.paint.mask, c.paint.amount, tint, &placed->texels);
}

void GpuRenderer::submit(const std::vector<draw::DrawCommand>& commands) {
    // Uploads of an older generation must be forgotten before queue() looks pictures up.
    if (scenes_.textures().generation() != texturesSeen_) {
        texturesSeen_ = scenes_.textures().generation();
        textures_.forgetPictures();
    }
    queue(commands);
    // Only the address is kept, so the list must stay alive and unchanged for as long as
    // drawAgain() may be called.
    last_ = &commands;
    textures_.endFrame();
    scenes_.text().endFrame();
}

void GpuRenderer::drawAgain() {
    // Without ending a frame, so every picture the list names is still kept.
    if (last_) queue(*last_);
}

void GpuRenderer::queue(const std::vector<draw::DrawCommand>& commands) {
    // The last queue() removed the clip without updating appliedClip_. Were this flag left set, a
    // first batch with the same clip as the last one before would be drawn unclipped.
    clipApplied_ = false;
    SDL_SetRenderDrawBlendMode(target_, backend_.blend);
    for (const draw::DrawCommand& c : commands) {
        switch (c.kind) {
            case draw::DrawCommand::Kind::Fill:
                // The box is given as geometry, not as a clip, so consecutive fills of different
                // boxes can share one batch.
                batch(nullptr, std::nullopt);
                mesh_.fill(c.clip, c.colour);
                break;
            case draw::DrawCommand::Kind::Quad: quad(c); break;
            case draw::DrawCommand::Kind::Ribbon:
                batch(nullptr, c.clip);
                mesh_.ribbon(c.ribbon);
                break;
        }
    }
    // A batch is otherwise drawn only when a later one differs, so the last needs its own flush.
    flush();
    SDL_RenderSetClipRect(target_, nullptr);
}

}  // namespace platform::gpu
