/*
 * Plays the fight as a state machine stepped once a frame: the current phase writes buttons and
 * axes, and a test on its clock or on the fighters moves it on. The phases share one target: the
 * gangster is picked while equipping and dropped on reloading, then the officer is picked under
 * fire and stays the target for the melee. Shooting, drawing fire and searching for a melee target
 * each have a time limit.
 */
#include "content/ScriptedFight.h"

#include <algorithm>
#include <cmath>

#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/RagdollHelper.h"
#include "content/ScriptedAim.h"
#include "hero/CrossHair.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace content {

namespace {

// An inactive character counts as limp too; one without a health or ragdoll script counts as
// standing.
bool limp(const combat::EnemySubscribe& c) {
    const combat::Generic_Health_System* h = c.health_script;
    return !c.game_object().active_in_hierarchy() || (h && h->ragdoll_script && h->ragdoll_script->ragdolled());
}

}  // namespace

// Leaves "Vertical" and "Horizontal" alone; the Done phase zeroes those.
void ScriptedFight::release() {
    vc::Input& in = input();
    for (const char* b : {"Gun1", "Fire", "Reload", "Punch"}) in.set_button(b, false);
    in.set_axis("Mouse X", 0.0f);
    in.set_axis("Mouse Y", 0.0f);
}

void ScriptedFight::on_disable() {
    release();
}

// Turns the camera as a player moves the mouse: a share of the error each frame.
void ScriptedFight::aim_at(const vc::Vec3& point, float& error_degrees) {
    const AimStep step = aim_step(*hero_, point);
    error_degrees = step.error_degrees;
    input().set_axis("Mouse X", step.mouse.x);
    input().set_axis("Mouse Y", step.mouse.y);
}

// Moves as the stick does, along the camera's ground axes.
void ScriptedFight::walk_towards(const vc::Vec3& point) {
    hero::Player_Tps_Controller& h = *hero_;
    vc::Vec3 to = point - h.transform().position();
    to.y = 0.0f;
    vc::Vec3 fwd = h.cam->transform().forward();
    fwd.y = 0.0f;
    fwd = vc::normalized(fwd);
    // The ground forward turned a quarter to the right: forward (0, 0, 1) gives right (1, 0, 0). A
    // target straight to the right then yields Vertical 0 and Horizontal 1.
    const vc::Vec3 right{fwd.z, 0.0f, -fwd.x};
    // Standing on the point gives no direction to normalize, so the stick stays centred.
    const vc::Vec3 dir = vc::length(to) > 1e-3f ? vc::normalized(to) : vc::Vec3{0.0f};
    input().set_axis("Vertical", vc::dot(dir, fwd));
    input().set_axis("Horizontal", vc::dot(dir, right));
}

// The limit seeds the best distance and the test is strict, so a fighter exactly at the limit is
// passed over. Only characters already in the melee-and-shooting behaviour count; null if there is
// none.
combat::EnemySubscribe* ScriptedFight::nearest_fighter(float within) const {
    combat::EnemySubscribe* best = nullptr;
    float best_d = within;
    for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
        if (!fighter_alive(c) || limp(*c) || c->ai_behaviour_action != AI_Behaviour_Actions::Melee_Fight_and_shooting)
            continue;
        const float d = vc::distance(c->transform().position(), hero_->transform().position());
        if (d < best_d) {
            best = c;
            best_d = d;
        }
    }
    return best;
}

