#include "platform/sdl/mixer_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform::sdl {

namespace {
constexpr int kStopFadeMs = 12;

// Each voice plays at 60 % so that a whistle over a cheer and a chant still fits in the
// output without clipping; the master volume stays the player's own.
constexpr float kVoiceHeadroom = 0.6f;

float voiceVolume(float v) { return clamp(v, 0, 1) * kVoiceHeadroom; }

// Linear resampling of a mono clip into the output's rate; at the same rate, the clip itself.
std::vector<std::int16_t> forOutput(std::vector<std::int16_t> mono, int fromRate, int toRate) {
    if (fromRate == toRate) return mono;
    const auto frames = static_cast<std::size_t>(static_cast<double>(mono.size()) * toRate / fromRate);
    std::vector<std::int16_t> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double at = static_cast<double>(i) * fromRate / toRate;
        std::size_t k = static_cast<std::size_t>(at);
        double f = at - static_cast<double>(k);
        double a = mono[std::min(k, mono.size() - 1)], b = mono[std::min(k + 1, mono.size() - 1)];
        out[i] = static_cast<std::int16_t>(std::lround(a + (b - a) * f));
    }
    return out;
}

// The mixer is the audio thread's while it fills a block.
class Locked {
public:
    explicit Locked(std::uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    std::uint32_t device_;
};
}  // namespace

Result<std::unique_ptr<MixerDevice>> MixerDevice::open(ClipSource clips, int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Failure(std::string(SDL_GetError()));
    std::unique_ptr<MixerDevice> device(new MixerDevice(std::move(clips), sampleRate));
    SDL_AudioSpec want{}, have{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &MixerDevice::fill;
    want.userdata = device.get();
    // Any rate and channel count the output offers; SDL converts the format itself.
    device->output_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device->output_ == 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Failure(std::move(why));
    }
    // The output opens paused, so nothing mixes before the mixer knows its channels.
    device->outputRate_ = have.freq;
    device->mixer_ = Mixer(have.channels);
    device->update();
    SDL_PauseAudioDevice(device->output_, 0);
    return device;
}

MixerDevice::MixerDevice(ClipSource clips, int sampleRate) : clips_(std::move(clips)), clipRate_(sampleRate) {}

MixerDevice::~MixerDevice() {
    if (output_ == 0) return;  // the output never opened; open() has left SDL as it was
    SDL_CloseAudioDevice(output_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerDevice::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    static_cast<MixerDevice*>(self)->mixer_.mix({out, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)});
}

const std::vector<std::int16_t>& MixerDevice::samplesFor(const std::string& name) {
    if (auto it = samples_.find(name); it != samples_.end()) return it->second;
    std::vector<std::int16_t> mono = clips_ ? clips_(name) : std::vector<std::int16_t>{};
    if (mono.empty()) warn("audio: no clip \"" + name + "\"");
    return samples_.emplace(name, forOutput(std::move(mono), clipRate_, outputRate_)).first->second;
}

AudioDevice::Voice MixerDevice::play(const AudioPlay& request) {
    Voice voice = next_++;
    const std::vector<std::int16_t>& samples = samplesFor(request.clip.name);
    if (samples.empty()) return voice;  // a voice that never sounds
    Locked locked(output_);
    mixer_.play(voice, samples, voiceVolume(request.volume), request.loop);
    return voice;
}

void MixerDevice::stop(Voice voice) {
    Locked locked(output_);
    mixer_.fadeOut(voice, std::max(1, outputRate_ * kStopFadeMs / 1000));
}

bool MixerDevice::isPlaying(Voice voice) const {
    Locked locked(output_);
    return mixer_.isPlaying(voice);
}

void MixerDevice::setVolume(Voice voice, float volume) {
    Locked locked(output_);
    mixer_.setVolume(voice, voiceVolume(volume));
}

void MixerDevice::update() {
    Locked locked(output_);
    mixer_.setMaster(audioState().volume);
}

float MixerDevice::masterVolume() const {
    Locked locked(output_);
    return mixer_.master();
}

}  // namespace platform::sdl
