/*
 * Aims once in `awake`, then advances along its own forward axis until its age reaches `life`. The
 * first step reads the target and spread that EnemySubscribe shares with its tracers, so both must
 * be set before `awake` runs.
 */
#include "combat/AI_towards_target.h"

#include "combat/EnemySubscribe.h"
#include "combat/HeroLink.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace combat {

void AI_towards_target::awake() {
    vc::GameObject* target = EnemySubscribe::get_target_for_bullets_to_go_towards.get();
    if (!target) return;
    vc::Vec3 at = target->transform().position();
    if (!hero_link::robot_ball()) {
        if (auto* rig = target->get_component<vc::HumanoidRig>()) {
            if (vc::Transform* chest = rig->get_bone_transform(vc::HumanBone::Chest)) at = chest->position();
        }
    }
    const vc::Vec3 to = at - transform().position();
    // A tracer that starts on top of its aim point keeps the rotation it was made with, since a
    // near-zero vector has no direction to normalize.
    if (vc::length(to) > 1e-4f) transform().set_rotation(vc::look_rotation(vc::normalized(to)));
    transform().set_position(transform().position() + (transform().forward() + EnemySubscribe::rotation_random_shoot) *
                                                          speed * time().delta_time());
}

void AI_towards_target::late_update() {
    transform().translate(vc::kForward * speed * time().delta_time(), vc::Space::Self);
    age_ += time().delta_time();
    if (age_ >= life) scene().destroy(game_object());
}

}  // namespace combat
