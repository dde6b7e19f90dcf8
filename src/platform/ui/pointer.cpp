/*
 * Turns each frame's pointer and key input into presses, drags, clicks and text focus for one
 * scene. dispatchPointer() drives it: it forgets objects that are gone, finds what lies under the
 * pointer, begins, drags or ends the press, and then handles Tab and Return. What must last
 * between frames is kept in the scene's PointerPress, which pressedObject(), heldButton() and
 * focusedField() read.
 */
#include "platform/ui/pointer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/hook_dispatch.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"
#include "platform/ui/text_measure.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace platform {

namespace {

// The press in progress on one scene, and the canvas focus; a new scene starts with none.
struct PointerPress {
    explicit PointerPress(Scene&) {}
    GameObject* object = nullptr;   // the world object pressed
    GameObject* button = nullptr;   // the canvas button pressed
    bool overButton = false;        // the pointer is over that button now
    GameObject* focused = nullptr;  // the text field with the keyboard focus
};

bool alive(const Scene& scene, const GameObject* o) {
    if (!o) return false;
    // Looks the address up among the scene's objects before following it, so a pointer kept from
    // an earlier frame may refer to an object that has since been freed.
    for (auto& p : scene.objects())
        if (p.get() == o) return !o->destroyed();
    return false;
}

void forgetGone(Scene& scene, PointerPress& press) {
    if (!alive(scene, press.object)) press.object = nullptr;
    if (!alive(scene, press.button)) press.button = nullptr;
    // Focus is also lost when the field's object is merely inactive, while a press survives that.
    if (!alive(scene, press.focused) || !press.focused->activeInHierarchy()) press.focused = nullptr;
}

// What a press at a screen point is on: a canvas widget or a world object, never both.
struct Target {
    GameObject* widget = nullptr;
    GameObject* object = nullptr;
};

Target targetAt(Scene& scene, Vec2 screen) {
    const CanvasHit canvas = canvasWidgetAt(scene, screen);
    Camera* cam = Camera::main(scene);
    Physics* physics = scene.findSystem<Physics>();
    std::optional<RaycastHit> hit;
    if (cam && physics) hit = physics->raycast(cam->screenPointToRay(screen), cam->farClipPlane);
    if (!canvas.widget) return {nullptr, hit ? hit->gameObject : nullptr};
    // A canvas hung in the world is covered, for the pointer as on the screen, by what is nearer.
    if (hit && drawnInWorld(*canvas.canvas) &&
        cam->worldToScreenPoint(hit->point).z < cam->worldToScreenPoint(canvas.canvas->transform().position()).z)
        return {nullptr, hit->gameObject};
    return {canvas.widget, nullptr};
}

void endWorldPress(PointerPress& press) {
    // The pressed object hears of the release wherever the pointer is by then; only buttons need
    // the pointer still over them.
    if (GameObject* o = press.object) callHook(*o, "onMouseUp", [](Component& c) { c.onMouseUp(); });
    press.object = nullptr;
}

// The caret goes between the two characters nearest the press, as the field draws its text:
// moved left to keep the caret in view where the field had the focus already.
void placeCaretAt(Scene& scene, GameObject& o, UITextField& field, Vec2 screen, bool hadFocus) {
    TextMeasure* measure = scene.engine().services().find<TextMeasure>();
    if (!measure) {
        field.caretToEnd();
        return;
    }
    const CanvasMapping map = canvasMapping(screenSize(scene.engine()));
    const CanvasBox box = widgetBox(o, field.size);
    const float textLeft = box.centre.x - box.size.x / 2 + UITextField::kPadding;
    const int pixelSize = static_cast<int>(std::lround(field.fontSize * map.scale));
    const float scroll = hadFocus ? caretScroll(*measure, field, textRoom(box.size.x, map.scale), pixelSize) : 0;
    // From canvas units to pixels along the text: with scale 2, a press at 130 and text starting
    // at 100 give 60, and a scroll of 10 makes it 70, because the text is drawn that far to the
    // left.
    const float pixels = (map.toCanvas(screen).x - textLeft) * map.scale + scroll;
    field.placeCaret(caretNearest(*measure, field, pixels, pixelSize));
}

void begin(Scene& scene, PointerPress& press, Vec2 at) {
    const Target t = targetAt(scene, at);
    // Kept before focused is overwritten, so that placeCaretAt() knows whether the field was
    // already showing scrolled text.
    const GameObject* hadFocus = press.focused;
    press.button = t.widget && t.widget->getComponent<UIButton>() ? t.widget : nullptr;
    // A press on anything but a text field takes the focus away.
    press.focused = t.widget && t.widget->getComponent<UITextField>() ? t.widget : nullptr;
    if (press.focused)
        placeCaretAt(scene, *press.focused, *press.focused->getComponent<UITextField>(), at, hadFocus == press.focused);
    press.object = t.object;
    if (press.object) callHook(*press.object, "onMouseDown", [](Component& c) { c.onMouseDown(); });
}

void end(PointerPress& press) {
    endWorldPress(press);
    // The press is copied out and cleared before click(), so whatever the click sets off finds no
    // button held.
    GameObject* released = press.button;
    const bool over = press.overButton;
    press.button = nullptr;
    press.overButton = false;
    if (released && over)
        if (auto* b = released->getComponent<UIButton>()) b->click();
}

// The shown text fields in scene order.
std::vector<GameObject*> shownFields(Scene& scene) {
    std::vector<GameObject*> fields;
    for (auto& o : scene.objects())
        if (!o->destroyed() && o->activeInHierarchy())
            if (auto* f = o->getComponent<UITextField>(); f && f->enabled()) fields.push_back(o.get());
    return fields;
}

void moveFocus(Scene& scene, PointerPress& press, bool backwards) {
    const std::vector<GameObject*> fields = shownFields(scene);
    if (fields.empty()) return;
    const auto at = std::find(fields.begin(), fields.end(), press.focused);
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(fields.size());
    // Without a focused field, Tab goes to the first and Shift+Tab to the last. Going back adds
    // count - 1 so that the sum never turns negative: from field 0 of 3, (0 + 2) % 3 = 2.
    std::ptrdiff_t next = 0;
    if (at == fields.end()) next = backwards ? count - 1 : 0;
    else next = ((at - fields.begin()) + (backwards ? count - 1 : 1)) % count;
    press.focused = fields[static_cast<std::size_t>(next)];
    press.focused->getComponent<UITextField>()->caretToEnd();
}

void submit(Scene& scene, const UITextField& field) {
    // The first button that can be clicked takes the submit; those gone, inactive, disabled or not
    // interactable are passed over.
    for (GameObject* o : field.submit) {
        if (!alive(scene, o) || !o->activeInHierarchy()) continue;
        auto* button = o->getComponent<UIButton>();
        if (button && button->enabled() && button->interactable) {
            button->click();
            return;
        }
    }
}

void dispatchFieldKeys(Scene& scene, PointerPress& press) {
    const Input& in = scene.engine().input();
    // Tab comes before Return, so with both in one frame the newly focused field is the one
    // submitted.
    if (in.getKeyDown("Tab")) moveFocus(scene, press, in.getKey("Shift"));
    if (in.getKeyDown("Return") && press.focused)
        if (auto* f = press.focused->getComponent<UITextField>()) submit(scene, *f);
}

}  // namespace

