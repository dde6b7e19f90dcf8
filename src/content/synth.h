#pragma once
// Building blocks for the sound clips: oscillators, filters, envelopes, and
// the step that turns a float signal into a click-free 16-bit clip.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "content/geometry.h"
#include "content/library.h"

namespace content {

inline constexpr int sampleRate = 44100;
inline constexpr float twoPi = 6.28318530718f;

using Signal = std::vector<float>;

inline std::size_t samplesIn(float seconds) { return static_cast<std::size_t>(seconds * sampleRate + 0.5f); }
inline float secondsAt(std::size_t sample) { return static_cast<float>(sample) / sampleRate; }

// sin(2π cycles), cheaply and to about 1e-4: per-sample sines dominate synthesis
// time. Branch-free, since the folds would otherwise mispredict every few samples.
inline float sine(float cycles) {
    float x = cycles - floorFast(cycles + 0.5f);               // -0.5 .. 0.5
    float folded = std::min(std::abs(x), 0.5f - std::abs(x));  // sin(π - a) = sin(a)
    float a = std::copysign(twoPi * folded, x), a2 = a * a;
    return a * (1 - a2 / 6 * (1 - a2 / 20 * (1 - a2 / 42)));
}

// Sawtooth with band-limited steps, so high notes do not alias into hiss.
struct Saw {
    float phase = 0;  // cycles
    float step(float hz) {
        float dt = hz * (1.0f / sampleRate);
        phase += dt;
        if (phase >= 1) phase -= 1;
        float v = 2 * phase - 1;
        // Round off the jump over one sample either side of it.
        if (phase < dt) {
            float t = phase / dt;
            v -= t + t - t * t - 1;
        } else if (phase > 1 - dt) {
            float t = (phase - 1) / dt;
            v -= t * t + t + t + 1;
        }
        return v;
    }
};

// exp(-t / timeConstant), stepped one sample at a time.
struct Decay {
    float value = 1, factor;
    explicit Decay(float timeConstant) : factor(std::exp(-1.0f / (timeConstant * sampleRate))) {}
    float step() {
        float v = value;
        value *= factor;
        return v;
    }
};

// A sine whose pitch falls from fromHz toward toHz with the given time constant: the thud
// of a drum, a knock or a tap.
struct FallingTone {
    float toHz, sweepHz;
    Decay drop;
    float phase = 0;
    FallingTone(float fromHz, float to, float timeConstant) : toHz(to), sweepHz(fromHz - to), drop(timeConstant) {}
    float step() {
        phase += (toHz + sweepHz * drop.step()) / sampleRate;
        return sine(phase);
    }
};

// A decaying sine partial, stepped by turning a phasor: no sine or exp per sample.
struct Partial {
    float re, im = 0, turnRe, turnIm;
    Partial(float hz, float timeConstant, float level)
        : re(level),
          turnRe(std::exp(-1.0f / (timeConstant * sampleRate)) * std::cos(twoPi * hz / sampleRate)),
          turnIm(std::exp(-1.0f / (timeConstant * sampleRate)) * std::sin(twoPi * hz / sampleRate)) {}
    float step() {
        float v = im;
        float nextRe = re * turnRe - im * turnIm;
        im = re * turnIm + im * turnRe;
        re = nextRe;
        return v;
    }
};

// A two-pole (biquad) filter in its usual low-, high- and band-pass forms.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1 = 0, z2 = 0;
    static Biquad lowPass(float hz, float q);
    static Biquad highPass(float hz, float q);
    static Biquad bandPass(float hz, float q);  // peak gain 1
    float step(float x) {
        float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
    void run(Signal& signal) {
        for (float& s : signal) s = step(s);
    }
};

// Fades samples [first, first + count) in over `attack` and out over `release`
// seconds, along smooth (3x² - 2x³) ramps; the middle is left as it is.
void fadeEdges(Signal& signal, std::size_t first, std::size_t count, float attack, float release);

// Adds `source` into `mix` starting at `offset` seconds, scaled by `gain`; grows mix if needed.
void mixInto(Signal& mix, const Signal& source, float offset, float gain = 1.0f);

// Scales the signal to `peak` of full scale, fades both ends and quantises.
Clip finish(Signal signal, float peak = 0.8f);

}  // namespace content
