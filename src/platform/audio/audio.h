#pragma once
// Sound. An AudioSource plays its clip (one at a time: play() restarts it) and any number
// of one-shots over it, through the AudioDevice the application provides to the engine's
// services: the desktop mixer, or the recorder of headless runs. Without a device nothing
// sounds and nothing plays. A device that goes before the engine's scene does must be
// withdrawn from the services first.
//
// Sound runs on the engine's unscaled clock: pausing the game (time scale 0) neither stops
// nor stretches a clip. AudioListener::volume scales every voice, at once, also voices
// already playing; it is class-wide and outlives scenes.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/not_copied.h"

namespace platform {

class AudioListener {
public:
    static float volume;  // 0 silent .. 1 full

    // Volumes by kind of sound, chosen by clip name: a clip plays at the volume set for the
    // longest prefix of its name ("" for every clip), 1 when none is set. The game's
    // settings set them; they apply to each clip as it starts and to looping clips at once.
    static std::map<std::string, float, std::less<>> clipVolumes;
    static float volumeOf(std::string_view clip);
};

// One request to sound a clip.
struct AudioPlay {
    std::string source;  // the playing object's name
    SoundRef clip;
    float volume = 1;    // of the source or the one-shot and of its kind of sound, before AudioListener::volume
    bool loop = false;
    bool oneShot = false;
};

// Plays clips by name. A device applies AudioListener::volume to every voice itself.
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
