/*
 * Rewrites a scene's JSON so that placements become plain object trees before anything is built
 * from them. expandParts hands the object list to one Expander, which walks it depth first:
 * ordinary objects are descended into, while a placement is swapped for a copy of its part's tree,
 * itself expanded and then altered by what the placement writes. Down the walk go the base that a
 * file's paths are relative to and the scene path reached so far. Field kinds, learnt by letting a
 * throwaway component describe itself, tell which values are paths to rewrite. Errors travel as
 * PartError and end as a Failure.
 */
#include "platform/scene_files/scene_parts.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/scene_files/scene_json.h"

namespace platform {

namespace {

using nlohmann::json;

// How deep parts may sit inside parts; deeper is taken for a part that places itself.
constexpr int kMaxNesting = 16;

// Thrown from deep in the walk and turned into a Failure in expandParts, so the recursive steps
// need not hand errors back up. The message is already complete when it is thrown.
struct PartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Grouped by how the JSON is written and checked, not by C++ type: int and float lists are both
// Numbers. A new kind needs a case in wrongShape, and one in rebaseValue if it holds object paths,
// because the default there leaves the value as it is.
enum class Kind { Bool, Int, Float, Text, Vec3, Colour, Object, ComponentRef, Asset, Numbers, Texts, Vec3s, Objects, ComponentRefs, Assets, Bindings };

struct FieldKind {
    Kind kind;
    // Read only for Asset and Assets, to choose where in the catalogue a name is looked up; for
    // the other kinds the default means nothing.
    AssetKind asset = AssetKind::Texture;
};

using Schema = std::map<std::string, FieldKind, std::less<>>;

// Notes what kind each scene field of a component is.
class KindRecorder : public Fields {
public:
    explicit KindRecorder(Schema& out) : out_(out) {}

