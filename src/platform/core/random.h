#pragma once
// The one random source of the game, seedable so that tests and scripted runs repeat.
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace platform {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    // A float in [min, max], both ends included.
    float range(float min, float max) {
        return min + static_cast<float>(next01()) * (max - min);
    }
    // An int in [min, max), max excluded; min when the range is empty.
    int range(int min, int max) {
        if (max <= min) return min;
        return min + static_cast<int>(gen_() % static_cast<std::uint32_t>(max - min));
    }
    // A float in [0, 1].
    float value() { return static_cast<float>(next01()); }

    // The generator's whole state as text, and back (false, and no change, for a text that is
    // not one): a replay continues the numbers exactly where the recorded session was.
    std::string state() const {
        std::ostringstream out;
        out << gen_;
        return out.str();
    }
    bool setState(const std::string& text) {
        std::istringstream in(text);
        std::mt19937 next;
        in >> next;
        if (in.fail()) return false;
        gen_ = next;
        return true;
    }

private:
    double next01() { return static_cast<double>(gen_()) / 4294967295.0; }
    std::mt19937 gen_;
};

}  // namespace platform
