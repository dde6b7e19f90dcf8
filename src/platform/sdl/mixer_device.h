#pragma once
// Sound on the desktop: SDL's audio output, fed by our own Mixer from SDL's audio thread.
// Clips are resampled to the output's rate the first time they play, from samples the clip
// source hands over, so that only the output's copy is kept. Stopping a voice fades
// it out over a few milliseconds, so that cutting a sound short never clicks.
// audioState().volume is the master volume, applied at every update.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/result.h"
#include "platform/sdl/mixer.h"

namespace platform::sdl {

class MixerDevice final : public AudioDevice {
public:
    // Mono 16-bit samples of a clip by name (empty when there is none), at sampleRate, handed
    // over: asked once a clip, the first time it plays.
    using ClipSource = std::function<std::vector<std::int16_t>(const std::string& name)>;

    // Opens the audio output; fails with SDL's reason when there is none.
    static Result<std::unique_ptr<MixerDevice>> open(ClipSource clips, int sampleRate);
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    Voice play(const AudioPlay& request) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;

    // Once a frame: the global volume.
    void update();
    // The master volume the output applies now.
    float masterVolume() const;

private:
    MixerDevice(ClipSource clips, int sampleRate);
    // SDL's audio callback: the next block of output, in the audio thread.
    static void fill(void* self, std::uint8_t* stream, int bytes);
    const std::vector<std::int16_t>& samplesFor(const std::string& name);

    ClipSource clips_;
    int clipRate_;
    std::uint32_t output_ = 0;  // SDL's audio device
    int outputRate_ = 0;
    std::map<std::string, std::vector<std::int16_t>> samples_;  // mono, at the output's rate
    Mixer mixer_;  // shared with the audio thread: touched only with the device locked
    Voice next_ = 1;
};

}  // namespace platform::sdl
