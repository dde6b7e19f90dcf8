#pragma once
// The audio device of headless runs: it sounds nothing and keeps a record of the plays for
// tests and scripts to read. A voice plays for its clip's length of unscaled engine time
// (clipLength, 1 s when it does not know the clip); a looping voice until stopped.
//
// The record is the last kMostKept plays at most, and a script's mark forgets the plays
// before it, which nothing can ask for any more: a long run's memory stays flat.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/audio/audio.h"
#include "platform/core/time.h"

namespace platform {

class AudioRecorder final : public AudioDevice {
public:
    struct Play {
        double time = 0;          // scaled game time of the play
        double unscaledTime = 0;
        std::string source;       // object name
        std::string clip;
        float volume = 1;         // of the source or one-shot
        float globalVolume = 1;   // audioState().volume at the time
        bool loop = false;
        bool oneShot = false;
    };
    using ClipLength = std::function<double(const std::string& clip)>;  // seconds; <= 0: unknown
    static constexpr double kUnknownClipLength = 1;

    explicit AudioRecorder(const Time& time, ClipLength clipLength = {});

    Voice play(const AudioPlay& request) override;
    void stop(Voice voice) override;
    bool isPlaying(Voice voice) const override;
    void setVolume(Voice voice, float volume) override;  // not recorded: only plays are

    static constexpr std::size_t kMostKept = 2048;

    // The plays kept, oldest first.
    const std::deque<Play>& plays() const { return plays_; }
    // How many plays there were in all, kept or not; plays()[0] is play number firstKept().
    std::size_t recorded() const { return recorded_; }
    std::size_t firstKept() const { return recorded_ - plays_.size(); }
    // How many kept plays of the clip, on any source.
    int count(const std::string& clip) const;
    // How many voices sound now.
    int sounding() const;
    void clear() { plays_.clear(); }
    // Forgets the plays numbered below `play` (see recorded()).
    void forgetBefore(std::size_t play);

private:
    struct Sounding {
        double endsAt;  // unscaled; infinite for a loop
    };
    const Time* time_;
    ClipLength clipLength_;
    std::deque<Play> plays_;
    std::size_t recorded_ = 0;
    std::map<Voice, Sounding> voices_;
    Voice next_ = 1;
};

}  // namespace platform
