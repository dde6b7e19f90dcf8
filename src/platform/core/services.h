#pragma once
// Services the application hands to components (the settings store, the device, ...),
// looked up by type. The engine owns none of them: providing one returns the provision,
// which withdraws it when it ends. Declared after the service and after the engine, a
// provision ends first, so no component can find a service that is gone.
//
// Components ask for some services every frame (the display, the sound output), so a look-up
// is a short scan of a handful of entries keyed by an address that stands for the type,
// without comparing type names.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

class Services {
public:
    class [[nodiscard]] Provision {
    public:
        Provision() = default;
        Provision(Provision&& other) noexcept { *this = std::move(other); }
        Provision& operator=(Provision&& other) noexcept {
            if (this != &other) {
                withdraw();
                services_ = std::exchange(other.services_, nullptr);
                key_ = other.key_;
                service_ = other.service_;
            }
            return *this;
        }
        ~Provision() { withdraw(); }

        // Withdraws the service now, unless another of its type has taken its place since.
        void withdraw() {
            if (!services_) return;
            std::erase_if(services_->entries_,
                          [this](const Entry& e) { return e.key == key_ && e.service == service_; });
            services_ = nullptr;
        }

    private:
        friend class Services;
        Provision(Services& services, const void* key, void* service)
            : services_(&services), key_(key), service_(service) {}
        Services* services_ = nullptr;
        const void* key_ = nullptr;
        void* service_ = nullptr;
    };

    template <class T>
    Provision provide(T& service) {
        if (Entry* e = entryOf(keyOf<T>())) e->service = &service;
        else entries_.push_back({keyOf<T>(), &service});
        return {*this, keyOf<T>(), &service};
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