void dispatchPointer(Scene& scene) {
    Input& in = scene.engine().input();
    PointerPress& press = scene.system<PointerPress>();
    // Comes first, as objects may have been destroyed since the last frame and the steps below
    // follow these pointers.
    forgetGone(scene, press);
    const Vec2 at = in.pointerPosition();
    if (in.pointerDown()) {
        // A release and a new press in one frame: the old press ends first, unclicked.
        endWorldPress(press);
        begin(scene, press, at);
    } else if (in.pointerHeld() && press.object) {
        callHook(*press.object, "onMouseDrag", [](Component& c) { c.onMouseDrag(); });
    }
    // Worked out after begin() and before end(), so a press and release within one frame still
    // clicks. Sliding off the button and back on before letting go clicks too.
    press.overButton = press.button && targetAt(scene, at).widget == press.button;
    // If the pointer is held again by now, the release belonged to the earlier press, and the new
    // one goes on.
    if (in.pointerUp() && !in.pointerHeld()) end(press);
    dispatchFieldKeys(scene, press);
}

GameObject* pressedObject(Scene& scene) {
    GameObject* o = scene.system<PointerPress>().object;
    // Checked again here because the object may have gone since the last dispatch.
    return alive(scene, o) ? o : nullptr;
}

const GameObject* heldButton(Scene& scene) {
    const PointerPress& press = scene.system<PointerPress>();
    return press.overButton && alive(scene, press.button) ? press.button : nullptr;
}

const GameObject* hoveredButton(Scene& scene) {
    const Input& in = scene.engine().input();
    // A touch has no position between presses to hover with, and during a press heldButton() tells
    // the state instead.
    if (!in.pointerIsMouse() || in.pointerHeld()) return nullptr;
    GameObject* widget = canvasWidgetAt(scene, in.pointerPosition()).widget;
    auto* button = widget ? widget->getComponent<UIButton>() : nullptr;
    return button && button->interactable ? widget : nullptr;
}

UITextField* focusedField(Scene& scene) {
    GameObject* o = scene.system<PointerPress>().focused;
    return alive(scene, o) && o->activeInHierarchy() ? o->getComponent<UITextField>() : nullptr;
}

}  // namespace platform
