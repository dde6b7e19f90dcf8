/*
 * Plays voices on a real mixer device with silent output and checks which of them count as
 * playing. The fixture opens a device for each test and hands it clips by name; a test then starts
 * and stops voices through the numbers that play() returns. The listener volume is shared by the
 * whole program and reaches the mixer only through update().
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <vector>

#include "platform/audio.h"
#include "platform/sdl/mixer_device.h"

namespace {

using platform::AudioPlay;
using platform::sdl::MixerDevice;

// The mixer on SDL's silent output, which needs no sound card: a clip "tone" of one second.
class Mixer : public testing::Test {
protected:
    void SetUp() override {
        // Must be set before the device opens, since SDL picks its audio driver at that point.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        device = MixerDevice::open(
            [this](const std::string& name) {
                return name == "tone" ? std::span<const std::int16_t>(tone) : std::span<const std::int16_t>{};
            },
            44100, error);
        if (!device) GTEST_SKIP() << "no audio output even on the silent driver: " << error;
    }
    // The volume outlives the fixture, so it is put back for the tests that follow.
    void TearDown() override { platform::AudioListener::volume = 1; }

    // Declared before the device so that it is destroyed after it: the device is given spans into
    // these samples, not copies.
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
    // Voice numbers are not channel numbers; if they were, the old voice would seem to play again
    // here.
    EXPECT_NE(a, b);
    EXPECT_TRUE(device->isPlaying(b));
    EXPECT_FALSE(device->isPlaying(a));
    device->update();
    EXPECT_TRUE(device->isPlaying(b));
}

TEST_F(Mixer, AClipThatDoesNotExistNeverSounds) {
    auto v = device->play(AudioPlay{"Ball", {"no/such"}, 1, true, false});
    // A missing clip still gives a valid number, so callers can stop it without a special case.
    EXPECT_GT(v, 0);
    EXPECT_FALSE(device->isPlaying(v));
    device->stop(v);
}

TEST_F(Mixer, MoreVoicesThanChannelsAllSound) {
    std::vector<platform::AudioDevice::Voice> voices;
    for (int i = 0; i < 40; ++i) voices.push_back(device->play(AudioPlay{"Crowd", {"tone"}, 0.5f, true, true}));
    // Checked only after all 40 have started, so a voice whose channel was taken by a later one
    // would show. SDL_mixer starts with 8 channels.
    for (auto v : voices) EXPECT_TRUE(device->isPlaying(v));
}

TEST_F(Mixer, TheGlobalVolumeIsTheMastersAndTakesEffectAtTheNextUpdate) {
    auto v = device->play(AudioPlay{"Ball", {"tone"}, 0.5f, true, false});
    platform::AudioListener::volume = 0.25f;
    device->update();
    // Passing -1 reads the master volume without changing it. The voice's own 0.5 plays no part:
    // 128 / 4 = 32.
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
    platform::AudioListener::volume = 0;
    device->update();
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    EXPECT_TRUE(device->isPlaying(v)) << "muting does not stop what plays";
}

}  // namespace
