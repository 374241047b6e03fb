/*
 * Game time is stopped at start and set running by Continue_btn, which is bound by name and
 * restores the time even when no panel is assigned.
 */
#include "ui/False_object.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ui {

False_object::False_object() {
    bind("Continue_btn", &False_object::Continue_btn);
}

void False_object::start() {
    time().set_time_scale(0.0f);
}

void False_object::Continue_btn() {
    time().set_time_scale(1.0f);
    if (mission_pass_panel) mission_pass_panel->set_active(false);
}

}  // namespace ui
