/*
 * Gives a source its clip and starts it only if the source is silent.
 */
#include "platform/audio/play_on_source.h"

#include "platform/audio/audio.h"

namespace platform {

void playOnSource(AudioSource* source, const SoundRef& clip) {
    if (!source) return;
    source->clip = clip;
    if (!source->isPlaying()) source->play();
}

}  // namespace platform
