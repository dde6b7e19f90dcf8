#pragma once
// Sound. An AudioSource plays its clip (one at a time: play() restarts it) and any number
// of one-shots over it, through the AudioDevice the application provides to the engine's
// services: the desktop mixer, or the recorder of headless runs. Without a device nothing
// sounds and nothing plays. A device that goes before the engine's scene does must be
// withdrawn from the services first.
//
// Sound runs on the engine's unscaled clock: pausing the game (time scale 0) neither stops
// nor stretches a clip. audioState().volume scales every voice, at once, also voices
// already playing; it is class-wide and outlives scenes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/not_copied.h"

namespace platform {

// The class-wide state of the listener. The member initialisers are the values a fresh run
// starts with, and resetClassWideState() puts a fresh one in its place.
struct AudioState {
    float volume = 1;  // 0 silent .. 1 full

    // Volumes by kind of sound, chosen by clip name: a clip plays at the volume set for the
    // longest prefix of its name ("" for every clip), 1 when none is set. The game's
    // settings set them; they apply to each clip as it starts and to looping clips at once.
    std::map<std::string, float, std::less<>> clipVolumes;
    float volumeOf(std::string_view clip) const;
};

// The one instance.
AudioState& audioState();

// One request to sound a clip.
struct AudioPlay {
    std::string source;  // the playing object's name
    SoundRef clip;
    float volume = 1;    // of the source or the one-shot and of its kind of sound, before audioState().volume
    bool loop = false;
    bool oneShot = false;
};

// Plays clips by name. A device applies audioState().volume to every voice itself.
class AudioDevice {
public:
    using Voice = int;  // > 0
    virtual ~AudioDevice() = default;
    virtual Voice play(const AudioPlay& request) = 0;
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
};

class AudioSource final : public Component {
public:
    SoundRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    ~AudioSource() override;  // stops its voices: sounds end with their scene

    void describe(Fields& f) override;
    // "Play", for a button that sounds its own tap.
    void ops(Ops& o) override;
    void awake() override;
    void update() override;

    // Plays the clip from its start, cutting the clip's own previous play.
    void play();
    void stop();
    // The clip is sounding; one-shots do not count.
    bool isPlaying() const;
    // Sounds a clip once over whatever plays, at volume × the source's volume.
    void playOneShot(const SoundRef& clip, float volume = 1);

private:
    AudioDevice* device() const;
    struct Voices {
        AudioDevice::Voice clip = 0;
        std::vector<AudioDevice::Voice> oneShots;
        float sentVolume = 1;
    };
    NotCopied<Voices> voices_;
};

}  // namespace platform
