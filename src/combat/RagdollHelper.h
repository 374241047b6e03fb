#pragma once
// Limp bodies and getting up, for the city characters and the hero alike. Going limp hands the
// limbs (rigid bodies and volumes under the object's first child) to physics; ending the ragdoll
// blends the hips back into the animation, puts the root under the body and plays a get-up from
// the back or the belly. It also decides what a fast body running into a character does:
// damage after a while, an offence, and whom the character turns on.
#include <string>
#include <vector>

#include "platform/animation/HumanoidPose.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace vc {
class Animator;
class AudioSource;
class CapsuleCollider;
class Collider;
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace vc

namespace combat {

class EnemySubscribe;
class Generic_Health_System;

class RagdollHelper : public vc::Component {
public:
    enum class RagdollState { animated = 0, ragdolled = 1, blendToAnim = 2 };

    struct BodyPart {
        vc::Transform* transform = nullptr;
        vc::Vec3 storedPosition{0.0f};
        vc::Quat storedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    RagdollHelper();

    RagdollState state = RagdollState::animated;
    float ragdollToMecanimBlendTime = 0.5f;
    float mecanimToGetUpTransitionTime = 0.05f;
    float ragdollingEndTime = -100.0f;
    vc::AudioClipRef human_collide_car;  // played when a car or the football hits a character
    vc::Vec3 ragdolledHipPosition{0.0f}, ragdolledHeadPosition{0.0f}, ragdolledFeetPosition{0.0f};
    std::vector<BodyPart> bodyParts;
    std::vector<vc::Rigidbody*> components;
    std::vector<vc::Collider*> colliders;
    vc::Animator* anim = nullptr;
    vc::NavMeshAgent* agent = nullptr;
    EnemySubscribe* enemy_script = nullptr;
    vc::CapsuleCollider* enemy_collider = nullptr;
    vc::Rigidbody* m_rigidbody = nullptr;
    Generic_Health_System* health_system = nullptr;
    vc::AudioSource* audio_source = nullptr;
    bool not_first_time = false;
    const std::string must_have_enemy = "Enemy";

    // True unless the state is `animated`. Writing true goes limp (only from `animated`);
    // writing false starts the get-up (only from `ragdolled`).
    bool ragdolled() const { return state != RagdollState::animated; }
    void set_ragdolled(bool value);

    void ragdoll_to_anim_with_time();
    void player_retrive();
    vc::Routine recover_ragdoll(int damage);
    void setKinematic(bool newValue);
    void optimised_set_kinematic();
    void delay();
    void patrolling_now();

    void start() override;
    void on_enable() override;
    void on_disable() override;
    void late_update() override;
    void on_collision_enter(const vc::Collision& collision) override;

    bool is_ai() const;
    bool is_hero() const;

private:
    void go_limp();
    void end_ragdoll();
    void blend_back();
    void retype_after_car_hit();
    void report_offence();
    vc::Transform* bone(vc::HumanBone which) const;
};

}  // namespace combat
