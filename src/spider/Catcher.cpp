/*
 * Runs the shared catch: update() tests the distance, attacks and schedules by name the two
 * delayed steps bound in the constructor.
 */
#include "spider/Catcher.h"

#include "platform/core/GameObject.h"
#include "platform/motion/SplineMover.h"
#include "spider/SceneSteps.h"

namespace spider {

Catcher::Catcher(Rules rules) : rules_(std::move(rules)) {
    bind("particleSpwan", &Catcher::particleSpwan);
    // The subclass picks this name, and update() must schedule the same string for the loss to
    // arrive.
    bind(rules_.loss_step, &Catcher::loss_step);
}

void Catcher::update() {
    if (!may_catch() || distance_between(player, person_) > rules_.range) return;
    ++catches;
    if (path_) path_->pause();
    attack();
    invoke("particleSpwan", 0.5f);
    invoke(rules_.loss_step, rules_.loss_after);
}

void Catcher::particleSpwan() {
    activate(particle, true);
}

void Catcher::loss_step() {
    pop_up(scene(), panel_, rules_.pop_time);
}

}  // namespace spider