    // Which overload the component's describe call picks is the whole result; the value passed by
    // reference is neither read nor changed.
    void field(std::string_view n, bool&) override { put(n, Kind::Bool); }
    void field(std::string_view n, int&) override { put(n, Kind::Int); }
    void field(std::string_view n, float&) override { put(n, Kind::Float); }
    void field(std::string_view n, std::string&) override { put(n, Kind::Text); }
    void field(std::string_view n, Vec3&) override { put(n, Kind::Vec3); }
    void field(std::string_view n, Color&) override { put(n, Kind::Colour); }
    void field(std::string_view n, GameObject*&) override { put(n, Kind::Object); }
    void field(std::string_view n, TextureRef&) override { put(n, Kind::Asset, AssetKind::Texture); }
    void field(std::string_view n, SoundRef&) override { put(n, Kind::Asset, AssetKind::Sound); }
    void field(std::string_view n, FontRef&) override { put(n, Kind::Asset, AssetKind::Font); }
    void field(std::string_view n, MaterialRef&) override { put(n, Kind::Asset, AssetKind::Material); }
    void field(std::string_view n, std::vector<int>&) override { put(n, Kind::Numbers); }
    void field(std::string_view n, std::vector<float>&) override { put(n, Kind::Numbers); }
    void field(std::string_view n, std::vector<std::string>&) override { put(n, Kind::Texts); }
    void field(std::string_view n, std::vector<Vec3>&) override { put(n, Kind::Vec3s); }
    void field(std::string_view n, std::vector<GameObject*>&) override { put(n, Kind::Objects); }
    void field(std::string_view n, std::vector<TextureRef>&) override { put(n, Kind::Assets, AssetKind::Texture); }
    void field(std::string_view n, std::vector<SoundRef>&) override { put(n, Kind::Assets, AssetKind::Sound); }
    void field(std::string_view n, std::vector<MaterialRef>&) override { put(n, Kind::Assets, AssetKind::Material); }
    void field(std::string_view n, std::vector<OpBinding>&) override { put(n, Kind::Bindings); }

protected:
    void componentRef(std::string_view n, ComponentSlot) override { put(n, Kind::ComponentRef); }
    // Neither callback is called, since the kind is all that is wanted from the list.
    void componentRefList(std::string_view n, std::type_index, std::size_t, std::function<void(std::size_t)>,
                          std::function<ComponentSlot(std::size_t)>) override {
        put(n, Kind::ComponentRefs);
    }

private:
    Schema& out_;
    // A name described twice keeps the kind of the later call. The key is copied into a string
    // because the view is only borrowed.
    void put(std::string_view n, Kind k, AssetKind a = AssetKind::Texture) { out_.insert_or_assign(std::string(n), FieldKind{k, a}); }
};

// Two numbers are enough: [3, 4] passes as well as [3, 4, 0], while [3] does not.
bool isVec3(const json& v) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    return true;
}

// An empty array passes, so a list field can be set to []; a value that is not an array fails,
// null included.
template <class Pred>
bool allOf(const json& v, Pred p) {
    if (!v.is_array()) return false;
    for (auto& e : v)
        if (!p(e)) return false;
    return true;
}

// The shape a value of that kind must have, or null when it has it. Content names are
// checked against the catalogue; whether a referenced object exists is the loader's check.
std::optional<std::string> wrongShape(const FieldKind& f, const json& v, const AssetCatalog* catalog) {
    // Null passes as well as a string, and rebaseValue later leaves it null.
    auto isPath = [](const json& e) { return e.is_string() || e.is_null(); };
    // An empty name passes without a lookup, as does every string when there is no catalogue. The
    // is_string test comes first because get throws on other kinds.
    auto known = [&](const json& e) {
        return e.is_string() && (!catalog || e.get<std::string>().empty() || catalog->has(f.asset, e.get<std::string>()));
    };
    switch (f.kind) {
        case Kind::Bool: if (!v.is_boolean()) return "expected true or false"; break;
        // 2.0 is refused here, since the parser keeps it as a floating-point number; Float takes
        // both 2 and 2.0.
        case Kind::Int: if (!v.is_number_integer()) return "expected a whole number"; break;
        case Kind::Float: if (!v.is_number()) return "expected a number"; break;
        case Kind::Text: if (!v.is_string()) return "expected a text"; break;
        case Kind::Vec3: if (!isVec3(v)) return "expected [x, y, z]"; break;
        case Kind::Colour: if (!v.is_string() && !v.is_array()) return "expected a colour"; break;
        case Kind::Object:
        case Kind::ComponentRef: if (!isPath(v)) return "expected an object path"; break;
        case Kind::Asset:
            if (!v.is_string()) return "expected a content name";
            if (!known(v)) return "no content named '" + v.get<std::string>() + "'";
            break;
        case Kind::Numbers: if (!allOf(v, [](const json& e) { return e.is_number(); })) return "expected a list of numbers"; break;
        case Kind::Texts: if (!allOf(v, [](const json& e) { return e.is_string(); })) return "expected a list of texts"; break;
        case Kind::Vec3s: if (!allOf(v, isVec3)) return "expected a list of [x, y, z]"; break;
        case Kind::Objects:
        case Kind::ComponentRefs: if (!allOf(v, isPath)) return "expected a list of object paths"; break;
        case Kind::Assets:
            // The whole list is checked for strings before any name is looked up, so the message
            // below can read the failing entry as text.
            if (!allOf(v, [](const json& e) { return e.is_string(); })) return "expected a list of content names";
            for (auto& e : v)
                if (!known(e)) return "no content named '" + e.get<std::string>() + "'";
            break;
        case Kind::Bindings:
            if (!allOf(v, [](const json& e) { return e.is_object() && e.contains("object") && e.contains("op"); }))
                return "expected a list of {\"object\": path, \"op\": name}";
            break;
    }
    return std::nullopt;
}

// A path written relative to `base`: "." is the base itself.
std::string rebased(const std::string& base, const std::string& path) {
    // An empty base means the path was written in the scene file and already starts at a root.
    // With base "Hall/Door", "." gives "Hall/Door" and "Handle" gives "Hall/Door/Handle".
    if (base.empty()) return path;
    if (path == ".") return base;
    return base + "/" + path;
}

// Turns the object paths of one field value into scene paths.
void rebaseValue(const FieldKind& f, json& v, const std::string& base) {
    if (base.empty()) return;
    // Must reach each path once only: a second pass would turn "Hall/Door/Handle" into
    // "Hall/Door/Hall/Door/Handle". Null references are not strings and stay as they are.
    auto one = [&](json& e) {
        if (e.is_string()) e = rebased(base, e.get<std::string>());
    };
    switch (f.kind) {
        case Kind::Object:
        case Kind::ComponentRef: one(v); break;
        case Kind::Objects:
        case Kind::ComponentRefs:
            if (v.is_array())
                for (auto& e : v) one(e);
            break;
        case Kind::Bindings:
            // Values of a part's components arrive here without a wrongShape check, hence the
            // tests at each level; a value of another shape goes through unchanged.
            if (v.is_array())
                for (auto& e : v)
                    if (e.is_object() && e.contains("object")) one(e["object"]);
            break;
        default: break;
    }
}

// An entry that should be a text; anything else is for the loader to report.
std::string textOr(const json& o, const char* key, const std::string& fallback) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The name becomes a file name in partTree. With no slash or dot allowed in it, the file is looked
// for directly in the parts folder. The cast is needed because std::isalnum is undefined for
// negative char values.
bool validPartName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

// One instance serves one document, so its caches last for a single expandParts call and a part
// file is read at most once in it. objects, object and place call each other: place sends a part's
// children back through objects with the placement's path as the new base, and a part whose root
// is itself a placement back into place.
class Expander {
public:
    explicit Expander(Engine& engine) : engine_(engine) {}

