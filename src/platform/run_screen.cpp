/*
 * Gives the display the run's size and wraps the engine's draw function to switch to the device's
 * size around each drawing; the destructor undoes both.
 */
#include "platform/run_screen.h"

#include <utility>

#include "platform/core/display.h"
#include "platform/core/engine.h"

namespace platform {

RunScreen::RunScreen(Engine& engine, Vec2 screen, std::function<void(Vec2)> fit)
    : engine_(engine), display_(engine.services().find<Display>()), fit_(std::move(fit)) {
    if (!display_) return;
    own_ = display_->screenSize;
    use(screen);
    if (!engine_.draw) return;
    draw_ = std::move(engine_.draw);
    // The function captures this, so the object must outlive its use as the engine's draw.
    engine_.draw = [this](Scene& scene) {
        const Vec2 run = display_->screenSize;
        use(own_);
        draw_(scene);
        use(run);
    };
}

RunScreen::~RunScreen() {
    if (!display_) return;
    if (draw_) engine_.draw = std::move(draw_);
    use(own_);
}

void RunScreen::use(Vec2 size) {
    display_->screenSize = size;
    if (fit_) fit_(size);
}

}  // namespace platform
