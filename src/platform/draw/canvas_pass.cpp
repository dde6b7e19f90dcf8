// The canvas pass: every canvas at the top of the scene in sorting order, its widgets in
// scene order, fitted into the 16:9 picture. Canvases hung under world objects are drawn
// by the world pass, through drawCanvas.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/draw/draw_context.h"
#include "platform/draw/raster.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace platform::draw {

namespace {

// The looks of a button that cannot be pressed, and of one held down.
constexpr float kDisabledGrey = 0.55f, kDisabledAlpha = 0.6f;
constexpr float kPressedShade = 0.75f, kPressedSize = 0.96f;
constexpr float kHoverLight = 0.18f;  // how far a hovered button's colours go towards white
constexpr Color kDefaultButtonFace{0.24f, 0.48f, 0.85f, 1};

// Passed by value down the tree, so what a button changes reaches its children but not its
// siblings.
struct Look {
    float alpha = 1;       // of everything below a disabled button
    bool disabled = false;
    bool hovered = false;  // the button itself, not what is under it
};

// Paints an object tree from its root down: an object's own components first, then its children,
// so children lie on top. Widget sizes are canvas units until map_ turns them into target pixels.
class CanvasPainter {
public:
    CanvasPainter(DrawContext& ctx, const UiState& ui)
        : ctx_(ctx), ui_(ui), map_(canvasMapping(ctx.screen)) {
        Rect r = fitAspect(ctx.screen, kCanvasReferenceSize.x, kCanvasReferenceSize.y);
        // Widgets that reach past the 16:9 picture are cut at its edge.
        clip_ = ctx.boxOf(r.x, r.y, r.width, r.height);
    }

    void tree(const GameObject& o, Look look) {
        // Stopping here hides everything below too, which is why activeSelf() is enough: the walk
        // never gets below an inactive parent.
        if (!o.activeSelf() || o.destroyed()) return;
        const auto* button = o.getComponent<UIButton>();
        if (button && button->isActiveAndEnabled() && !button->interactable && button->greyWhenNotInteractable) {
            look.disabled = true;
            // A disabled button inside another fades twice, to 0.6 * 0.6 = 0.36; the grey is a
            // flag and is applied once.
            look.alpha *= kDisabledAlpha;
        }
        // A held button that is not interactable gets no pressed look. Pressing wins over
        // hovering, so a button is never darkened and lightened at once.
        const bool pressed = button && ui_.pressed == &o && button->interactable;
        look.hovered = button && ui_.hovered == &o && !pressed;
        // Before the components, so that a text on the same object lands on the face.
        if (button && button->enabled() && !o.getComponent<UIImage>()) defaultFace(o, *button, look, pressed);
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (c->type() == typeid(UIImage)) {
                image(o, static_cast<const UIImage&>(*c), look, pressed);
            } else if (c->type() == typeid(UIText)) {
                text(o, static_cast<const UIText&>(*c), look);
            } else if (c->type() == typeid(UITextField)) {
                field(o, static_cast<const UITextField&>(*c), look);
            }
        }
        look.hovered = false;
        for (const Transform* child : o.transform().children()) tree(child->gameObject(), look);
    }

private:
    DrawContext& ctx_;
    const UiState& ui_;
    CanvasMapping map_;
    PixelBox clip_;

    // A canvas box as a framebuffer quad, shrunk around its centre by `size`.
    Quad quadOf(CanvasBox box, float size = 1) const {
        // Canvas y grows upwards and target y downwards, so the top is centre.y plus half the
        // height and v points down. A 100 by 40 box at size 0.96 becomes 96 by 38.4, its corner
        // moved in by 2 and 0.8.
        Vec2 topLeft = ctx_.toTarget(map_.toScreen({box.centre.x - box.size.x * size / 2, box.centre.y + box.size.y * size / 2}));
        return {topLeft, {box.size.x * size * map_.scale, 0}, {0, box.size.y * size * map_.scale}};
    }

    static Color styled(Color c, const Look& look, bool pressed) {
        if (look.disabled) {
            // Moves a channel 60% of the way to kDisabledGrey: 1 becomes 0.73 and 0 becomes 0.33,
            // so some of the colour remains.
            auto grey = [](float v) { return v + (kDisabledGrey - v) * 0.6f; };
            c = {grey(c.r), grey(c.g), grey(c.b), c.a};
        }
        if (pressed) c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
        if (look.hovered) {
            // 0.5 becomes 0.59, and 1 stays 1, so no channel overflows.
            auto light = [](float v) { return v + (1 - v) * kHoverLight; };
            c = {light(c.r), light(c.g), light(c.b), c.a};
        }
        c.a *= look.alpha;
        return c;
    }

