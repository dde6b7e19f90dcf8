#include "platform/sdl/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace platform::sdl {

namespace {
constexpr int kChannels = 32;
constexpr int kStopFadeMs = 12;

// Each voice plays at 60 % so that a whistle over a cheer and a chant still fits in the
// output without clipping; the master volume stays the player's own.
constexpr float kVoiceHeadroom = 0.6f;

int mixVolume(float v) { return static_cast<int>(std::lround(clamp(v, 0, 1) * MIX_MAX_VOLUME)); }
int voiceVolume(float v) { return mixVolume(clamp(v, 0, 1) * kVoiceHeadroom); }

// Linear resampling of a mono clip into the output's rate, copied to every output channel.
std::vector<std::int16_t> forOutput(std::span<const std::int16_t> mono, int fromRate, int toRate, int channels) {
    std::size_t frames = fromRate == toRate ? mono.size()
                                            : static_cast<std::size_t>(static_cast<double>(mono.size()) * toRate / fromRate);
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        std::int16_t s;
        if (fromRate == toRate) {
            s = mono[i];
        } else {
            double at = static_cast<double>(i) * fromRate / toRate;
            std::size_t k = static_cast<std::size_t>(at);
            double f = at - static_cast<double>(k);
            double a = mono[std::min(k, mono.size() - 1)], b = mono[std::min(k + 1, mono.size() - 1)];
            s = static_cast<std::int16_t>(std::lround(a + (b - a) * f));
        }
        for (int c = 0; c < channels; ++c) out[i * channels + c] = s;
    }
    return out;
}
}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(ClipSource clips, int sampleRate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Any rate and channel count the output offers; SDL converts the format itself.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerDevice>(new MixerDevice(std::move(clips), sampleRate, rate, channels));
}

MixerDevice::MixerDevice(ClipSource clips, int sampleRate, int outputRate, int outputChannels)
    : clips_(std::move(clips)), clipRate_(sampleRate), outputRate_(outputRate), outputChannels_(outputChannels),
      channelVoice_(kChannels, 0) {}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerDevice::Chunk* MixerDevice::chunkFor(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second.get();
    auto c = std::make_unique<Chunk>();
    std::span<const std::int16_t> mono = clips_ ? clips_(name) : std::span<const std::int16_t>{};
    if (mono.empty()) {
        log("audio: no clip \"" + name + "\"");
    } else {
        c->samples = forOutput(mono, clipRate_, outputRate_, outputChannels_);
        c->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->samples.data()),
                                     static_cast<Uint32>(c->samples.size() * sizeof(std::int16_t)));
    }
    return chunks_.emplace(name, std::move(c)).first->second.get();
}

AudioDevice::Voice MixerDevice::play(const AudioPlay& request) {
    Voice voice = next_++;
    Chunk* c = chunkFor(request.clip.name);
    if (!c->chunk) return voice;  // a voice that never sounds
    int channel = Mix_PlayChannel(-1, c->chunk, request.loop ? -1 : 0);
    if (channel < 0) {
        // every channel busy: make room rather than drop the sound
        int more = static_cast<int>(channelVoice_.size()) * 2;
        Mix_AllocateChannels(more);
        channelVoice_.resize(static_cast<std::size_t>(more), 0);
        channel = Mix_PlayChannel(-1, c->chunk, request.loop ? -1 : 0);
        if (channel < 0) return voice;
    }
    if (static_cast<std::size_t>(channel) >= channelVoice_.size()) channelVoice_.resize(static_cast<std::size_t>(channel) + 1, 0);
    Mix_Volume(channel, voiceVolume(request.volume));
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    voices_[voice] = channel;
    return voice;
}

void MixerDevice::stop(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    int channel = it->second;
    if (channelVoice_[static_cast<std::size_t>(channel)] == voice) {
        Mix_FadeOutChannel(channel, kStopFadeMs);
        channelVoice_[static_cast<std::size_t>(channel)] = 0;
    }
    voices_.erase(it);
}

bool MixerDevice::isPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    int channel = it->second;
    return channelVoice_[static_cast<std::size_t>(channel)] == voice && Mix_Playing(channel) &&
           Mix_FadingChannel(channel) != MIX_FADING_OUT;
}

void MixerDevice::setVolume(Voice voice, float volume) {
    if (isPlaying(voice)) Mix_Volume(voices_.at(voice), voiceVolume(volume));
}

void MixerDevice::update() {
    int master = mixVolume(AudioListener::volume);
    if (master != appliedMaster_) {
        Mix_MasterVolume(master);
        appliedMaster_ = master;
    }
    std::erase_if(voices_, [this](const auto& kv) { return !isPlaying(kv.first); });
}

}  // namespace platform::sdl
