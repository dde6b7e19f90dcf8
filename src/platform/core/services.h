#pragma once
// Services the application hands to components (the settings store, the device, ...),
// looked up by type. The engine owns none of them.
//
// Components ask for some services every frame (the display, the sound output), so a look-up
// is a short scan of a handful of entries keyed by an address that stands for the type,
// without comparing type names.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace platform {

class Services {
public:
    template <class T>
    void provide(T& service) {
        if (Entry* e = entryOf(keyOf<T>())) e->service = &service;
        else entries_.push_back({keyOf<T>(), &service});
    }
    template <class T>
    void withdraw() {
        std::erase_if(entries_, [](const Entry& e) { return e.key == keyOf<T>(); });
    }
    template <class T>
    T* find() const {
        for (const Entry& e : entries_)
            if (e.key == keyOf<T>()) return static_cast<T*>(e.service);
        return nullptr;
    }
    template <class T>
    T& get() const {
        if (T* s = find<T>()) return *s;
        throw std::logic_error(std::string("no service of type ") + typeid(T).name());
    }

private:
    // One constant a type: its address is the type's key.
    template <class T>
    static constexpr char kKey = 0;
    template <class T>
    static const void* keyOf() { return &kKey<T>; }

    struct Entry {
        const void* key;
        void* service;
    };
    Entry* entryOf(const void* key) {
        auto it = std::ranges::find(entries_, key, &Entry::key);
        return it == entries_.end() ? nullptr : &*it;
    }
    std::vector<Entry> entries_;
};

}  // namespace platform