void ScriptedFight::update() {
    if (!hero_) hero_.reset(hero::Player_Tps_Controller::tps_controller.get());
    // The phase clock does not run until the hero, its camera and its crosshair exist.
    if (!hero_ || !hero_->cam || !hero_->crosshair) return;
    hero::Player_Tps_Controller& h = *hero_;
    vc::Input& in = input();
    const float dt = time().delta_time();
    phase_time_ += dt;
    // Releases first, so no button held by the old phase leaks into the new one. The clock
    // restarts at zero but gains a frame's time before the next switch, so a phase first sees dt,
    // not 0.
    auto next = [&](Phase p) {
        release();
        phase = p;
        phase_time_ = 0.0f;
    };

    switch (phase) {
        case Phase::Waiting:
            if (time().time() >= begin_at) next(Phase::Equip);
            break;
        case Phase::Equip:
            in.set_button("Gun1", phase_time_ < 0.05f);
            if (phase_time_ > 0.5f) {
                // The loop runs on after a match, so the last living gangster found is the target.
                for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
                    if (c->types_of_ai == AI_Types::Gangster_AI && fighter_alive(c)) target_.reset(c);
                }
                next(target_ ? Phase::Shoot : Phase::Reload);
            }
            break;
        case Phase::Shoot: {
            if (!fighter_alive(target_.get()) || phase_time_ > 20.0f) {
                next(Phase::Reload);
                break;
            }
            float error = 180.0f;
            aim_at(chest_of(*target_), error);
            in.set_button("Fire", error < 1.5f && h.bullets_in_clip > 0);
            // An empty clip mid-fight: reload and carry on.
            in.set_button("Reload", h.bullets_in_clip == 0 && !in.button("Reload"));
            break;
        }
        case Phase::Reload:
            // Cleared so that TakeFire looks for an officer instead of keeping the gangster.
            target_ = nullptr;
            in.set_button("Reload", phase_time_ < 0.05f);
            if (phase_time_ > 2.0f) {
                // The baseline for TakeFire, read when the reload wait ends: any health below it
                // counts as being hurt.
                health_at_reload = h.player_health;
                next(Phase::TakeFire);
            }
            break;
        case Phase::TakeFire: {
            // One shot at the police officer draws it into the fight; then the hero stands until
            // the officer's shots have hurt it.
            if (!target_) {
                for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
                    if (c->types_of_ai == AI_Types::Police_AI && fighter_alive(c)) target_.reset(c);
                }
                shots_before_ = h.shots_fired;
            }
            // The count noted when the officer was found tells when the one shot has left; from
            // then on the hero neither aims nor fires.
            if (target_ && h.shots_fired == shots_before_ && fighter_alive(target_.get())) {
                float error = 180.0f;
                aim_at(chest_of(*target_), error);
                in.set_button("Fire", error < 1.5f);
            } else {
                in.set_button("Fire", false);
                // Axes keep their last value, so without these zeros the camera would go on
                // turning.
                in.set_axis("Mouse X", 0.0f);
                in.set_axis("Mouse Y", 0.0f);
            }
            if (h.player_health < health_at_reload || phase_time_ > 20.0f) next(Phase::Melee);
            break;
        }
        case Phase::Melee: {
            // The target is normally still the officer from TakeFire; the nearest fighter is
            // sought only when there is none.
            if (target_ && (!fighter_alive(target_.get()) || limp(*target_))) {
                ++knockdowns;  // down: limp now, or dead and going limp (the finisher)
                next(Phase::Done);
                break;
            }
            if (!target_) {
                target_.reset(nearest_fighter(40.0f));
                if (!target_ || phase_time_ > 30.0f) {
                    next(Phase::Done);
                    break;
                }
            }
            const float d = vc::distance(target_->transform().position(), h.transform().position());
            if (d > 1.2f) {
                walk_towards(target_->transform().position());
            } else {
                // Face it with a step's worth of stick, then strike: each press asks for the next
                // attack of the set before the last one ends.
                walk_towards(target_->transform().position());
                // Scales down the stick just set by walk_towards: the direction stays, but a full
                // push of 1.0 becomes 0.05, so the hero turns with hardly a step.
                in.set_axis("Vertical", in.axis("Vertical") * 0.05f);
                in.set_axis("Horizontal", in.axis("Horizontal") * 0.05f);
                punch_wait_ -= dt;
                // The press is decided before the wait is reset, or it would never show. It lasts
                // one frame: with dt 0.1 the wait runs 0.35, 0.25, 0.15, 0.05, -0.05, and the next
                // press comes on the fourth frame.
                in.set_button("Punch", punch_wait_ <= 0.0f);
                if (punch_wait_ <= 0.0f) punch_wait_ = 0.35f;
            }
            break;
        }
        case Phase::Done:
            in.set_axis("Vertical", 0.0f);
            in.set_axis("Horizontal", 0.0f);
            break;
    }
}

}  // namespace content
