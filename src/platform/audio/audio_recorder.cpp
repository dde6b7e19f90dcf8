/*
 * Imitates playback by giving each voice an end time on the unscaled clock and checking that time
 * when asked. The history of plays is kept apart from the live voices, so trimming or clearing it
 * silences nothing.
 */
#include "platform/audio/audio_recorder.h"

#include <algorithm>
#include <limits>

namespace platform {

AudioRecorder::AudioRecorder(const Time& time, ClipLength clipLength)
    : time_(&time), clipLength_(std::move(clipLength)) {}

AudioDevice::Voice AudioRecorder::play(const AudioPlay& r) {
    const double now = time_->unscaledTime;
    // A voice that simply runs out stays in the map until the next play, so isPlaying() and
    // sounding() compare end times themselves.
    std::erase_if(voices_, [now](const auto& v) { return v.second.endsAt <= now; });
    double length = clipLength_ ? clipLength_(r.clip.name) : 0;
    if (length <= 0) length = kUnknownClipLength;
    Voice voice = next_++;
    voices_[voice] = {r.loop ? std::numeric_limits<double>::infinity() : now + length};
    plays_.push_back({time_->time, now, r.source, r.clip.name, r.volume, audioState().volume, r.loop, r.oneShot});
    ++recorded_;
    if (plays_.size() > kMostKept) plays_.pop_front();
    return voice;
}

// With 10 plays recorded and 4 kept, firstKept() is 6, so forgetting before 8 drops two: each
// removal raises firstKept() by one.
void AudioRecorder::forgetBefore(std::size_t play) {
    while (!plays_.empty() && firstKept() < play) plays_.pop_front();
}

void AudioRecorder::stop(Voice voice) { voices_.erase(voice); }

bool AudioRecorder::isPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && time_->unscaledTime < it->second.endsAt;
}

void AudioRecorder::setVolume(Voice, float) {}

int AudioRecorder::count(const std::string& clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.clip == clip; }));
}

int AudioRecorder::sounding() const {
    const double now = time_->unscaledTime;
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [now](const auto& v) { return now < v.second.endsAt; }));
}

}  // namespace platform