    // Expands the objects of one file. `base` is what the file's paths are relative to,
    // `parentPath` the scene path of the objects' parent.
    void objects(json& list, const std::string& base, const std::string& parentPath, int depth, const std::string& where) {
        // Wrong kinds are passed over both here and in object, leaving the entry as it was.
        if (!list.is_array()) return;
        for (json& o : list) object(o, base, parentPath, depth, where);
    }

private:
    Engine& engine_;
    // schemaOf hands out pointers into this map. std::map keeps its elements in place as it grows,
    // so they stay valid while more types are added.
    std::map<std::string, Schema, std::less<>> schemas_;
    // Trees as read from file, their inner placements unexpanded and their paths still relative to
    // the part, so that each placement starts from the same state.
    std::map<std::string, json, std::less<>> parts_;

    // A root object's path is its bare name, with no leading slash.
    static std::string join(const std::string& parent, const std::string& name) {
        return parent.empty() ? name : parent + "/" + name;
    }

    // `where` names what is being expanded: "" for the scene itself, else "part 'x'".
    void object(json& o, const std::string& base, const std::string& parentPath, int depth, const std::string& where) {
        if (!o.is_object()) return;
        // place deals with the children and components of a placement itself, each against its
        // proper base, so the steps for plain objects must not run on it as well.
        if (o.contains("part")) {
            place(o, base, parentPath, depth, where);
            return;
        }
        // The fallback name has to match the one in set, which finds children by it.
        std::string path = join(parentPath, textOr(o, "name", "GameObject"));
        // Objects of the scene file have an empty base and nothing to rewrite, so their component
        // types and fields are not looked up here.
        if (!base.empty()) rebaseComponents(o, base, path, where);
        if (o.contains("children")) objects(o["children"], base, path, depth, where);
    }

