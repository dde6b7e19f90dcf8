/*
 * Walks the fields that copied components describe and swaps object and component pointers found
 * in the copy map for their counterparts. remapReferences passes one visitor to describe() on the
 * components of each copy, and the visitor overwrites reference fields in place while plain values
 * and asset references stay untouched. A pointer to something outside the copied tree is left as
 * it is, so the map has to cover the whole tree before the walk begins.
 */
#include "platform/core/reference_map.h"

#include "platform/core/fields.h"
#include "platform/core/object.h"

namespace platform {

namespace {

class Remapper : public Fields {
public:
    explicit Remapper(const CopyMap& map) : map_(map) {}

    void field(std::string_view, bool&) override {}
    void field(std::string_view, int&) override {}
    void field(std::string_view, float&) override {}
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, Vec3&) override {}
    void field(std::string_view, Color&) override {}
    void field(std::string_view, GameObject*& v) override { v = mapObject(v); }
    void field(std::string_view, TextureRef&) override {}
    void field(std::string_view, SoundRef&) override {}
    void field(std::string_view, FontRef&) override {}
    void field(std::string_view, MaterialRef&) override {}
    void field(std::string_view, std::vector<int>&) override {}
    void field(std::string_view, std::vector<float>&) override {}
    void field(std::string_view, std::vector<std::string>&) override {}
    void field(std::string_view, std::vector<Vec3>&) override {}
    void field(std::string_view, std::vector<GameObject*>& v) override {
        for (auto& o : v) o = mapObject(o);
    }
    void field(std::string_view, std::vector<TextureRef>&) override {}
    void field(std::string_view, std::vector<SoundRef>&) override {}
    void field(std::string_view, std::vector<MaterialRef>&) override {}
    void field(std::string_view, std::vector<OpBinding>& v) override {
        for (auto& b : v) b.object = mapObject(b.object);
    }

protected:
    void componentRef(std::string_view, ComponentSlot slot) override { slot.set(mapComponent(slot.get())); }
    void componentRefList(std::string_view, std::type_index, std::size_t size, std::function<void(std::size_t)>,
                          std::function<ComponentSlot(std::size_t)> slot) override {
        for (std::size_t i = 0; i < size; ++i) {
            ComponentSlot s = slot(i);
            s.set(mapComponent(s.get()));
        }
    }

private:
    const CopyMap& map_;

    // Falls back to the pointer it was given, so null and references to outside objects survive
    // the walk.
    GameObject* mapObject(GameObject* o) const {
        for (auto& [from, to] : map_)
            if (from == o) return to;
        return o;
    }
    // The map pairs objects only, so the owner is matched first and the component then by its
    // position: index 2 in the original gives index 2 in the copy.
    Component* mapComponent(Component* c) const {
        // Null has to leave here, because the loop asks c for its object.
        if (!c) return c;
        for (auto& [from, to] : map_) {
            if (&c->gameObject() != from) continue;
            const auto& src = from->components();
            for (std::size_t i = 0; i < src.size() && i < to->components().size(); ++i)
                if (src[i].get() == c) return to->components()[i].get();
        }
        return c;
    }
};

}  // namespace

void remapReferences(const CopyMap& map) {
    Remapper remap(map);
    // Only the copies are described; the originals keep their own references.
    for (auto& [from, to] : map)
        for (auto& c : to->components()) c->describe(remap);
}

}  // namespace platform
