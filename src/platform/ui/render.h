#pragma once
// What the world objects look like: plain data that the drawing backend reads. Nothing is
// drawn here. A component that is not enabled, or whose object is inactive, is not drawn.
// World objects are drawn through the main camera, farthest first (larger z is farther);
// sortingOrder draws above lower orders whatever the distance.
#include <string>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

// A named material of the content library, with the texture and colour drawn with it. A
// set mainTexture replaces the named material's texture; color tints it.
struct Material {
    MaterialRef ref;
    TextureRef mainTexture;
    Color color;
};

// A sphere is a ball of diameter size.x (times the object's largest scale): always round
// on screen, lit from the top left, its picture wrapped round it and turning with the
// object's rotation (the picture's width runs round the object's own y axis).
enum class RenderShape { Quad, Disc, Ring, Arrow, Mesh, Sphere };

// "quad", "disc", "ring", "arrow", "mesh", "sphere"; anything else is a quad.
RenderShape renderShapeOf(const std::string& name);

class Renderer final : public Component {
public:
    std::string shape = "quad";
    Vec3 size{1, 1, 0};         // local units, before the object's scale; centred on the object
    std::string mesh;           // the content's mesh kind, for shape "mesh"
    Material material;
    int sortingOrder = 0;
    // How much of a disc or ring is drawn, clockwise from the top: 1 the whole of it. A
    // ring drawn in part keeps the shape of its picture.
    float fill = 1;

    void describe(Fields& f) override;  // material as "material", "texture", "color"
    RenderShape renderShape() const { return renderShapeOf(shape); }
};

// A fading ribbon behind a moving object. Switching the component off drops the ribbon, so
// that an object put elsewhere while it is off leaves no streak.
class Trail final : public Component {
public:
    bool emitting = true;  // new points are added
    float time = 0.5f;     // seconds a point lasts
    float width = 0.3f;
    Color color;
    Color endColor{1, 1, 1, 0};

    struct Point {
        Vec3 position;
        double bornAt;  // scaled game time
    };

    void describe(Fields& f) override;
    void onEnable() override;
    void lateUpdate() override;
    // Newest last, none older than `time`.
    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }

private:
    std::vector<Point> points_;
};

// Text standing in the world (the side labels at the table).
class TextMesh final : public Component {
public:
    std::string text;
    FontRef font;
    Color color;
    float characterSize = 1;  // world units per em
    int fontSize = 48;        // pixels per em of the glyphs drawn, for sharpness
    std::string anchor = "middleCenter";  // "{upper|middle|lower}{Left|Center|Right}"

    void describe(Fields& f) override;
};

}  // namespace platform
