/*
 * Tests sound at two levels. The Mixer fixture opens a MixerDevice on SDL's silent driver and
 * follows voices by the number that play returns, through stopping, updating and the global
 * volume. The Mixing tests leave the device out: they start voices on a platform::sdl::Mixer, ask
 * it for a number of samples and compare these exactly. Such a mixer moves on only when mix is
 * called, so the results do not depend on time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/sdl/mixer.h"
#include "platform/sdl/mixer_device.h"

namespace {

using platform::AudioPlay;
using platform::sdl::MixerDevice;

// The mixer on SDL's silent output, which needs no sound card: a clip "tone" of one second.
class Mixer : public testing::Test {
protected:
    void SetUp() override {
        // Must be set before the device is opened, because SDL picks its audio driver when audio
        // starts.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The device asks this function for a clip's samples by name; an empty list means there is
        // no such clip.
        auto opened = MixerDevice::open(
            [this](const std::string& name) { return name == "tone" ? tone : std::vector<std::int16_t>{}; }, 44100);
        if (!opened) GTEST_SKIP() << "no audio output even on the silent driver: " << opened.error();
        device = std::move(opened).value();
    }
    // The volume is shared by the whole process, so a test that changes it would otherwise mute or
    // dim the ones after it.
    void TearDown() override { platform::audioState().volume = 1; }

    // Declared before device and so destroyed after it, since the loader reads these samples
    // through the fixture. At 44100 samples a second this is one second of sound.
    std::vector<std::int16_t> tone = std::vector<std::int16_t>(44100, 1000);
    std::unique_ptr<MixerDevice> device;
};

TEST_F(Mixer, AVoiceSoundsUntilStoppedAndAStoppedVoiceStaysStopped) {
    auto a = device->play(AudioPlay{"Ball", {"tone"}, 1, true, false});
    EXPECT_TRUE(device->isPlaying(a));
    device->stop(a);
    EXPECT_FALSE(device->isPlaying(a));
    // the channel it had goes to the next voice; the old voice does not come back with it
    auto b = device->play(AudioPlay{"Ball", {"tone"}, 1, true, false});
    // Voice numbers are not handed out again at once, so an old number cannot stop or report on
    // the newer voice.
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->isPlaying(b));
    EXPECT_FALSE(device->isPlaying(a));
    device->update();
    EXPECT_TRUE(device->isPlaying(b));
}

TEST_F(Mixer, AClipThatDoesNotExistNeverSounds) {
    auto v = device->play(AudioPlay{"Ball", {"no/such"}, 1, true, false});
    // Even a missing clip gets a number above zero, which can be asked about and stopped like any
    // other.
    EXPECT_GT(v, 0);
    EXPECT_FALSE(device->isPlaying(v));
    device->stop(v);
}

TEST_F(Mixer, MoreVoicesThanChannelsAllSound) {
    std::vector<platform::AudioDevice::Voice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(device->play(AudioPlay{"Crowd", {"tone"}, 0.5f, true, true}));
    // Checked after all forty have started, so a voice cut off to make room for a later one would
    // show.
    for (auto v : voices) EXPECT_TRUE(device->isPlaying(v));
}

TEST_F(Mixer, TheGlobalVolumeIsTheMastersAndTakesEffectAtTheNextUpdate) {
    auto v = device->play(AudioPlay{"Ball", {"tone"}, 0.5f, true, false});
    platform::audioState().volume = 0.25f;
    device->update();
    EXPECT_EQ(device->masterVolume(), 0.25f);
    platform::audioState().volume = 0;
    device->update();
    EXPECT_EQ(device->masterVolume(), 0);
    EXPECT_TRUE(device->isPlaying(v)) << "muting does not stop what plays";
}

// The mixing itself, on one output channel unless a case says: each case sets up its voices
// and reads the frames that follow.
struct MixCase {
    const char* what;
    std::function<void(platform::sdl::Mixer&)> setUp;
    // Its length also decides how many frames the case mixes.
    std::vector<std::int16_t> frames;
};

// The clips of 8 outlast the short cases, while kShort, with 3 samples, reaches its end within a
// case.
const std::vector<std::int16_t> kSteady(8, 10000), kShort{1, 2, 3}, kLoud(8, 30000), kLoudDown(8, -30000);

TEST(Mixing, VoicesSumAtTheirVolumesSaturateFadeAndLoop) {
    const MixCase cases[] = {
        {"two voices sum, each at its volume",
         [](auto& m) {
             m.play(1, kSteady, 1, false);
             // 10000 × 1 + 10000 × 0.25 = 12500.
             m.play(2, kSteady, 0.25f, false);
         },
         {12500, 12500, 12500}},
        {"the master volume scales every voice",
         [](auto& m) {
             m.play(1, kSteady, 1, false);
             m.setMaster(0.5f);
         },
         {5000, 5000}},
        {"a voice's volume changes as it plays",
         [](auto& m) {
             m.play(1, kSteady, 1, false);
             m.setVolume(1, 0.5f);
         },
         {5000, 5000}},
        {"the sum stops at the top",
         [](auto& m) {
             // 30000 + 30000 = 60000 does not fit 16 bits and would wrap to -5536, a loud crack,
             // if it were not held at 32767.
             m.play(1, kLoud, 1, false);
             m.play(2, kLoud, 1, false);
         },
         {32767, 32767}},
        {"and at the bottom",
         [](auto& m) {
             m.play(1, kLoudDown, 1, false);
             m.play(2, kLoudDown, 1, false);
         },
         {-32768, -32768}},
        {"a clip ends in silence", [](auto& m) { m.play(1, kShort, 1, false); }, {1, 2, 3, 0, 0}},
        {"a loop wraps to its start", [](auto& m) { m.play(1, kShort, 1, true); }, {1, 2, 3, 1, 2, 3, 1}},
        {"a fade ramps down to silence, and the voice stays silent",
         [](auto& m) {
             // Looped, because the case reads 10 frames and the clip has 8: the silence must come
             // from the fade and not from the clip's end.
             m.play(1, kSteady, 1, true);
             // Over 4 frames the gain goes 1, 0.75, 0.5, 0.25 and then 0.
             m.fadeOut(1, 4);
         },
         {10000, 7500, 5000, 2500, 0, 0, 0, 0, 0, 0}},
    };
    for (const MixCase& c : cases) {
        platform::sdl::Mixer mixer;
        c.setUp(mixer);
        // Filled with 123 so that silence has to be written; samples left alone would show.
        std::vector<std::int16_t> out(c.frames.size(), 123);
        mixer.mix(out);
        EXPECT_EQ(out, c.frames) << c.what;
    }
}

TEST(Mixing, EveryChannelSoundsTheVoiceAndMixingGoesOnWhereItStopped) {
    platform::sdl::Mixer mixer(2);
    mixer.play(1, kShort, 1, true);
    // Four samples are two frames here, as each frame holds one sample for each of the two
    // channels. The second call therefore starts at the clip's third sample and wraps.
    std::vector<std::int16_t> first(4), second(4);
    mixer.mix(first);
    mixer.mix(second);
    EXPECT_EQ(first, (std::vector<std::int16_t>{1, 1, 2, 2}));
    EXPECT_EQ(second, (std::vector<std::int16_t>{3, 3, 1, 1}));
}

TEST(Mixing, AVoiceStopsPlayingWhenItEndsOrStartsFadingOut) {
    platform::sdl::Mixer mixer;
    mixer.play(1, kShort, 1, false);
    mixer.play(2, kSteady, 1, true);
    // Two frames leave one of kShort's three samples to play, so voice 1 still counts as playing;
    // the next two frames run past its end.
    std::vector<std::int16_t> out(2);
    mixer.mix(out);
    EXPECT_TRUE(mixer.isPlaying(1));
    mixer.fadeOut(2, 100);
    EXPECT_FALSE(mixer.isPlaying(2)) << "fading out already";
    mixer.setVolume(2, 1);
    mixer.mix(out);
    EXPECT_FALSE(mixer.isPlaying(1)) << "ended";
    EXPECT_FALSE(mixer.isPlaying(3)) << "never played";
}

}  // namespace
