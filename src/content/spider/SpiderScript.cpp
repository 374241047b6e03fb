#include "content/spider/SpiderScript.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace content::spider {

SpiderScript::SpiderScript() {
    steps = {
        {1.0f, 0.0f, 0.0f, false},    // stand
        {7.0f, 1.0f, 0.0f, false},    // walk north: the floor, then the north wall
        {10.0f, 1.0f, 0.0f, true},    // run up the wall
        {1.0e9f, 1.0f, 0.0f, false},  // walk on, over the rim onto the ceiling
    };
}

void SpiderScript::update() {
    const Step* s = nullptr;
    for (const Step& step : steps) {
        if (elapsed_ < step.until) {
            s = &step;
            break;
        }
    }
    elapsed_ += time().delta_time();
    vc::Input& in = input();
    in.set_axis("Vertical", s ? s->vertical : 0.0f);
    in.set_axis("Horizontal", s ? s->horizontal : 0.0f);
    in.set_key("LeftShift", s && s->run);
}

void SpiderScript::on_disable() {
    vc::Input& in = input();
    in.set_axis("Vertical", 0.0f);
    in.set_axis("Horizontal", 0.0f);
    in.set_key("LeftShift", false);
}

}  // namespace content::spider
