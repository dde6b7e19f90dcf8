/*
 * Drives AudioSource components on a table scene and checks, through an AudioRecorder provided as
 * the sound device, what was played, at which volume and for how long. The recorder takes the
 * engine's time and a clip-length function, so a sound ends as frames are run and not by real
 * waiting. The fixture provides the recorder before a scene is loaded, since a source may play as
 * it awakes. The volume settings in audioState() are global and are put back after use.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_recorder.h"
#include "support/table_scene.h"

using platform::audioState;
using platform::AudioRecorder;
using platform::AudioSource;
using platform::SoundRef;
using testsupport::TableScene;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct AudioTest : ::testing::Test {
    // Order matters: recorder is built from t.engine.time(), so t comes first, and played is
    // destroyed before both.
    TableScene t;
    // Zero stands for an unknown length, which the recorder plays as one second.
    AudioRecorder recorder{t.engine.time(), [](const std::string& clip) {
                               return clip == "sound/whistle-start" ? 2.0 : clip == "sound/chant" ? 8.0 : 0.0;
                           }};
    platform::Services::Provision played;

    AudioTest() { played = t.engine.services().provide<platform::AudioDevice>(recorder); }
    // Runs even when a fatal assertion leaves a test early, so a changed global volume does not
    // reach the next test.
    ~AudioTest() override {
        audioState().volume = 1;
    }
    // sourceFields goes in after the clip, so it must be empty or begin with a comma. Calling this
    // again replaces the scene and its source.
    void load(const std::string& sourceFields = "") {
        t.load(R"([{"name": "GameController", "components": [{"type": "AudioSource",
                    "clip": "sound/whistle-start")" +
               sourceFields + "}]}]");
    }
    // Looked up on each call, as a later load() makes a new source.
    AudioSource& source() { return t.get<AudioSource>("GameController"); }
    // Rounds to whole frames: 0.95 s is 57 frames, 0.1 s is 6.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) t.engine.frame(kFrame);
    }
};

TEST_F(AudioTest, AClipPlaysForItsLengthAndIsRecordedWithItsSource) {
    load();
    seconds(0.5);
    source().play();
    ASSERT_EQ(recorder.plays().size(), 1u);
    const AudioRecorder::Play& p = recorder.plays()[0];
    EXPECT_EQ(p.source, "GameController");
    EXPECT_EQ(p.clip, "sound/whistle-start");
    EXPECT_FALSE(p.oneShot);
    EXPECT_NEAR(p.time, 0.5, 1e-9);
    EXPECT_TRUE(source().isPlaying());
    seconds(1.95);
    EXPECT_TRUE(source().isPlaying());
    seconds(0.1);
    EXPECT_FALSE(source().isPlaying()) << "two seconds of whistle are over";

    source().clip = SoundRef{"sound/tap"};
    source().play();
    seconds(0.95);
    EXPECT_TRUE(source().isPlaying());
    seconds(0.1);
    EXPECT_FALSE(source().isPlaying()) << "a clip of unknown length lasts one second";
}

TEST_F(AudioTest, PlayRestartsTheClip) {
    load();
    source().play();
    seconds(1.5);
    source().play();
    seconds(1.5);
    EXPECT_TRUE(source().isPlaying()) << "the second play started the two seconds afresh";
    EXPECT_EQ(recorder.count("sound/whistle-start"), 2);
    EXPECT_EQ(recorder.sounding(), 1) << "the first play was cut";
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndDoNotCountAsPlaying) {
    load(R"(, "volume": 0.8)");
    source().playOneShot(SoundRef{"sound/chant"}, 0.5f);
    EXPECT_FALSE(source().isPlaying());
    source().play();
    source().playOneShot(SoundRef{"sound/goal"});
    EXPECT_TRUE(source().isPlaying());
    ASSERT_EQ(recorder.plays().size(), 3u);
    EXPECT_TRUE(recorder.plays()[0].oneShot);
    EXPECT_FLOAT_EQ(recorder.plays()[0].volume, 0.4f) << "the one-shot's volume times the source's";
    EXPECT_FALSE(recorder.plays()[1].oneShot);
    EXPECT_FLOAT_EQ(recorder.plays()[1].volume, 0.8f);
    EXPECT_EQ(recorder.sounding(), 3);
    // After three seconds the 2 s whistle and the 1 s goal are over, while the 8 s chant has five
    // left.
    seconds(3);
    EXPECT_EQ(recorder.sounding(), 1) << "the chant plays on";
}

TEST_F(AudioTest, TheGlobalVolumeGoesWithEveryPlay) {
    load();
    audioState().volume = 0;
    // The recorder keeps the global volume as it was at the play; the later change to 1 does not
    // alter the first entry.
    source().play();
    audioState().volume = 1;
    source().playOneShot(SoundRef{"sound/goal"});
    EXPECT_EQ(recorder.plays()[0].globalVolume, 0);
    EXPECT_EQ(recorder.plays()[1].globalVolume, 1);
}

TEST_F(AudioTest, PausingTheGameNeitherStopsNorStretchesSound) {
    load();
    source().play();
    t.engine.time().timeScale = 0;
    // Frames still pass with timeScale 0, and sound follows unscaled time: 2.1 s end the whistle.
    seconds(1);
    EXPECT_TRUE(source().isPlaying());
    seconds(1.1);
    EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, ALoopPlaysFromAwakeUntilStoppedAndEndsWithItsScene) {
    load(R"(, "playOnAwake": true, "loop": true)");
    ASSERT_EQ(recorder.plays().size(), 1u);
    EXPECT_TRUE(recorder.plays()[0].loop);
    seconds(10);
    EXPECT_TRUE(source().isPlaying());
    source().stop();
    EXPECT_FALSE(source().isPlaying());

    source().play();
    source().playOneShot(SoundRef{"sound/chant"});
    EXPECT_EQ(recorder.sounding(), 2);
    load();
    EXPECT_EQ(recorder.sounding(), 0) << "sounds end with the scene that played them";
}

// The recorder, with the volume changes sent to each voice.
struct VolumeChanges : platform::AudioDevice {
    AudioRecorder& recorder;
    std::vector<std::pair<Voice, float>> sent;
    explicit VolumeChanges(AudioRecorder& r) : recorder(r) {}
    Voice play(const platform::AudioPlay& request) override { return recorder.play(request); }
    void stop(Voice voice) override { recorder.stop(voice); }
    bool isPlaying(Voice voice) const override { return recorder.isPlaying(voice); }
    // Noted here and not passed on to the recorder.
    void setVolume(Voice voice, float volume) override { sent.emplace_back(voice, volume); }
};

TEST_F(AudioTest, ALoopFollowsItsKindOfSoundsVolumeAndAClipThatEndedIsLetGo) {
    VolumeChanges device(recorder);
    const auto provided = t.engine.services().provide<platform::AudioDevice>(device);
    t.load(R"([{"name": "Crowd", "components": [{"type": "AudioSource", "clip": "sound/chant", "loop": true}]},
               {"name": "Referee", "components": [{"type": "AudioSource", "clip": "sound/whistle-start"}]}])");
    auto& crowd = t.get<AudioSource>("Crowd");
    auto& referee = t.get<AudioSource>("Referee");
    crowd.play();
    referee.play();
    seconds(3);
    EXPECT_FALSE(referee.isPlaying());
    // The key is a leading part of the clip name, so it covers sound/chant. Sixty frames run, yet
    // one change is sent.
    audioState().clipVolumes["sound/"] = 0.5f;
    seconds(1);
    // Cleared before the fatal assertion, which would otherwise return with the global setting
    // still in place.
    audioState().clipVolumes.clear();
    ASSERT_EQ(device.sent.size(), 1u) << "only the loop still sounds: the whistle is over";
    EXPECT_FLOAT_EQ(device.sent[0].second, 0.5f);
    EXPECT_TRUE(crowd.isPlaying());

    referee.play();
    EXPECT_TRUE(referee.isPlaying()) << "a source that was let go plays again";
    EXPECT_EQ(recorder.count("sound/whistle-start"), 2);
}

TEST_F(AudioTest, TheRecordKeepsTheLastPlaysAndForgetsWhatCameBeforeAMark) {
    load();
    const std::size_t extra = 10;
    for (std::size_t i = 0; i < AudioRecorder::kMostKept + extra; ++i)
        source().playOneShot(SoundRef{i == AudioRecorder::kMostKept ? "sound/chant" : "sound/tap"});
    EXPECT_EQ(recorder.recorded(), AudioRecorder::kMostKept + extra);
    ASSERT_EQ(recorder.plays().size(), AudioRecorder::kMostKept);
    EXPECT_EQ(recorder.firstKept(), extra);
    // Ten old plays were dropped, so the chant, play kMostKept counted from zero, now stands ten
    // places lower.
    EXPECT_EQ(recorder.plays()[AudioRecorder::kMostKept - extra].clip, "sound/chant") << "the newest are kept";

    recorder.forgetBefore(recorder.recorded() - 3);
    EXPECT_EQ(recorder.plays().size(), 3u);
    EXPECT_EQ(recorder.firstKept(), recorder.recorded() - 3);
    source().playOneShot(SoundRef{"sound/chant"});
    // count() sees kept plays only: the earlier chant is forgotten, and the new one makes 1.
    EXPECT_EQ(recorder.count("sound/chant"), 1);
}

// This test provides no AudioDevice to its scene; both play calls must still return.
TEST(Audio, WithoutADeviceNothingPlays) {
    TableScene t;
    t.load(R"([{"name": "Menu", "components": [{"type": "AudioSource", "clip": "sound/tap", "playOnAwake": true}]}])");
    auto& s = t.get<AudioSource>("Menu");
    s.play();
    s.playOneShot(SoundRef{"sound/tap"});
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
