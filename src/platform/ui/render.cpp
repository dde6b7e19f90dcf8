#include "platform/ui/render.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace platform {

RenderShape renderShapeOf(const std::string& name) {
    if (name == "disc") return RenderShape::Disc;
    if (name == "ring") return RenderShape::Ring;
    if (name == "arrow") return RenderShape::Arrow;
    if (name == "mesh") return RenderShape::Mesh;
    if (name == "sphere") return RenderShape::Sphere;
    return RenderShape::Quad;
}

void Renderer::describe(Fields& f) {
    f.field("shape", shape);
    f.field("size", size);
    f.field("mesh", mesh);
    f.field("material", material.ref);
    f.field("texture", material.mainTexture);
    f.field("color", material.color);
    f.field("sortingOrder", sortingOrder);
    f.field("fill", fill);
}

void Trail::describe(Fields& f) {
    f.field("emitting", emitting);
    f.field("time", time);
    f.field("width", width);
    f.field("color", color);
    f.field("endColor", endColor);
}

void Trail::onEnable() { points_.clear(); }

void Trail::lateUpdate() {
    const double now = engine().time().time;
    std::erase_if(points_, [&](const Point& p) { return now - p.bornAt >= time; });
    if (!emitting) return;
    Vec3 here = transform().position();
    if (!points_.empty() && points_.back().position == here) return;
    points_.push_back({here, now});
}

void TextMesh::describe(Fields& f) {
    f.field("text", text);
    f.field("font", font);
    f.field("color", color);
    f.field("characterSize", characterSize);
    f.field("fontSize", fontSize);
    f.field("anchor", anchor);
}

}  // namespace platform
