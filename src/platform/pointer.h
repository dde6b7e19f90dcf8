#pragma once
// The frame's pointer stage. A press casts a ray from the main camera through the pointer;
// the components of the object it hits get onMouseDown. While the press is held, that same
// object's components get onMouseDrag once every later frame, moved or not, and on release
// onMouseUp, wherever the pointer is then. A press that hits nothing starts nothing.
namespace platform {

class GameObject;
class Scene;

void dispatchPointer(Scene& scene);

// The object the current press began on, or null.
GameObject* pressedObject(Scene& scene);

}  // namespace platform
