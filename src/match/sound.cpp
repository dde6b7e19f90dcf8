/*
 * Puts a clip on a source and starts it only if the source is silent.
 */
#include "match/sound.h"

#include "platform/audio/audio.h"

namespace Drovane {

void playOnSource(platform::AudioSource* source, const platform::SoundRef& clip) {
    if (!source) return;
    source->clip = clip;
    if (!source->isPlaying()) source->play();
}

}  // namespace Drovane