    // The references of objects written in a part file become scene paths; unknown fields
    // are reported here, where the part can still be named.
    void rebaseComponents(json& o, const std::string& base, const std::string& path, const std::string& where) {
        if (!o.contains("components") || !o["components"].is_array()) return;
        for (json& c : o["components"]) {
            // Without a type there is no schema to tell which fields hold paths, so such an entry
            // is left untouched.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
            std::string type = c["type"].get<std::string>();
            const Schema* schema = schemaOf(type);
            if (!schema) fail(where, path, "components", "unknown component type '" + type + "'");
            for (auto& [key, value] : c.items()) {
                if (key == "type" || key == "enabled") continue;
                auto it = schema->find(key);
                if (it == schema->end()) fail(where, path, type + "." + key, "no such field on " + type);
                rebaseValue(it->second, value, base);
            }
        }
    }

    // Builds the replacement in made and overwrites the placement only at the end, because its
    // entries are read throughout. Later steps win: first the part's own tree, then tag, active
    // and transform, then added components and children, and last the set entries, which can
    // therefore also reach what was added. base belongs to the file the placement is written in,
    // while path becomes the base for the part's own content.
    void place(json& placement, const std::string& base, const std::string& parentPath, int depth,
               const std::string& where) {
        if (!placement["part"].is_string()) fail(where, join(parentPath, "?"), "part", "expected a part name");
        std::string name = placement["part"].get<std::string>();
        std::string partWhere = "part '" + name + "'";
        std::string placedAs = join(parentPath, textOr(placement, "name", name));
        // A placement in the scene file is at depth 0, so sixteen levels (0 to 15) pass and the
        // next one fails. This is what ends the recursion when a part places itself.
        if (depth >= kMaxNesting) fail(where, placedAs, "part", "parts placed " + std::to_string(kMaxNesting) + " deep: does a part place itself?");
        // A copy of the cached tree, since the edits below must not show up in other placements of
        // the same part.
        json made = partTree(name, where, placedAs);
        static const std::set<std::string> known{"part", "name", "tag", "active", "transform", "set", "components", "children"};
        for (auto& [key, value] : placement.items())
            if (!known.count(key)) fail(partWhere, placedAs, key, "unknown placement entry");
        // The placement's name wins, then the root name in the part file, then the part name. A
        // part "door" placed under Hall, with no name in either file, becomes Hall/door. This is
        // settled before the children are walked because their paths are built on it.
        std::string instanceName = textOr(placement, "name", textOr(made, "name", name));
        std::string path = join(parentPath, instanceName);
        made["name"] = instanceName;

        // The part's own objects, with the part's paths turned into the placement's. A part
        // whose root is a placement is a variant of that part, with changes of its own.
        if (made.contains("part")) {
            // parentPath stays the same because the variant's root and the inner part's root end
            // up as one object; made already carries instanceName, so the inner call arrives at
            // the same path. The variant's components and children are rebased in that call, so
            // doing it again here would double their paths.
            place(made, path, parentPath, depth + 1, partWhere);
        } else {
            // Has to come before the placement's own components and children are appended, since
            // those are relative to a different base.
            if (made.contains("children")) objects(made["children"], path, path, depth + 1, partWhere);
            rebaseComponents(made, path, path, partWhere);
        }
        for (const char* key : {"tag", "active"})
            if (placement.contains(key)) made[key] = placement[key];
        if (placement.contains("transform")) {
            if (!placement["transform"].is_object()) fail(partWhere, path, "transform", "expected an object");
            // Merged entry by entry: a placement that gives only a rotation keeps the part's
            // position and scale. Indexing creates the transform if the part has none.
            for (auto& [key, value] : placement["transform"].items()) made["transform"][key] = value;
        }

        // Then what the placement adds and changes, in its own file's terms.
        if (placement.contains("components")) {
            if (!placement["components"].is_array()) fail(partWhere, path, "components", "expected a list");
            json extra = placement["components"];
            json holder = {{"components", extra}};
            // The holder has the object shape rebaseComponents expects, so only the added
            // components are rewritten; those in made are scene paths already.
            if (!base.empty()) rebaseComponents(holder, base, path, where);
            // When the part has no list, push_back turns the new null entry into an array. On a
            // number or text it throws, which expandParts catches.
            for (auto& c : holder["components"]) made["components"].push_back(c);
        }
        if (placement.contains("children")) {
            if (!placement["children"].is_array()) fail(partWhere, path, "children", "expected a list");
            json extra = placement["children"];
            // Expanded before joining the part's children, with the placing file's base. depth is
            // not raised, as these objects are written beside the placement and not inside the
            // part.
            objects(extra, base, path, depth, where);
            for (auto& c : extra) made["children"].push_back(c);
        }
        if (placement.contains("set")) {
            if (!placement["set"].is_object()) fail(partWhere, path, "set", "expected an object of \"path\": value");
            for (auto& [key, value] : placement["set"].items()) set(made, key, value, base, partWhere, path);
        }
        placement = std::move(made);
    }

