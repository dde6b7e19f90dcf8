/*
 * Builds a JSON document from parser events instead of letting the library build it, so that depth
 * is checked before each container is added and errors can tell where they lie. A stack of open
 * containers drives it: opening pushes a frame, closing pops it, and each value is placed into the
 * top one. Each frame carries its role in a scene file, worked out from its parent's role and
 * current key. A failing callback stores the message and returns false, which ends the parse.
 */
#include "platform/scene_files/scene_json.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

using nlohmann::json;

// What an open JSON container is in a scene file, so that an error can name object and field.
enum class Kind { Document, ObjectList, SceneObject, ComponentList, Component, Transform, Other };

// The pointer leads into the document under construction. It stays valid because only the
// innermost open container grows: an array cannot move its elements while one of them is still
// open.
struct Frame {
    json* value;
    Kind kind;
    std::string key;  // in an object: the entry whose value is being read
};

// Builds the document while keeping the open containers, bounded in depth.
class Builder : public nlohmann::json_sax<json> {
public:
    Builder(const std::string& id, const std::string& text) : id_(id), text_(text) {}

    json root;
    std::string error;

    bool null() override { return scalar(nullptr); }
    bool boolean(bool v) override { return scalar(v); }
    bool number_integer(number_integer_t v) override { return scalar(v); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(v); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
    bool string(string_t& v) override { return scalar(std::move(v)); }
    bool binary(binary_t& v) override { return scalar(json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool key(string_t& k) override {
        frames_.back().key = k;
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        // The reader stands one character past the number when it finds it too big.
        if (e.id == 406)
            return fail("number beyond range '" + token + "' at " +
                        lineAndColumn(position > token.size() ? position - token.size() - 1 : 0));
        return fail(std::string("not valid JSON: ") + e.what());
    }

private:
    // Both are references to the caller's strings, which must outlive the builder.
    const std::string& id_;
    const std::string& text_;
    std::vector<Frame> frames_;

    // Works out the role of the container about to open, so it must run before its frame is
    // pushed. Under an object's "children" key the role is ObjectList, and each container in that
    // list is a SceneObject again, at whatever depth.
    Kind childKind() const {
        if (frames_.empty()) return Kind::Document;
        const Frame& top = frames_.back();
        switch (top.kind) {
            case Kind::Document: return top.key == "objects" ? Kind::ObjectList : Kind::Other;
            case Kind::ObjectList: return Kind::SceneObject;
            case Kind::ComponentList: return Kind::Component;
            case Kind::SceneObject:
                if (top.key == "children") return Kind::ObjectList;
                if (top.key == "components") return Kind::ComponentList;
                if (top.key == "transform") return Kind::Transform;
                return Kind::Other;
            default: return Kind::Other;
        }
    }

    // Puts the value in the top container and returns its final address, which open keeps in the
    // new frame. With a repeated key, the later value replaces the earlier one.
    json* place(json v) {
        if (frames_.empty()) {
            root = std::move(v);
            return &root;
        }
        json& parent = *frames_.back().value;
        if (parent.is_array()) {
            parent.push_back(std::move(v));
            return &parent.back();
        }
        json& slot = parent[frames_.back().key];
        slot = std::move(v);
        return &slot;
    }

    // The key is cleared once its value is complete, so that a later error does not blame a
    // finished field.
    bool scalar(json v) {
        place(std::move(v));
        if (!frames_.empty()) frames_.back().key.clear();
        return true;
    }

    bool open(json v) {
        Kind kind = childKind();
        if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth))
            return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        // Each object level takes two containers, the object and its "children" list. The 64th
        // nested object thus opens as container 129 (the document, its list, then two per level,
        // less one), which leaves 31 levels for what it holds.
        if (kind == Kind::SceneObject &&
            std::count_if(frames_.begin(), frames_.end(), [](const Frame& f) { return f.kind == Kind::SceneObject; }) >=
                kMaxObjectDepth)
            return fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        json* p = place(std::move(v));
        frames_.push_back({p, kind, {}});
        return true;
    }

    bool close() {
        frames_.pop_back();
        if (!frames_.empty()) frames_.back().key.clear();
        return true;
    }

    std::string lineAndColumn(std::size_t offset) const {
        offset = std::min(offset, text_.size());
        auto begin = text_.begin(), end = text_.begin() + static_cast<std::ptrdiff_t>(offset);
        std::size_t line = 1 + static_cast<std::size_t>(std::count(begin, end, '\n'));
        auto lastBreak = std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), '\n');
        std::size_t column = 1 + static_cast<std::size_t>(std::distance(lastBreak.base(), end));
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // Names the innermost object being read and its entry, as the loader's own errors do.
    bool fail(const std::string& what) {
        // A name read before the error appears in the path; an object whose name comes later in
        // the text shows as "GameObject". The initial value of inner means that no object is open.
        std::string path, field;
        std::size_t inner = frames_.size();
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            if (frames_[i].kind != Kind::SceneObject) continue;
            auto name = frames_[i].value->find("name");
            path += (path.empty() ? "" : "/") +
                    (name != frames_[i].value->end() && name->is_string() ? name->get<std::string>() : "GameObject");
            inner = i;
        }
        if (inner < frames_.size()) {
            field = frames_[inner].key;
            // An open transform extends the field, as in "transform.position". The key is empty
            // before its first entry and between entries, and then only "transform" is named.
            if (inner + 1 < frames_.size() && frames_[inner + 1].kind == Kind::Transform && !frames_[inner + 1].key.empty())
                field += "." + frames_[inner + 1].key;
            // A component lies two frames below its object, with the list between them. Its own
            // key replaces "components", as that says more.
            if (inner + 2 < frames_.size() && frames_[inner + 2].kind == Kind::Component && !frames_[inner + 2].key.empty())
                field = frames_[inner + 2].key;
        }
        error = sceneError(id_, path, field, what);
        return false;
    }
};

}  // namespace

std::string sceneError(const std::string& id, const std::string& objectPath, const std::string& field,
                       const std::string& what) {
    std::string msg = id;
    if (!objectPath.empty()) msg += ": object '" + objectPath + "'";
    if (!field.empty()) msg += ": field '" + field + "'";
    return msg + ": " + what;
}

Result<json> parseSceneJson(const std::string& id, const std::string& text) {
    Builder builder(id, text);
    // The last two arguments demand that nothing but the document is in the text, and let comments
    // pass.
    bool ok = json::sax_parse(text, &builder, json::input_format_t::json, true, true);
    if (!ok || !builder.error.empty())
        return Failure(builder.error.empty() ? sceneError(id, "", "", "not valid JSON") : builder.error);
    return std::move(builder.root);
}

}  // namespace platform
