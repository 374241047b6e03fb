/*
 * Runs each shake as a routine that, once a frame until its time is up, puts the object at a
 * random offset from a shared rest position. `shake` and `shake_melee` differ just in the offset
 * ranges they hand to `shake_with`. `running_` counts the routines under way: the first one in
 * records the rest position and the last one out restores it.
 */
#include "hero/camera_shake_effect_action.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace hero {

vc::Weak<camera_shake_effect_action> camera_shake_effect_action::shakeitcam;

camera_shake_effect_action::camera_shake_effect_action() {
    bind("shake", [this](const vc::OpArg& a) { start_routine(shake(a.as_float())); });
    bind("shake_melee", [this](const vc::OpArg& a) { start_routine(shake_melee(a.as_float())); });
}

void camera_shake_effect_action::awake() {
    if (!shakeitcam) shakeitcam.reset(this);
}

// Switching the object off stops the routines mid-shake: put it back at rest.
void camera_shake_effect_action::on_disable() {
    if (running_ > 0) transform().set_local_position(rest_position_);
    // Stopped routines don't reach their own decrement, so the count is cleared here.
    running_ = 0;
}

vc::Routine camera_shake_effect_action::shake(float duration) {
    return shake_with(duration, {0.01f, 0.02f}, {0.008f, 0.015f});
}

vc::Routine camera_shake_effect_action::shake_melee(float duration) {
    return shake_with(duration, {0.03f, 0.038f}, {0.03f, 0.06f});
}

vc::Routine camera_shake_effect_action::shake_with(float duration, vc::Vec2 x_range, vc::Vec2 y_range) {
    // Reading the position while another shake runs would record a shaken place as the rest.
    if (running_ == 0) rest_position_ = transform().local_position();
    ++running_;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Offsets start from the rest position, not the current one, so they don't add up. With
        // frames of 0.04 s, a duration of 0.1 gives three of them, at elapsed 0, 0.04 and 0.08.
        transform().set_local_position(rest_position_ + vc::Vec3{random().range(x_range.x, x_range.y),
                                                                 random().range(y_range.x, y_range.y), 0.0f});
        elapsed += time().delta_time();
        co_await vc::next_frame();
    }
    if (--running_ == 0) transform().set_local_position(rest_position_);
}

}  // namespace hero
