/*
 * Computes filter coefficients and runs the finishing passes over float signals. Each filter form
 * takes its cosine and alpha from prepare and passes raw coefficients to normalised, so the
 * per-sample step has no a0 to divide by. Fading and mixing work in place on floats; finish
 * belongs last, as it scales by the loudest sample and rounds to 16 bits.
 */
#include "content/synth.h"

#include <algorithm>

namespace content {

namespace {

struct Coefficients {
    float cosw, alpha;
};

Coefficients prepare(float hz, float q) {
    // Radians per sample: 11025 Hz gives a quarter turn, so cosw is about 0 and alpha 1 / (2q). q
    // must not be 0.
    float w = twoPi * hz / sampleRate;
    return {std::cos(w), std::sin(w) / (2 * q)};
}

Biquad normalised(float b0, float b1, float b2, float a0, float a1, float a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

}  // namespace

Biquad Biquad::lowPass(float hz, float q) {
    auto [c, a] = prepare(hz, q);
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::highPass(float hz, float q) {
    auto [c, a] = prepare(hz, q);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::bandPass(float hz, float q) {
    auto [c, a] = prepare(hz, q);
    return normalised(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

void fadeEdges(Signal& signal, std::size_t first, std::size_t count, float attack, float release) {
    auto ease = [](float x) { return x * x * (3 - 2 * x); };
    // Each ramp is capped at count separately, so in a short range they can overlap and multiply.
    // The range must lie inside the signal.
    std::size_t in = std::min(count, samplesIn(attack)), out = std::min(count, samplesIn(release));
    for (std::size_t i = 0; i < in; ++i) signal[first + i] *= ease(static_cast<float>(i) / in);
    for (std::size_t i = 0; i < out; ++i) signal[first + count - 1 - i] *= ease(static_cast<float>(i) / out);
}

void mixInto(Signal& mix, const Signal& source, float offset, float gain) {
    std::size_t start = samplesIn(offset);
    // The added samples are zero, so the sum below also holds past the old end.
    if (mix.size() < start + source.size()) mix.resize(start + source.size());
    for (std::size_t i = 0; i < source.size(); ++i) mix[start + i] += gain * source[i];
}

Clip finish(Signal signal, float peak) {
    float loudest = 0;
    for (float s : signal) loudest = std::max(loudest, std::abs(s));
    // A silent signal gets gain 0 instead of a division by zero.
    float gain = loudest > 0 ? peak / loudest : 0.0f;
    // Raised-cosine fades: short at the start to keep attacks crisp, longer at the end.
    std::size_t n = signal.size();
    // The caps keep the fades apart in short clips: 800 samples give 100 in and 200 out.
    std::size_t fadeIn = std::min(samplesIn(0.003f), n / 8), fadeOut = std::min(samplesIn(0.03f), n / 4);
    for (std::size_t i = 0; i < fadeIn; ++i) signal[i] *= 0.5f - 0.5f * std::cos(twoPi / 2 * i / fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) signal[n - 1 - i] *= 0.5f - 0.5f * std::cos(twoPi / 2 * i / fadeOut);
    Clip clip;
    clip.samples.resize(n);
    const float scale = gain * 32767.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float v = std::clamp(signal[i] * scale, -32767.0f, 32767.0f);
        // The cast cuts toward zero, so half a step is added away from zero first: -2.6 becomes
        // -3.1, then -3.
        clip.samples[i] = static_cast<std::int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
    }
    return clip;
}

}  // namespace content
