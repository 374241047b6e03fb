#include "content/ScriptedFight.h"

#include <algorithm>
#include <cmath>

#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/RagdollHelper.h"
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

bool alive(const combat::EnemySubscribe* c) {
    return c && c->game_object().active_in_hierarchy() && c->health_script && c->health_script->health > 0;
}

bool limp(const combat::EnemySubscribe& c) {
    const combat::Generic_Health_System* h = c.health_script;
    return !c.game_object().active_in_hierarchy() || (h && h->ragdoll_script && h->ragdoll_script->ragdolled());
}

vc::Vec3 chest_of(combat::EnemySubscribe& c) {
    if (auto* rig = c.game_object().get_component<vc::HumanoidRig>()) {
        if (vc::Transform* chest = rig->get_bone_transform(vc::HumanBone::Chest)) return chest->position();
    }
    return c.transform().position() + vc::Vec3{0.0f, 1.3f, 0.0f};
}

// Signed yaw (about up) and pitch of a direction, degrees.
float yaw_of(const vc::Vec3& d) {
    return std::atan2(d.x, d.z) * 57.29578f;
}
float pitch_of(const vc::Vec3& d) {
    return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.29578f;
}
float wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

}  // namespace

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
    hero::Player_Tps_Controller& h = *hero_;
    const vc::Vec3 cam = h.cam->transform().position();
    const vc::Vec3 now = h.crosshair->transform().position() - cam;
    const vc::Vec3 want = point - cam;
    const float yaw = wrap(yaw_of(want) - yaw_of(now));
    const float pitch = pitch_of(want) - pitch_of(now);
    error_degrees = std::sqrt(yaw * yaw + pitch * pitch);
    input().set_axis("Mouse X", std::clamp(yaw * 0.08f, -2.0f, 2.0f));
    input().set_axis("Mouse Y", std::clamp(pitch * 0.08f, -2.0f, 2.0f));
}

// Moves as the stick does, along the camera's ground axes.
void ScriptedFight::walk_towards(const vc::Vec3& point) {
    hero::Player_Tps_Controller& h = *hero_;
    vc::Vec3 to = point - h.transform().position();
    to.y = 0.0f;
    vc::Vec3 fwd = h.cam->transform().forward();
    fwd.y = 0.0f;
    fwd = vc::normalized(fwd);
    const vc::Vec3 right{fwd.z, 0.0f, -fwd.x};
    const vc::Vec3 dir = vc::length(to) > 1e-3f ? vc::normalized(to) : vc::Vec3{0.0f};
    input().set_axis("Vertical", vc::dot(dir, fwd));
    input().set_axis("Horizontal", vc::dot(dir, right));
}

combat::EnemySubscribe* ScriptedFight::nearest_fighter(float within) const {
    combat::EnemySubscribe* best = nullptr;
    float best_d = within;
    for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
        if (!alive(c) || limp(*c) || c->ai_behaviour_action != AI_Behaviour_Actions::Melee_Fight_and_shooting) continue;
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
    if (!hero_ || !hero_->cam || !hero_->crosshair) return;
    hero::Player_Tps_Controller& h = *hero_;
    vc::Input& in = input();
    const float dt = time().delta_time();
    phase_time_ += dt;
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
                for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
                    if (c->types_of_ai == AI_Types::Gangster_AI && alive(c)) target_.reset(c);
                }
                next(target_ ? Phase::Shoot : Phase::Reload);
            }
            break;
        case Phase::Shoot: {
            if (!alive(target_.get()) || phase_time_ > 20.0f) {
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
            target_ = nullptr;
            in.set_button("Reload", phase_time_ < 0.05f);
            if (phase_time_ > 2.0f) {
                health_at_reload = h.player_health;
                next(Phase::TakeFire);
            }
            break;
        case Phase::TakeFire: {
            // One shot at the police officer draws it into the fight; then the hero stands until
            // the officer's shots have hurt it.
            if (!target_) {
                for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
                    if (c->types_of_ai == AI_Types::Police_AI && alive(c)) target_.reset(c);
                }
                shots_before_ = h.shots_fired;
            }
            if (target_ && h.shots_fired == shots_before_ && alive(target_.get())) {
                float error = 180.0f;
                aim_at(chest_of(*target_), error);
                in.set_button("Fire", error < 1.5f);
            } else {
                in.set_button("Fire", false);
                in.set_axis("Mouse X", 0.0f);
                in.set_axis("Mouse Y", 0.0f);
            }
            if (h.player_health < health_at_reload || phase_time_ > 20.0f) next(Phase::Melee);
            break;
        }
        case Phase::Melee: {
            if (target_ && (!alive(target_.get()) || limp(*target_))) {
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
                in.set_axis("Vertical", in.axis("Vertical") * 0.05f);
                in.set_axis("Horizontal", in.axis("Horizontal") * 0.05f);
                punch_wait_ -= dt;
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
