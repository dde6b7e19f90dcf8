#pragma once
// The frame's pointer stage: one place decides what a press is on, the UI canvas or the
// world, so that a press never reaches both.
//
// A press on a canvas button or text field belongs to the canvas (see canvasWidgetAt in
// ui_layout.h), unless the widget is on a canvas hung under a world object and a world object
// nearer the camera covers it. A press on a button holds it; releasing over the same button
// clicks it (a button that is not interactable takes the press and does nothing). A press
// on a text field gives it the keyboard focus, with the caret where it was pressed (between
// the characters nearest the press as they are drawn, measured by the TextMeasure service: a
// focused field's long text moved left to keep its caret in view); any other press takes the
// focus away.
// Tab moves the focus to the next shown text field in scene order, Shift+Tab to the one
// before (both wrap round, the caret at the end); Return in a field clicks its form's button
// (UITextField::submit).
//
// Any other press casts a ray from the main camera through the pointer; the components of
// the object it hits get onMouseDown. While the press is held, that same object's components
// get onMouseDrag once every later frame, moved or not, and on release onMouseUp, wherever
// the pointer is then. A press that hits nothing starts nothing.
//
// The stage runs in every engine frame, so scripted presses work headless as in the window.
namespace platform {

class GameObject;
class Scene;
class UITextField;

void dispatchPointer(Scene& scene);

// The world object the current press began on, or null.
GameObject* pressedObject(Scene& scene);

// The canvas button held down while the pointer is over it (it looks pressed), or null.
const GameObject* heldButton(Scene& scene);

// The canvas button a mouse rests over without pressing (it looks lit), or null; a finger
// never hovers.
const GameObject* hoveredButton(Scene& scene);

// The text field that has the keyboard focus, or null. Typed text goes to it.
UITextField* focusedField(Scene& scene);

}  // namespace platform
