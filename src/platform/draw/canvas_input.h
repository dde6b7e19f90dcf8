#pragma once
// The pointer on the UI canvas. A press on a button holds it; releasing over the same
// button clicks it (a button that is not interactable takes the press and does nothing).
// A press on a text field gives it the keyboard focus; a press anywhere else takes it
// away. The backend calls afterFrame once the frame has run, while the frame's pointer
// state still holds, and hands typed text to the focused field.
#include <string>

#include "platform/draw/scene_renderer.h"
#include "platform/math.h"

namespace platform {
class GameObject;
class Scene;
class UITextField;
}  // namespace platform

namespace platform::draw {

class CanvasInput {
public:
    void afterFrame(Scene& scene);

    // Typing into the focused field; nothing happens without one.
    void type(const std::string& utf8);
    void backspace();
    bool wantsText() const { return focused_ != nullptr; }

    // For drawing: the held button while the pointer is over it, and the focused field.
    UiState state() const;

private:
    Scene* scene_ = nullptr;
    GameObject* held_ = nullptr;
    GameObject* focused_ = nullptr;
    bool over_ = false;  // the pointer is over the held button
    UITextField* focusedField() const;
    void forgetGone(Scene& scene);
};

// The topmost active button or text field under a screen point, or null.
GameObject* canvasWidgetAt(Scene& scene, Vec2 screenPoint);

}  // namespace platform::draw