    void image(const GameObject& o, const UIImage& img, const Look& look, bool pressed) {
        Paint paint;
        paint.texture = ctx_.renderer.texture(img.texture.name);
        paint.tint = premultiplied(styled(img.color, look, pressed));
        switch (img.method()) {
            case UIImage::FillMethod::None: break;
            case UIImage::FillMethod::Horizontal: paint.mask = Mask::FillHorizontal; break;
            case UIImage::FillMethod::Radial: paint.mask = Mask::FillRadial; break;
        }
        paint.amount = img.drawnFraction();
        // An empty fill paints nothing; an unmasked image is drawn whatever its amount.
        if (paint.mask != Mask::None && paint.amount <= 0) return;
        ctx_.quad(clip_, quadOf(widgetBox(o, img.size), pressed ? kPressedSize : 1), paint);
    }

    void defaultFace(const GameObject& o, const UIButton& b, const Look& look, bool pressed) {
        Paint paint;
        paint.texture = ctx_.renderer.texture("button");
        paint.tint = premultiplied(styled(kDefaultButtonFace, look, pressed));
        ctx_.quad(clip_, quadOf(widgetBox(o, b.size), pressed ? kPressedSize : 1), paint);
    }

    // Text inside a canvas box: aligned across, centred up and down, kept on whole pixels.
    void textIn(CanvasBox box, const std::string& s, const FontRef& font, int fontSize, Color colour,
                TextAlignment align, bool wrap, PixelBox clip) {
        int pixelSize = static_cast<int>(std::lround(fontSize * map_.scale));
        if (pixelSize < 2 || s.empty()) return;
        // 0 stands for no wrapping, so a wrapping box narrower than a pixel asks for 1 instead.
        int wrapWidth = wrap ? std::max(1, static_cast<int>(std::fabs(box.size.x) * map_.scale)) : 0;
        const Texture* picture = ctx_.renderer.text().render(s, fontStyleOf(font), pixelSize, wrapWidth, align);
        if (!picture) return;
        Quad area = quadOf(box);
        // A negative size makes u or v point backwards; the minimum and the absolute value give
        // the true left, top and extent.
        float left = std::min(area.origin.x, area.origin.x + area.u.x), width = std::fabs(area.u.x);
        float top = std::min(area.origin.y, area.origin.y + area.v.y), height = std::fabs(area.v.y);
        float w = static_cast<float>(picture->width()), h = static_cast<float>(picture->height());
        float x = align == TextAlignment::Left    ? left
                  : align == TextAlignment::Right ? left + width - w
                                                  : left + (width - w) / 2;
        float y = top + (height - h) / 2;
        // The quad has the picture's own size and a whole-pixel corner, so the pixels of both line
        // up: a picture 51 wide, centred in 200 from 100, starts at 174.5, rounded to 175.
        Quad quad{{std::round(x), std::round(y)}, {w, 0}, {0, h}};
        ctx_.quad(clip, quad, Paint{picture, premultiplied(colour)});
    }

    void text(const GameObject& o, const UIText& t, const Look& look) {
        Color c = t.color;
        // Only the fading is taken from the look: a label is neither greyed nor shaded with its
        // button.
        c.a *= look.alpha;
        CanvasBox box = widgetBox(o, t.size);
        // The object's scale goes into the font size, since textIn() draws the rendered picture
        // unscaled: 20 at scale 1.5 is rendered as 30.
        textIn(box, t.text, t.font, static_cast<int>(std::lround(t.fontSize * std::fabs(o.transform().lossyScale().y))), c,
               textAlignmentOf(t.alignment), true, clip_);
    }

