#pragma once
// Sound on the desktop through SDL_mixer: one mixer channel per voice. Clips are made
// into mixer chunks the first time they play. Stopping a voice fades it out over a few
// milliseconds, so that cutting a sound short never clicks. AudioListener::volume is the
// mixer's master volume, applied at every update.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

namespace platform::sdl {

class MixerDevice final : public AudioDevice {
public:
    // Mono 16-bit samples of a clip by name (empty when there is none), at sampleRate.
    using ClipSource = std::function<std::span<const std::int16_t>(const std::string& name)>;

    // Opens the audio output; null (and the reason in error) when there is none.
    static std::unique_ptr<MixerDevice> open(ClipSource clips, int sampleRate, std::string& error);
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    Voice play(const AudioPlay& request) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;

    // Once a frame: the global volume, and forgetting voices that have ended.
    void update();

private:
    MixerDevice(ClipSource clips, int sampleRate, int outputRate, int outputChannels);
    struct Chunk {
        std::vector<std::int16_t> samples;  // in the output's rate and channels
        Mix_Chunk* chunk = nullptr;
    };
    Chunk* chunkFor(const std::string& name);

    ClipSource clips_;
    int clipRate_;
    int outputRate_, outputChannels_;
    std::map<std::string, std::unique_ptr<Chunk>> chunks_;
    std::map<Voice, int> voices_;     // voice -> mixer channel
    std::vector<Voice> channelVoice_;  // mixer channel -> the voice it plays, 0 for none
    Voice next_ = 1;
    int appliedMaster_ = -1;
};

}  // namespace platform::sdl
