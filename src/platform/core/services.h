#pragma once
// Services the application hands to components (the settings store, the device, ...),
// looked up by type. The engine owns none of them.
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace platform {

class Services {
public:
    template <class T>
    void provide(T& service) { map_[typeid(T)] = &service; }
    template <class T>
    void withdraw() { map_.erase(typeid(T)); }
    template <class T>
    T* find() const {
        auto it = map_.find(typeid(T));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& get() const {
        if (T* s = find<T>()) return *s;
        throw std::logic_error(std::string("no service of type ") + typeid(T).name());
    }

private:
    std::map<std::type_index, void*> map_;
};

}  // namespace platform
