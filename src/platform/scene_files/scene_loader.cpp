/*
 * Turns scene text into a Scene of objects and components, or into a failure that says where the
 * text is wrong. The work goes in passes: parse, expand parts, create the objects and attach their
 * components, read the fields, then call loaded on each component. Fields wait until the whole
 * tree stands because they may name objects and components further down. A JsonFields reader is
 * handed to each component's describe, so the component itself decides which entries exist. Errors
 * after parsing travel as LoadError and become a failure in loadSceneText.
 */
#include "platform/scene_files/scene_loader.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/scene_files/scene_json.h"
#include "platform/scene_files/scene_parts.h"

namespace platform {

namespace {

using nlohmann::json;

// A type of its own, so that loadSceneText turns only these errors into a failure; other
// exceptions pass through to its caller.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Climbs from the object to its root and puts each parent's name in front, giving
// "Table/Arm/Light" for a light two levels down.
std::string objectPath(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

class Context {
public:
    Context(Engine& engine, Scene& scene) : engine_(engine), scene_(scene) {}
    Engine& engine() { return engine_; }
    Scene& scene() { return scene_; }

    // A null object leaves the object part out of the message. Callers rely on this not returning:
    // some have no return statement after it.
    [[noreturn]] void fail(const GameObject* o, std::string_view field, const std::string& what) const {
        throw LoadError(sceneError(scene_.id(), o ? objectPath(*o) : "", std::string(field), what));
    }

private:
    Engine& engine_;
    Scene& scene_;
};

// Positions, sizes, speeds and colours all stay far inside what physics and drawing can take.
constexpr double kNumberLimit = 1e6;
const char* const kNumberRange = "a number from -1000000 to 1000000";

bool isSceneNumber(const json& v) { return v.is_number() && std::abs(v.get<double>()) <= kNumberLimit; }

// The unsigned case must come first. The library keeps non-negative whole numbers as unsigned, and
// they count as integers too: 18446744073709551615 read as a signed 64-bit value would be -1 and
// pass the range check. A number written as 1.0 is a float and is refused.
bool isSceneInt(const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    return v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
}

// Takes two or three numbers; [4, 5] gives z = 0. When ok comes back false the result is a default
// vector and must not be used.
Vec3 readVec3(const json& v, bool& ok) {
    ok = v.is_array() && (v.size() == 2 || v.size() == 3);
    if (!ok) return {};
    for (auto& e : v) ok = ok && isSceneNumber(e);
    if (!ok) return {};
    return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
}

bool readColor(const json& v, Color& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        // The digits are checked before the conversion, because std::stoul would stop quietly at a
        // bad character or throw when there is no digit to read.
        if (s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
        unsigned long bits = std::stoul(s.substr(1), nullptr, 16);
        // Six digits carry no alpha, so an opaque one is appended: "#ff8000" becomes ff8000ff,
        // which splits into red 1, green 128/255, blue 0 and alpha 1.
        if (s.size() == 7) bits = (bits << 8) | 0xff;
        out = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f, ((bits >> 8) & 0xff) / 255.0f,
               (bits & 0xff) / 255.0f};
        return true;
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return false;
    for (auto& e : v)
        if (!isSceneNumber(e)) return false;
    // Array entries are taken as they are and may lie outside 0 to 1; only the general number
    // limit holds. Three entries mean alpha 1.
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
    return true;
}

bool hasOp(GameObject& o, const std::string& name) {
    for (auto& c : o.components())
        if (c->offers(name)) return true;
    return false;
}

// Reads one component's fields from its JSON object.
class JsonFields : public Fields {
public:
    // Keeps references only, so the JSON must stay in place and unchanged while the reader lives.
    JsonFields(Context& ctx, GameObject& owner, const json& data) : ctx_(ctx), owner_(owner), data_(data) {}

    // Must run after describe, as an entry counts as used once describe has asked for it. This is
    // how a misspelt field is caught. The two names left out here are read by buildObject.
    void checkAllUsed() const {
        for (auto& [key, value] : data_.items())
            if (key != "type" && key != "enabled" && !used_.count(key))
                ctx_.fail(&owner_, key, "no such field on " + data_.value("type", std::string("component")));
    }

    // As in the other overloads, a missing entry leaves the variable alone, so the component's own
    // default stands.
    void field(std::string_view n, bool& v) override {
        if (auto* j = take(n)) v = as<bool>(n, *j, j->is_boolean(), "true or false");
    }
    void field(std::string_view n, int& v) override {
        if (auto* j = take(n)) v = as<int>(n, *j, isSceneInt(*j), "a whole number (32 bits)");
    }
    void field(std::string_view n, float& v) override {
        if (auto* j = take(n)) v = as<float>(n, *j, isSceneNumber(*j), kNumberRange);
    }
    void field(std::string_view n, std::string& v) override {
        if (auto* j = take(n)) v = as<std::string>(n, *j, j->is_string(), "a text");
    }
    void field(std::string_view n, Vec3& v) override {
        if (auto* j = take(n)) v = vec3(n, *j);
    }
    void field(std::string_view n, Color& v) override {
        if (auto* j = take(n))
            if (!readColor(*j, v)) ctx_.fail(&owner_, n, "expected a colour ([r, g, b(, a)] or \"#rrggbb\")");
    }
    void field(std::string_view n, GameObject*& v) override {
        if (auto* j = take(n)) v = object(n, *j);
    }
    void field(std::string_view n, TextureRef& v) override { asset(n, v); }
    void field(std::string_view n, SoundRef& v) override { asset(n, v); }
    void field(std::string_view n, FontRef& v) override { asset(n, v); }
    void field(std::string_view n, MaterialRef& v) override { asset(n, v); }
    void field(std::string_view n, std::vector<int>& v) override {
        list(n, v, [&](const json& e) { return as<int>(n, e, isSceneInt(e), "whole numbers (32 bits)"); });
    }
    void field(std::string_view n, std::vector<float>& v) override {
        list(n, v, [&](const json& e) {
            return as<float>(n, e, isSceneNumber(e), "numbers from -1000000 to 1000000");
        });
    }
    void field(std::string_view n, std::vector<std::string>& v) override {
        list(n, v, [&](const json& e) { return as<std::string>(n, e, e.is_string(), "texts"); });
    }
    void field(std::string_view n, std::vector<Vec3>& v) override {
        list(n, v, [&](const json& e) { return vec3(n, e); });
    }
    void field(std::string_view n, std::vector<GameObject*>& v) override {
        list(n, v, [&](const json& e) { return object(n, e); });
    }
    void field(std::string_view n, std::vector<TextureRef>& v) override { assetList(n, v); }
    void field(std::string_view n, std::vector<SoundRef>& v) override { assetList(n, v); }
    void field(std::string_view n, std::vector<MaterialRef>& v) override { assetList(n, v); }
    void field(std::string_view n, std::vector<OpBinding>& v) override {
        list(n, v, [&](const json& e) {
            // The entries are tested before they are read, since indexing a const JSON object with
            // a missing key is undefined.
            if (!e.is_object() || !e.contains("object") || !e.contains("op") || !e["op"].is_string())
                ctx_.fail(&owner_, n, "expected {\"object\": path, \"op\": name}");
            if (e.contains("argument") && !e["argument"].is_string()) ctx_.fail(&owner_, n, "a binding's argument is a text");
            OpBinding b{object(n, e["object"]), e["op"].get<std::string>(), e.value("argument", std::string())};
            // A null path is a valid reference elsewhere and comes back as a null pointer, so a
            // binding has to refuse it here, before hasOp uses the object.
            if (!b.object) ctx_.fail(&owner_, n, "a binding needs an object");
            if (!hasOp(*b.object, b.op))
                ctx_.fail(&owner_, n, "'" + objectPath(*b.object) + "' has no operation '" + b.op + "'");
            return b;
        });
    }

protected:
    // The slot carries the component type it accepts, and the lookup goes by that type. A null
    // entry sets it to null.
    void componentRef(std::string_view n, ComponentSlot slot) override {
        if (auto* j = take(n)) slot.set(component(n, *j, slot.type));
    }
    void componentRefList(std::string_view n, std::type_index type, std::size_t, std::function<void(std::size_t)> resize,
                          std::function<ComponentSlot(std::size_t)> slot) override {
        const json* j = take(n);
        if (!j) return;
        if (!j->is_array()) ctx_.fail(&owner_, n, "expected a list");
        // The list gets its full length before the first slot is asked for, so every index has an
        // element to fill, and the slots are not disturbed by later growth.
        resize(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) slot(i).set(component(n, (*j)[i], type));
    }

private:
    Context& ctx_;
    GameObject& owner_;
    const json& data_;
    std::set<std::string, std::less<>> used_;

    // Finds an entry and marks it as used; null means it is absent. Reading goes through here, or
    // checkAllUsed would report the entry as unknown.
    const json* take(std::string_view n) {
        auto it = data_.find(std::string(n));
        if (it == data_.end()) return nullptr;
        used_.insert(std::string(n));
        return &*it;
    }
    // The caller passes the outcome of its check as ok. It is tested before the conversion because
    // the library's own type error is not a LoadError and would escape loadSceneText.
    template <class T>
    T as(std::string_view n, const json& j, bool ok, const char* expected) {
        if (!ok) ctx_.fail(&owner_, n, std::string("expected ") + expected);
        return j.get<T>();
    }
    Vec3 vec3(std::string_view n, const json& j) {
        bool ok = false;
        Vec3 v = readVec3(j, ok);
        if (!ok) ctx_.fail(&owner_, n, std::string("expected [x, y, z], each ") + kNumberRange);
        return v;
    }
    // JSON null means no object and is accepted; a path that leads nowhere is an error.
    GameObject* object(std::string_view n, const json& j) {
        if (j.is_null()) return nullptr;
        if (!j.is_string()) ctx_.fail(&owner_, n, "expected an object path");
        GameObject* o = ctx_.scene().findPath(j.get<std::string>());
        if (!o) ctx_.fail(&owner_, n, "no object '" + j.get<std::string>() + "'");
        return o;
    }
    // Returns the first component whose type is exactly the one asked for. The registry is
    // consulted only to name the type in the error.
    Component* component(std::string_view n, const json& j, std::type_index type) {
        GameObject* o = object(n, j);
        if (!o) return nullptr;
        for (auto& c : o->components())
            if (c->type() == type) return c.get();
        const ComponentType* t = ctx_.engine().registry().find(type);
        ctx_.fail(&owner_, n, "'" + objectPath(*o) + "' has no " + (t ? t->name : std::string("such component")));
    }
    template <class Ref>
    Ref assetName(std::string_view n, const json& j) {
        if (!j.is_string()) ctx_.fail(&owner_, n, "expected a content name");
        Ref r{j.get<std::string>()};
        const AssetCatalog* cat = ctx_.engine().catalog();
        // Names are checked only when the engine has a catalog. An empty name passes unchecked.
        if (cat && !r.name.empty() && !cat->has(Ref::kind, r.name)) ctx_.fail(&owner_, n, "no content named '" + r.name + "'");
        return r;
    }
    template <class Ref>
    void asset(std::string_view n, Ref& v) {
        if (auto* j = take(n)) v = assetName<Ref>(n, *j);
    }
    template <class Ref>
    void assetList(std::string_view n, std::vector<Ref>& v) {
        list(n, v, [&](const json& e) { return assetName<Ref>(n, e); });
    }
    template <class T, class Fn>
    void list(std::string_view n, std::vector<T>& v, Fn read) {
        const json* j = take(n);
        if (!j) return;
        if (!j->is_array()) ctx_.fail(&owner_, n, "expected a list");
        // The file's list replaces the default one instead of adding to it, so an empty list in
        // the file clears it.
        v.clear();
        for (auto& e : *j) v.push_back(read(e));
    }
};

// A component awaiting its fields. The JSON pointer leads into the parsed document, which must not
// change until they are read.
struct PendingComponent {
    Component* component;
    const json* data;
};

// Creates one object, then its children by recursion. The parent comes first, so its transform is
// there to attach to and errors can give the full path. Components are queued in the same order:
// an object's own before those of its children.
void buildObject(Context& ctx, const json& j, Transform* parent, std::vector<PendingComponent>& pending) {
    if (!j.is_object()) ctx.fail(nullptr, "", "an object must be a JSON object");
    auto name = j.find("name");
    bool named = name != j.end() && name->is_string();
    // A name of the wrong type still creates the object, under the default name, so that the error
    // on the next line has an object to point at.
    GameObject& o = ctx.scene().createObject(named ? name->get<std::string>() : "GameObject", parent);
    if (name != j.end() && !named) ctx.fail(&o, "name", "expected a text");
    static const std::set<std::string> known{"name", "tag", "active", "transform", "components", "children"};
    for (auto& [key, value] : j.items())
        if (!known.count(key)) ctx.fail(&o, key, "unknown object entry");
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) ctx.fail(&o, "tag", "expected a text");
        o.tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) ctx.fail(&o, "active", "expected true or false");
        o.setActive(j["active"].get<bool>());
    }
    if (j.contains("transform")) {
        const json& t = j["transform"];
        if (!t.is_object()) ctx.fail(&o, "transform", "expected an object");
        for (auto& [key, value] : t.items()) {
            bool ok = false;
            // A single number scales all axes alike: 2 gives {2, 2, 2}. Every other entry, known
            // or not, must first read as a vector.
            if (key == "scale" && isSceneNumber(value)) {
                float s = value.get<float>();
                o.transform().setLocalScale({s, s, s});
                continue;
            }
            Vec3 v = readVec3(value, ok);
            if (!ok) ctx.fail(&o, "transform." + key, std::string("expected [x, y, z], each ") + kNumberRange);
            if (key == "position") o.transform().setLocalPosition(v);
            else if (key == "rotation") o.transform().setLocalRotation(Quat::euler(v));
            else if (key == "scale") o.transform().setLocalScale(v);
            else ctx.fail(&o, "transform." + key, "unknown transform entry");
        }
    }
    if (j.contains("components")) {
        const json& list = j["components"];
        if (!list.is_array()) ctx.fail(&o, "components", "expected a list");
        for (const json& c : list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx.fail(&o, "components", "each component needs a \"type\"");
            std::string type = c["type"].get<std::string>();
            const ComponentType* t = ctx.engine().registry().find(type);
            if (!t) ctx.fail(&o, "components", "unknown component type '" + type + "'");
            auto made = t->make();
            // The plain pointer is taken before ownership moves to the object, because made no
            // longer holds the component afterwards.
            Component* raw = made.get();
            o.attach(std::move(made), t->type, t->name, false);
            if (c.contains("enabled")) {
                if (!c["enabled"].is_boolean()) ctx.fail(&o, type + ".enabled", "expected true or false");
                raw->setEnabled(c["enabled"].get<bool>());
            }
            pending.push_back({raw, &c});
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) ctx.fail(&o, "children", "expected a list");
        for (const json& child : j["children"]) buildObject(ctx, child, &o.transform(), pending);
    }
}

}  // namespace

