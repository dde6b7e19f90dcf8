#include "frontend/register.h"

#include "frontend/app_identifier.h"
#include "frontend/aspect_ratio_camera_fitter.h"
#include "frontend/pulse_animator.h"
#include "platform/registry.h"

namespace Drovane {

void registerFrontendComponents(platform::ComponentRegistry& registry, platform::Inspector&) {
    registry.add<AspectRatioCameraFitter>("AspectRatioCameraFitter");
    registry.add<APPidentifier>("APPidentifier");
    registry.add<HeartBeatAnimationEffect>("HeartBeatAnimationEffect");
    registry.add<ScaleAnimator>("ScaleAnimator");
}

}  // namespace Drovane
