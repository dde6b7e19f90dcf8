#pragma once
// How every match object sounds a clip: the clip goes on the object's own source, which
// starts it unless it is already playing.
#include "platform/core/asset_names.h"

namespace platform {
class AudioSource;
}

namespace Drovane {

void playOnSource(platform::AudioSource* source, const platform::SoundRef& clip);

}  // namespace Drovane
