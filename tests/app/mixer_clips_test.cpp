// The mixer with the game's own sound library on SDL's silent output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/assets.h"
#include "content/library.h"
#include "platform/audio/audio.h"
#include "platform/sdl/mixer_device.h"

namespace {

using platform::AudioPlay;
using platform::sdl::MixerDevice;

// The output converts a library clip once and keeps the only copy: the library lets go of
// it, so asking the library again makes it anew.
TEST(MixerWithTheLibrary, TakesEachClipOnceAndTheLibraryKeepsNone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    content::Library library;
    auto opened =
        MixerDevice::open([&library](const std::string& name) { return content::takeClipSamples(library, name); },
                          content::Clip{}.sampleRate);
    if (!opened) GTEST_SKIP() << "no audio output even on the silent driver: " << opened.error();
    auto& device = *opened;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(device->isPlaying(device->play(AudioPlay{"Ui", {"sound/tap"}, 1, false, false})));
    EXPECT_EQ(library.clipsMade(), 1);
    ASSERT_NE(library.clip("sound/tap"), nullptr);
    EXPECT_EQ(library.clipsMade(), 2) << "the library still held the clip the output took";
}

}  // namespace
