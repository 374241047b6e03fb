/*
 * Decides each frame, from the walker's distance to the player, between chasing, catching and
 * walking the path. The distance bands overlap, so several blocks can run in one frame and their
 * order settles the result.
 */
#include "spider/FreeChaser.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/motion/SplineMover.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "spider/SceneSteps.h"

namespace spider {

FreeChaser::FreeChaser(std::string walk_flag) : walk_flag_(std::move(walk_flag)) {
    bind("particleSpwan", &FreeChaser::particleSpwan);
    bind("lost", &FreeChaser::lost);
}

void FreeChaser::update() {
    const bool was_chasing = chasing;
    // Cleared before the player check, so without a player all three read false. was_chasing keeps
    // the old value, which limits the warp to the first frame of a chase.
    chasing = resumed = attacking = false;
    if (!player) return;
    const vc::Vec3 target = player->transform().position();
    const float d = distance_between(player, walker);
    if (d <= kChaseFrom) {
        chasing = true;
        if (ani) ani->set_bool(walk_flag_, true);
        if (sp) sp->pause();
        if (agent) {
            // The path moved the person while the agent stood: the chase starts from here.
            if (!was_chasing && walker) agent->warp(walker->transform().position());
            agent->set_destination(target);
        }
    }
    // At d = 1.5 the chase block has run too; this one comes later, so the walk flag ends off and
    // the agent's speed at 0.
    if (d <= kCatchRange) {
        attacking = true;
        if (ani) ani->set_bool(walk_flag_, false);
        play(ani, "Standing Torch Melee Attack 05");
        invoke("particleSpwan", 0.5f);
        enable(game_object().get_component<vc::CapsuleCollider>(), false);
        if (agent) agent->speed = 0.0f;
        face(walker, target);
        invoke("lost", 1.5f);
    }
    if (d >= kChaseFrom) {
        resumed = true;
        if (sp) sp->resume();
        // At exactly 10 the destination set above is kept; at 12 the agent's path is cleared so it
        // stops competing with the spline.
        if (agent && !chasing) agent->reset_path();
    }
}

void FreeChaser::particleSpwan() {
    activate(particle, true);
}

void FreeChaser::lost() {
    pop_up(scene(), completelost, 0.2f);
}

}  // namespace spider
