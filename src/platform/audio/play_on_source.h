#pragma once
// How every object sounds a clip: the clip goes on the object's own source, which starts it
// unless it is already playing.
#include "platform/core/asset_names.h"

namespace platform {

class AudioSource;

void playOnSource(AudioSource* source, const SoundRef& clip);

}  // namespace platform
