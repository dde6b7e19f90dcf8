#pragma once
// The desktop's voices mixed into 16-bit output, knowing no audio device. Each voice is a
// mono clip already at the output's rate, sounded on every output channel at its volume
// times the master volume; the sum saturates at the ends of 16 bits instead of wrapping. A
// voice that ends, or has faded out, is forgotten.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::sdl {

class Mixer {
public:
    using Voice = int;

    explicit Mixer(int channels = 1);  // interleaved output channels

    // Starts a voice; its samples must outlive it.
    void play(Voice voice, std::span<const std::int16_t> samples, float volume, bool loop);
    void setVolume(Voice voice, float volume);
    // Ramps the voice down to silence over that many frames; it no longer counts as playing.
    void fadeOut(Voice voice, int frames);
    // Sounding, and not fading out.
    bool isPlaying(Voice voice) const;

    float master() const { return master_; }
    void setMaster(float volume);

    // Fills out, whole interleaved frames, with the voices' next samples.
    void mix(std::span<std::int16_t> out);

private:
    struct Playing {
        Voice voice;
        std::span<const std::int16_t> samples;
        std::size_t at = 0;
        float volume;
        bool loop;
        int fadeFrames = 0;  // the fade's length; 0 while not fading
        int fadeLeft = 0;
    };
    Playing* find(Voice voice);
    const Playing* find(Voice voice) const;

    int channels_;
    std::vector<Playing> voices_;
    float master_ = 1;
};

}  // namespace platform::sdl
