#include "content/ScriptedInput.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace content {

ScriptedInput::ScriptedInput() {
    steps = {
        {1.0f, 0.0f, 0.0f, false, false},   // stand
        {4.0f, 1.0f, 0.0f, false, false},   // walk forward
        {7.0f, 1.0f, 0.0f, true, false},    // run
        {8.0f, 1.0f, 0.3f, false, true},    // jump, then walk on steering right
        {10.5f, 1.0f, 0.3f, false, false},  // then the scripted fight takes over (ScriptedFight)
    };
}

const ScriptedInput::Step* ScriptedInput::step_at(float t) const {
    for (const Step& s : steps) {
        if (t < s.until) return &s;
    }
    return nullptr;
}

// Set during this frame's update, the input holds for the rest of the frame (the hero's run
// check after all per-frame logic) and for the next frame's physics steps (the movement input).
void ScriptedInput::update() {
    const Step* s = step_at(elapsed_);
    elapsed_ += time().delta_time();
    vc::Input& in = input();
    in.set_axis("Vertical", s ? s->vertical : 0.0f);
    in.set_axis("Horizontal", s ? s->horizontal : 0.0f);
    in.set_button("Run", s && s->run);
    in.set_button("Jump", s && s->jump && s != last_);
    last_ = s;
}

void ScriptedInput::on_disable() {
    vc::Input& in = input();
    in.set_axis("Vertical", 0.0f);
    in.set_axis("Horizontal", 0.0f);
    in.set_button("Run", false);
    in.set_button("Jump", false);
}

}  // namespace content
