/*
 * Maps names to functions that fetch a value, so read() gives the value at the moment of the call,
 * not the one at registration. The pointer overloads of add() wrap a variable in such a function
 * and end in the first overload.
 */
#pragma once
// Class-wide fields that tests and scripts may read by name ("GlobalGameManager.round").
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

using InspectValue = std::variant<bool, long long, double, std::string>;

class Inspector {
public:
    // A name added twice keeps the later reader.
    void add(std::string name, std::function<InspectValue()> read) { fields_[std::move(name)] = std::move(read); }
    // The lambda keeps the pointer, not the value, so the variable must live as long as it can be
    // read.
    void add(std::string name, const bool* v) { add(std::move(name), [v] { return InspectValue{*v}; }); }
    void add(std::string name, const int* v) { add(std::move(name), [v] { return InspectValue{static_cast<long long>(*v)}; }); }
    void add(std::string name, const float* v) { add(std::move(name), [v] { return InspectValue{static_cast<double>(*v)}; }); }
    void add(std::string name, const double* v) { add(std::move(name), [v] { return InspectValue{*v}; }); }
    void add(std::string name, const std::string* v) { add(std::move(name), [v] { return InspectValue{*v}; }); }

    std::optional<InspectValue> read(const std::string& name) const {
        auto it = fields_.find(name);
        if (it == fields_.end()) return std::nullopt;
        return it->second();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, f] : fields_) out.push_back(n);
        return out;
    }

private:
    std::map<std::string, std::function<InspectValue()>> fields_;
};

}  // namespace platform