    void field(const GameObject& o, const UITextField& f, const Look& look) {
        CanvasBox box = widgetBox(o, f.size);
        const bool focused = ui_.focused == &o;
        Color edge = focused ? Color{0.24f, 0.48f, 0.85f, look.alpha} : Color{0.35f, 0.35f, 0.38f, look.alpha};
        ctx_.quad(clip_, quadOf(box), Paint{nullptr, premultiplied(edge)});
        // 6 less in each direction leaves 3 units of the edge colour showing on each side.
        CanvasBox inner{box.centre, {box.size.x - 6, box.size.y - 6}};
        ctx_.quad(clip_, quadOf(inner), Paint{nullptr, premultiplied({0.97f, 0.97f, 0.97f, look.alpha})});

        CanvasBox textBox{box.centre, {box.size.x - 2 * UITextField::kPadding, box.size.y}};
        // With the focus, a text longer than the field moves left to keep the caret in view.
        const int pixelSize = static_cast<int>(std::lround(f.fontSize * map_.scale));
        // The scroll is in target pixels, hence the division by the scale. Only textBox moves; the
        // clip comes from inner, so shifted text is cut at the field's edge.
        if (focused)
            textBox.centre.x -= caretScroll(ctx_.renderer.text(), f, textRoom(box.size.x, map_.scale), pixelSize) / map_.scale;
        Quad area = quadOf(inner);
        PixelBox inside{wholePixel(area.origin.x), wholePixel(area.origin.y), wholePixel(area.origin.x + area.u.x),
                        wholePixel(area.origin.y + area.v.y)};
        // While the text is empty, what displayText() gives is drawn at 45% of the alpha.
        Color ink = f.text.empty() ? Color{f.color.r, f.color.g, f.color.b, f.color.a * 0.45f} : f.color;
        ink.a *= look.alpha;
        textIn(textBox, f.displayText(), f.font, f.fontSize, ink, TextAlignment::Left, false, clip_.intersect(inside));
        if (focused) caret(f, textBox, inside, pixelSize);
    }

public:
    void cornerNote(const std::vector<std::string>& lines) {
        constexpr float kLine = 24, kWidth = 236, kMargin = 4;
        // Three units stay free above and below the lines: two of them make 2 * 24 + 6 = 54, with
        // their centres 19 and 43 below the canvas top.
        const float height = kLine * static_cast<float>(lines.size()) + 6;
        CanvasBox backing{{kCanvasReferenceSize.x - kMargin - kWidth / 2, kCanvasReferenceSize.y - kMargin - height / 2},
                          {kWidth, height}};
        ctx_.quad(clip_, quadOf(backing), Paint{nullptr, premultiplied({0.05f, 0.08f, 0.06f, 0.85f})});
        float y = kCanvasReferenceSize.y - kMargin - 3 - kLine / 2;
        for (const std::string& line : lines) {
            CanvasBox box{{backing.centre.x, y}, {kWidth - 16, kLine}};
            textIn(box, line, {}, 20, {1, 0.84f, 0.29f, 1}, TextAlignment::Right, false, clip_);
            y -= kLine;
        }
    }

    // A thin bar at the caret, measured as the pointer stage measures a click.
    void caret(const UITextField& f, CanvasBox textBox, PixelBox inside, int pixelSize) {
        const float before = ctx_.renderer.text().width(f.shownBeforeCaret(), f.font, pixelSize) / map_.scale;
        // The bar is 3 wide around this x, so it begins half a unit after the text before the
        // caret.
        float x = textBox.centre.x - textBox.size.x / 2 + before + 2;
        CanvasBox bar{{x, textBox.centre.y}, {3, f.fontSize * 1.1f}};
        ctx_.quad(clip_.intersect(inside), quadOf(bar), Paint{nullptr, premultiplied(f.color)});
    }
};

}  // namespace

void drawCanvas(DrawContext& ctx, const Canvas& canvas, const UiState& ui) {
    CanvasPainter(ctx, ui).tree(canvas.gameObject(), {});
}

// The painter keeps a reference to the empty UiState, which lives until this full expression ends;
// a painter held in a variable would outlive it.
void drawCornerNote(DrawContext& ctx, const std::vector<std::string>& lines) { CanvasPainter(ctx, {}).cornerNote(lines); }

void drawCanvases(DrawContext& ctx, Scene& scene, const UiState& ui) {
    std::vector<const Canvas*> canvases;
    for (auto& o : scene.objects()) {
        if (o->destroyed() || !o->activeInHierarchy() || o->transform().parent()) continue;
        const auto* c = o->getComponent<Canvas>();
        if (c && c->enabled()) canvases.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep scene order, the later one on top: orders
    // 1, 0, 1 paint second, first, third.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    CanvasPainter painter(ctx, ui);
    for (const Canvas* c : canvases) painter.tree(c->gameObject(), {});
}

}  // namespace platform::draw
