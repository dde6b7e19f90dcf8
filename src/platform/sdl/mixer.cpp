/*
 * Keeps a list of sounding voices, each with its own read position, and sums them in integers into
 * the output. The other calls only add a voice or change its settings; mix advances positions and
 * fades and drops finished voices. Nothing here locks, so callers must keep other calls from
 * overlapping mix.
 */
#include "platform/sdl/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/math.h"

namespace platform::sdl {

namespace {
// Gains as 16.16 fixed point: a sample times a gain of at most 1 fits in 32 bits.
constexpr int kUnity = 1 << 16;
// For example, 0.6 times 0.5 gives 19661.
int fixedGain(float volume, float master) {
    return static_cast<int>(std::lround(clamp(volume, 0, 1) * clamp(master, 0, 1) * kUnity));
}
}  // namespace

Mixer::Mixer(int channels) : channels_(std::max(channels, 1)) { voices_.reserve(32); }

// The pointer holds only until voices_ next grows or shrinks.
Mixer::Playing* Mixer::find(Voice voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Playing& p) { return p.voice == voice; });
    return it == voices_.end() ? nullptr : &*it;
}
const Mixer::Playing* Mixer::find(Voice voice) const { return const_cast<Mixer*>(this)->find(voice); }

void Mixer::play(Voice voice, std::span<const std::int16_t> samples, float volume, bool loop) {
    if (samples.empty()) return;
    voices_.push_back(Playing{voice, samples, 0, volume, loop});
}

// A fading voice ignores this, keeping its ramp steady.
void Mixer::setVolume(Voice voice, float volume) {
    if (Playing* p = find(voice); p && p->fadeFrames == 0) p->volume = volume;
}

// A repeated call doesn't restart the ramp. At least one frame is needed, as fadeFrames 0 means
// not fading.
void Mixer::fadeOut(Voice voice, int frames) {
    Playing* p = find(voice);
    if (!p || p->fadeFrames > 0) return;
    p->fadeFrames = p->fadeLeft = std::max(frames, 1);
}

bool Mixer::isPlaying(Voice voice) const {
    const Playing* p = find(voice);
    return p && p->fadeFrames == 0;
}

void Mixer::setMaster(float volume) { master_ = clamp(volume, 0, 1); }

void Mixer::mix(std::span<std::int16_t> out) {
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels_);
    // Every channel sounds the same, so the voices are summed once per frame, a block at a time.
    std::array<std::int32_t, 256> sum;
    for (std::size_t from = 0; from < frames; from += sum.size()) {
        const std::size_t n = std::min(sum.size(), frames - from);
        std::fill_n(sum.begin(), n, 0);
        for (Playing& p : voices_) {
            const int gain = fixedGain(p.volume, master_);
            for (std::size_t i = 0; i < n && p.at < p.samples.size(); ++i) {
                int g = gain;
                if (p.fadeFrames > 0) {
                    if (p.fadeLeft == 0) break;
                    // Gain 32768 over 4 frames gives 32768, 24576, 16384, 8192. The product needs
                    // 64 bits: at full gain, 32768 frames already overflow 32.
                    g = static_cast<int>(static_cast<std::int64_t>(gain) * p.fadeLeft-- / p.fadeFrames);
                }
                sum[i] += (p.samples[p.at] * g) >> 16;
                // A looping voice never rests at its end, so only a fade removes it.
                if (++p.at == p.samples.size() && p.loop) p.at = 0;
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            const auto s = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>((from + i) * channels_), channels_, s);
        }
    }
    std::erase_if(voices_, [](const Playing& p) {
        return p.at >= p.samples.size() || (p.fadeFrames > 0 && p.fadeLeft == 0);
    });
}

}  // namespace platform::sdl
