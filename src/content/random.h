#pragma once
// A small seeded generator (SplitMix64): every picture and sound that needs
// randomness makes its own from a fixed seed, so content never varies.
#include <cstdint>

namespace content {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }  // [0, 1)
    float uniform(float low, float high) { return low + (high - low) * uniform(); }
    float bipolar() { return uniform() * 2.0f - 1.0f; }  // [-1, 1)

private:
    std::uint64_t state_;
};

// White noise in [-1, 1) for audio, one multiply per sample: a 32-bit LCG whose
// high bits are plenty random for hiss.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
    }

private:
    std::uint32_t state_;
};

// Stateless grain for textures: a value in [0, 1) for each pixel and seed.
inline float grain(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h >> 8) / static_cast<float>(1 << 24);
}

}  // namespace content