    // One "set" entry: [child path "/"] target, where the target is "active", "tag",
    // "transform.position|rotation|scale" or "Type.field" of a component on that object
    // ("Type.enabled" switches the component on or off).
    void set(json& root, const std::string& key, json value, const std::string& base, const std::string& where,
             const std::string& path) {
        // Only the last slash separates path from target: "Lid/Hinge/Light.colour" gives the child
        // path "Lid/Hinge" and the target "Light.colour", which is later split at its first dot.
        auto slash = key.rfind('/');
        std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
        std::string target = slash == std::string::npos ? key : key.substr(slash + 1);
        json* o = &root;
        std::string at = path;
        if (!childPath.empty()) {
            std::istringstream names(childPath);
            std::string n;
            // Steps down one child per name; where siblings share a name, the first is taken.
            // Nested parts have been expanded by now, so the path can lead into their children
            // too.
            while (std::getline(names, n, '/')) {
                json* next = nullptr;
                if (o->contains("children") && (*o)["children"].is_array())
                    for (json& c : (*o)["children"])
                        if (c.is_object() && textOr(c, "name", "GameObject") == n) {
                            next = &c;
                            break;
                        }
                if (!next) fail(where, path, "set." + key, "no child '" + childPath + "'");
                o = next;
                at = join(at, n);
            }
        }
        if (target == "active" || target == "tag") {
            if (target == "active" ? !value.is_boolean() : !value.is_string())
                fail(where, path, "set." + key, target == "active" ? "expected true or false" : "expected a text");
            (*o)[target] = value;
            return;
        }
        auto dot = target.find('.');
        if (dot == std::string::npos)
            fail(where, path, "set." + key, "expected \"active\", \"tag\", \"transform.ENTRY\" or \"Type.field\"");
        std::string type = target.substr(0, dot), field = target.substr(dot + 1);
        if (type == "transform") {
            if (field != "position" && field != "rotation" && field != "scale")
                fail(where, path, "set." + key, "unknown transform entry '" + field + "'");
            // Scale may also be a single number; position and rotation may not.
            if (!isVec3(value) && !(field == "scale" && value.is_number())) fail(where, path, "set." + key, "expected [x, y, z]");
            (*o)["transform"][field] = value;
            return;
        }
        const Schema* schema = schemaOf(type);
        if (!schema) fail(where, path, "set." + key, "unknown component type '" + type + "'");
        // Static because fieldKind below is a reference to it. It is used only when the component
        // describes no field of its own called enabled.
        static const FieldKind kEnabled{Kind::Bool};
        auto kind = schema->find(field);
        if (kind == schema->end() && field != "enabled") fail(where, path, "set." + key, "no such field on " + type);
        const FieldKind& fieldKind = kind == schema->end() ? kEnabled : kind->second;
        // Checked before the value is rebased, so a message quotes names as they were written and
        // rebaseValue meets the shape it expects.
        if (auto wrong = wrongShape(fieldKind, value, engine_.catalog())) fail(where, path, "set." + key, *wrong);
        json* component = nullptr;
        if (o->contains("components") && (*o)["components"].is_array())
            for (json& c : (*o)["components"])
                if (c.is_object() && textOr(c, "type", "") == type) {
                    // The key names a component by type alone, so with two of one type it would be
                    // unclear which is meant. The scan runs on past the first match to find that
                    // out.
                    if (component) fail(where, path, "set." + key, "'" + at + "' has more than one " + type);
                    component = &c;
                }
        if (!component) fail(where, path, "set." + key, "'" + at + "' has no " + type);
        // Paths in the value follow the file that holds the placement, not the part being changed:
        // in a scene file base is empty and they stay as written.
        rebaseValue(fieldKind, value, base);
        (*component)[field] = std::move(value);
    }

