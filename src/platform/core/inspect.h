#pragma once
// Class-wide fields that tests and scripts may read by name ("GlobalGameManager.round").
// A field added by its address can also be written back, which a replay does to start
// from the class-wide state its table started from.
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

using InspectValue = std::variant<bool, long long, double, std::string>;

class Inspector {
public:
    using Read = std::function<InspectValue()>;
    // Takes the value when it fits the field; false when it does not.
    using Write = std::function<bool(const InspectValue&)>;

    void add(std::string name, Read read, Write write = {}) {
        fields_[std::move(name)] = {std::move(read), std::move(write)};
    }
    void add(std::string name, bool* v) { addField(std::move(name), v); }
    void add(std::string name, int* v) { addField(std::move(name), v); }
    void add(std::string name, float* v) { addField(std::move(name), v); }
    void add(std::string name, double* v) { addField(std::move(name), v); }
    void add(std::string name, std::string* v) { addField(std::move(name), v); }
    // A constant is read only.
    void add(std::string name, const int* v) {
        add(std::move(name), [v] { return InspectValue{static_cast<long long>(*v)}; });
    }

    std::optional<InspectValue> read(const std::string& name) const {
        auto it = fields_.find(name);
        if (it == fields_.end()) return std::nullopt;
        return it->second.read();
    }
    // False when the field is unknown, cannot be written, or the value does not fit it.
    bool write(const std::string& name, const InspectValue& value) const {
        auto it = fields_.find(name);
        return it != fields_.end() && it->second.write && it->second.write(value);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, f] : fields_) out.push_back(n);
        return out;
    }
    std::vector<std::string> writableNames() const {
        std::vector<std::string> out;
        for (auto& [n, f] : fields_)
            if (f.write) out.push_back(n);
        return out;
    }

private:
    struct Field {
        Read read;
        Write write;
    };

    template <class T>
    void addField(std::string name, T* v) {
        add(
            std::move(name),
            [v] {
                if constexpr (std::is_same_v<T, int>) return InspectValue{static_cast<long long>(*v)};
                else if constexpr (std::is_same_v<T, float>) return InspectValue{static_cast<double>(*v)};
                else return InspectValue{*v};
            },
            [v](const InspectValue& value) { return assign(*v, value); });
    }

    // Whole numbers fit an int within its range, any number fits a real, others their own kind.
    template <class T>
    static bool assign(T& field, const InspectValue& v) {
        if constexpr (std::is_same_v<T, int>) {
            auto* n = std::get_if<long long>(&v);
            if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return false;
            field = static_cast<int>(*n);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (auto* d = std::get_if<double>(&v)) field = static_cast<T>(*d);
            else if (auto* n = std::get_if<long long>(&v)) field = static_cast<T>(*n);
            else return false;
        } else {
            auto* x = std::get_if<T>(&v);
            if (!x) return false;
            field = *x;
        }
        return true;
    }

    std::map<std::string, Field> fields_;
};

}  // namespace platform
