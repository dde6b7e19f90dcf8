/*
 * Tracks which device voices belong to each source: one for its clip and a list for its one-shots.
 * Playing wakes the source, its update drops ended voices and passes volume changes to the clip's
 * voice, and it rests again once nothing sounds. A clip voice of 0 means none.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace platform {

namespace {
ClassWide<AudioState> state;
}  // namespace

AudioState& audioState() { return state.value; }

float AudioState::volumeOf(std::string_view clip) const {
    float v = 1;
    std::size_t longest = 0;
    for (const auto& [prefix, volume] : clipVolumes) {
        // The >= lets the empty prefix match at length 0. With 0.5 set for "" and 0.8 for "ui/",
        // "ui/tap" gets 0.8 and "crowd" gets 0.5.
        if (clip.substr(0, prefix.size()) == prefix && prefix.size() >= longest) {
            v = volume;
            longest = prefix.size();
        }
    }
    return v;
}

AudioSource::~AudioSource() {
    AudioDevice* d = device();
    if (!d) return;
    if (voices_.value.clip) d->stop(voices_.value.clip);
    for (AudioDevice::Voice v : voices_.value.oneShots) d->stop(v);
}

void AudioSource::describe(Fields& f) {
    f.field("clip", clip);
    f.field("volume", volume);
    f.field("loop", loop);
    f.field("playOnAwake", playOnAwake);
}

void AudioSource::ops(Ops& o) { o.op("Play", [this] { play(); }); }

AudioDevice* AudioSource::device() const { return engine().services().find<AudioDevice>(); }

void AudioSource::awake() {
    if (playOnAwake && enabled()) play();
}

void AudioSource::update() {
    Voices& v = voices_.value;
    AudioDevice* d = device();
    if (d) {
        // A clip that has ended is let go, and a source with nothing sounding rests until
        // it plays again: the frames pass the table's many quiet sources by.
        if (v.clip && !d->isPlaying(v.clip)) v.clip = 0;
        std::erase_if(v.oneShots, [d](AudioDevice::Voice voice) { return !d->isPlaying(voice); });
    }
    if (!d || (!v.clip && v.oneShots.empty())) {
        setResting(true);
        return;
    }
    if (!v.clip) return;
    // Only the clip's voice follows later changes to these volumes; one-shots keep the one they
    // started with. sentVolume spares the device a call when nothing changed.
    const float wanted = volume * audioState().volumeOf(clip.name);
    if (wanted != v.sentVolume) {
        d->setVolume(v.clip, wanted);
        v.sentVolume = wanted;
    }
}

void AudioSource::play() {
    AudioDevice* d = device();
    if (!d) return;
    Voices& v = voices_.value;
    // The old voice is stopped before the empty check, so playing an empty clip silences the
    // previous one.
    if (v.clip) d->stop(v.clip);
    v.clip = 0;
    if (clip.empty()) return;
    setResting(false);
    v.sentVolume = volume * audioState().volumeOf(clip.name);
    v.clip = d->play({gameObject().name, clip, v.sentVolume, loop, false});
}

void AudioSource::stop() {
    AudioDevice* d = device();
    Voices& v = voices_.value;
    if (d && v.clip) d->stop(v.clip);
    v.clip = 0;
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = device();
    return d && voices_.value.clip && d->isPlaying(voices_.value.clip);
}

void AudioSource::playOneShot(const SoundRef& oneShot, float oneShotVolume) {
    AudioDevice* d = device();
    if (!d || oneShot.empty()) return;
    Voices& v = voices_.value;
    // Ended one-shots are cleared here too, so repeated calls between updates do not pile them up.
    std::erase_if(v.oneShots, [d](AudioDevice::Voice voice) { return !d->isPlaying(voice); });
    setResting(false);
    // The volumes multiply: 0.5 asked for, 0.8 on the source and 1 for the kind of sound give 0.4.
    v.oneShots.push_back(d->play(
        {gameObject().name, oneShot, oneShotVolume * volume * audioState().volumeOf(oneShot.name), false, true}));
}

}  // namespace platform