    // Gives null for a type that is not registered, which the callers report. Otherwise the schema
    // is kept, since working it out means making a component.
    const Schema* schemaOf(const std::string& type) {
        if (auto it = schemas_.find(type); it != schemas_.end()) return &it->second;
        const ComponentType* t = engine_.registry().find(type);
        if (!t) return nullptr;
        // A throwaway object to hold the component, so that it is made and ends as in a scene.
        Scene probe(engine_, "");
        GameObject& holder = probe.createObject("probe");
        // Ownership passes to the holder in attach, so raw is used only while probe is alive; the
        // schema outlives both because it holds just names and kinds.
        auto made = t->make();
        Component* raw = made.get();
        holder.attach(std::move(made), t->type, t->name, false);
        Schema schema;
        KindRecorder recorder(schema);
        raw->describe(recorder);
        return &schemas_.emplace(type, std::move(schema)).first->second;
    }

    json partTree(const std::string& name, const std::string& where, const std::string& placedAs) {
        if (!validPartName(name)) fail(where, placedAs, "part", "'" + name + "' is not a part name (letters, digits, - and _)");
        if (auto it = parts_.find(name); it != parts_.end()) return it->second;
        auto file = engine_.scenesDir() / "parts" / (name + ".part.json");
        std::ifstream in(file);
        if (!in) fail(where, placedAs, "part", "no part file " + file.string());
        std::stringstream text;
        text << in.rdbuf();
        Result<json> read = parseSceneJson("part '" + name + "'", text.str());
        if (!read) throw PartError(read.error());
        json& tree = *read;
        // place indexes the tree by key straight away, which would throw on a list or a number.
        if (!tree.is_object()) fail("part '" + name + "'", "", "", "a part file holds one object");
        return parts_.emplace(name, std::move(tree)).first->second;
    }

    // Leaves out the pieces that are empty. A full message reads: part 'door': object 'Hall/Door':
    // field 'set.tag': expected a text. As it never returns, callers may use a pointer right after
    // testing it for null.
    [[noreturn]] static void fail(const std::string& where, const std::string& object, const std::string& field,
                                  const std::string& what) {
        std::string msg = where;
        if (!object.empty()) msg += (msg.empty() ? "" : ": ") + std::string("object '") + object + "'";
        if (!field.empty()) msg += ": field '" + field + "'";
        throw PartError(msg + ": " + what);
    }
};

}  // namespace

// A document without "objects" counts as success and is left as it was. The walk edits doc
// directly, so a Failure can leave it partly expanded.
Result<void> expandParts(Engine& engine, json& doc) {
    if (!doc.is_object() || !doc.contains("objects")) return {};
    try {
        Expander(engine).objects(doc["objects"], "", "", 0, "");
    } catch (const PartError& e) {
        return Failure(std::string(e.what()));
    } catch (const json::exception& e) {
        // A part's own entries of the wrong kind ("children": 3) where a placement adds to them.
        return Failure(std::string("a part or placement has an entry of the wrong kind: ") + e.what());
    }
    return {};
}

}  // namespace platform