Result<std::unique_ptr<Scene>> loadSceneText(Engine& engine, const std::string& id, const std::string& text) {
    // Owned here until the end: on a failure the half-built scene is destroyed with it and the
    // caller gets the message alone.
    auto scene = std::make_unique<Scene>(engine, id);
    Context ctx(engine, *scene);
    try {
        Result<json> read = parseSceneJson(id, text);
        if (!read) return Failure(std::move(read).error());
        json& doc = *read;
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            ctx.fail(nullptr, "", "a scene needs an \"objects\" list");
        // Parts are expanded in the document itself, so this must come before buildObject, which
        // keeps pointers into it.
        if (auto placed = expandParts(engine, doc); !placed) ctx.fail(nullptr, "", placed.error());
        std::vector<PendingComponent> pending;
        for (const json& o : doc["objects"]) buildObject(ctx, o, nullptr, pending);
        // Fields last, so that references may point at any object of the scene.
        for (auto& p : pending) {
            JsonFields reader(ctx, p.component->gameObject(), *p.data);
            p.component->describe(reader);
            reader.checkAllUsed();
        }
        // A separate pass, so that loaded runs when every component in the scene has its fields. A
        // failure stops the load and names the object but no field.
        for (auto& p : pending)
            if (auto loaded = p.component->loaded(); !loaded) ctx.fail(&p.component->gameObject(), "", loaded.error());
    } catch (const LoadError& e) {
        return Failure(std::string(e.what()));
    }
    return scene;
}

// The id picks the file and also heads the error messages: "menu" reads menu.scene.json in the
// engine's scenes directory. A file that cannot be opened gives a failure with the path tried.
Result<std::unique_ptr<Scene>> loadSceneFile(Engine& engine, const std::string& id) {
    auto path = engine.scenesDir() / (id + ".scene.json");
    std::ifstream in(path);
    if (!in) return Failure(id + ": no scene file " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return loadSceneText(engine, id, text.str());
}

}  // namespace platform
