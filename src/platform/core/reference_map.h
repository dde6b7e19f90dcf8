#pragma once
// After a copy: references that pointed into the original now point into the copy.
#include <utility>
#include <vector>

namespace platform {

class GameObject;

using CopyMap = std::vector<std::pair<const GameObject*, GameObject*>>;

void remapReferences(const CopyMap& map);

}  // namespace platform
