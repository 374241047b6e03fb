/*
 * Moves a character from animated to ragdolled, then through a short blend back to animated.
 * Requests go through set_ragdolled, which accepts them only in a fitting state; late_update then
 * runs the blend and, when it has faded out, restores the layer, the main body and the AI's brain
 * or the hero's controls. Collisions and timed calls feed that gate, while on_enable resets a
 * reused AI character to animated without a blend. The cached pointers and limb lists that these
 * steps share are filled in start. AI characters and the hero use the same code and are told apart
 * by tag.
 */
#include "combat/RagdollHelper.h"

#include <algorithm>

#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/HeroLink.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace combat {

namespace {
// Leaves only the heading: (3, 5, 4) becomes (0.6, 0, 0.8). A vertical vector has no heading,
// which is why blend_back checks the lengths before it turns the root.
vc::Vec3 flat_direction(vc::Vec3 v) {
    v.y = 0.0f;
    return vc::normalized(v);
}
}  // namespace

// invoke finds methods by these strings, so a renamed entry must also be changed at its invoke
// calls, such as those for "delay" and "player_retrive".
RagdollHelper::RagdollHelper() {
    bind("ragdoll_to_anim_with_time", &RagdollHelper::ragdoll_to_anim_with_time);
    bind("player_retrive", &RagdollHelper::player_retrive);
    bind("delay", &RagdollHelper::delay);
    bind("patrolling_now", &RagdollHelper::patrolling_now);
    bind("optimised_set_kinematic", &RagdollHelper::optimised_set_kinematic);
}

// A substring test, so one check covers the civilian, police, gangster and army tags as long as
// each contains this word.
bool RagdollHelper::is_ai() const {
    return game_object().tag().find(must_have_enemy) != std::string::npos;
}
bool RagdollHelper::is_hero() const {
    return game_object().compare_tag(foundation::tags::kPlayer);
}

// ---- Creation set-up ----

void RagdollHelper::start() {
    audio_source = game_object().get_component<vc::AudioSource>();
    // The limb lists must be filled before setKinematic loops over them; in the other order it
    // would run over empty lists and leave the limbs to physics.
    optimised_set_kinematic();
    setKinematic(true);
    if (is_ai()) enemy_script = game_object().get_component<EnemySubscribe>();
    const bool seated = enemy_script && enemy_script->types_of_ai == AI_Types::Sit_in_car;
    agent = game_object().get_component<vc::NavMeshAgent>();
    m_rigidbody = game_object().get_component<vc::Rigidbody>();
    enemy_collider = game_object().get_component<vc::CapsuleCollider>();
    health_system = game_object().get_component<Generic_Health_System>();
    // A character that sits in a car keeps its main body and capsule as they were set up; the
    // others get a body moved by physics and an active capsule.
    if (!seated) {
        if (m_rigidbody) m_rigidbody->set_is_kinematic(false);
        if (enemy_collider) enemy_collider->set_enabled(true);
    }
    // Walks the whole hierarchy depth first without recursion, starting with the root itself.
    // Children are pushed in reverse so that they are popped in their own order: a root with
    // children A (holding A1) and B is stored as root, A, A1, B.
    bodyParts.clear();
    std::vector<vc::Transform*> stack{&transform()};
    while (!stack.empty()) {
        vc::Transform* t = stack.back();
        stack.pop_back();
        bodyParts.push_back(BodyPart{t, t->position(), t->rotation()});
        const auto& kids = t->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
    }
    anim = game_object().get_component<vc::Animator>();
    if (anim) {
        anim->set_bool("GetUpFromBelly", false);
        anim->set_bool("GetUpFromBack", false);
    }
    // Until this is set, on_enable and on_disable return early, because the pointers and lists
    // they work on are still empty.
    not_first_time = true;
}

// Searches below the first child only, so the main Rigidbody and the capsule on the object itself
// stay out of the lists and setKinematic never touches them. Without children both lists end up
// empty and setKinematic does nothing.
void RagdollHelper::optimised_set_kinematic() {
    components.clear();
    colliders.clear();
    if (transform().child_count() == 0) return;
    vc::GameObject& rig = transform().child(0).game_object();
    components = rig.get_components_in_children<vc::Rigidbody>(true);
    colliders = rig.get_components_in_children<vc::Collider>(true);
}

// True gives the limbs to the animation and turns their volumes off; false gives them to physics
// with the volumes on. The two flags are opposites and have to change together.
void RagdollHelper::setKinematic(bool newValue) {
    for (vc::Rigidbody* body : components) body->set_is_kinematic(newValue);
    for (vc::Collider* c : colliders) c->set_enabled(!newValue);
}

// ---- Limp and back ----

void RagdollHelper::set_ragdolled(bool value) {
    // A request that doesn't fit the state is dropped. A new hit during the blend doesn't restart
    // the fall, and a player_retrive that arrives once the blend has begun changes nothing.
    if (value && state == RagdollState::animated)
        go_limp();
    else if (!value && state == RagdollState::ragdolled)
        end_ragdoll();
}

void RagdollHelper::go_limp() {
    setKinematic(false);

    if (is_ai()) {
        if (anim) {
            // Layers 1 and 2 stay at zero through the get-up as well; delay raises them again 2.1
            // seconds after the blend has ended.
            anim->set_layer_weight(1, 0.0f);
            anim->set_layer_weight(2, 0.0f);
        }
        if (enemy_script) enemy_script->set_enabled(false);
    }
    if (anim) anim->set_enabled(false);
    game_object().set_layer(foundation::layers::kRagdoll);
    // The limbs carry the motion from here on, so the main body stops reacting to forces until
    // blend_back releases it.
    if (m_rigidbody) m_rigidbody->set_is_kinematic(true);
    state = RagdollState::ragdolled;
    // Keeps the agent from walking the root away from the lying limbs. The hero gets speed back in
    // end_ragdoll, an AI character in patrolling_now or on_enable.
    if (agent) agent->speed = 0.0f;
}

// Gives null when the object has no rig or the rig gives none for that bone, so callers test the
// result before using it.
vc::Transform* RagdollHelper::bone(vc::HumanBone which) const {
    auto* rig = game_object().get_component<vc::HumanoidRig>();
    return rig ? rig->get_bone_transform(which) : nullptr;
}

void RagdollHelper::end_ragdoll() {
    setKinematic(true);
    ragdollingEndTime = static_cast<float>(time().time());
    if (anim) anim->set_enabled(true);
    state = RagdollState::blendToAnim;
    // Records the limp pose in the same call that switches the animator back on, so blend_back has
    // the fallen position to fade from.
    for (BodyPart& part : bodyParts) {
        part.storedPosition = part.transform->position();
        part.storedRotation = part.transform->rotation();
    }
    vc::Transform* hips = bone(vc::HumanBone::Hips);
    vc::Transform* head = bone(vc::HumanBone::Head);
    vc::Transform* left_toes = bone(vc::HumanBone::LeftToes);
    vc::Transform* right_toes = bone(vc::HumanBone::RightToes);
    if (left_toes && right_toes) ragdolledFeetPosition = (left_toes->position() + right_toes->position()) * 0.5f;
    if (head) ragdolledHeadPosition = head->position();
    if (hips) ragdolledHipPosition = hips->position();
    if (anim && hips) {
        // Hips facing upwards mean the body lies on its back: a forward of (0, 0.8, 0.6) picks the
        // back, (0, -0.8, 0.6) the belly. Exactly level counts as belly.
        if (hips->forward().y > 0.0f)
            anim->set_bool("GetUpFromBack", true);
        else
            anim->set_bool("GetUpFromBelly", true);
    }
    if (enemy_collider) enemy_collider->set_enabled(true);
    if (is_hero() && agent) agent->speed = 3.5f;
}

void RagdollHelper::late_update() {
    if (state == RagdollState::blendToAnim) blend_back();
}

void RagdollHelper::blend_back() {
    const float now = static_cast<float>(time().time());
    vc::Transform* hips = bone(vc::HumanBone::Hips);
    // For the first 0.05 seconds the root is moved so that the animated hips land on the limp
    // ones. With the root at (0, 0, 0), animated hips at (0, 1, 0) and limp hips at (2, 0.3, 1),
    // the root goes to (2, -0.7, 1); its height is then replaced by the ground's.
    if (now - ragdollingEndTime <= mecanimToGetUpTransitionTime && hips) {
        transform().set_position(transform().position() + (ragdolledHipPosition - hips->position()));

        // Stand the root on whatever is below the body, never below height 0. The ray starts at
        // the limp hips (not at the root, which may sit exactly on the floor it should find); the
        // highest hit of a downward ray is its closest one, passing through the character's own body
        // (the limbs' volumes are already off).
        float height = 0.0f;
        vc::Vec3 from = transform().position();
        // Continuing that example, the higher of -0.7 and 0.3 plus 0.1 starts the ray at 0.4. If
        // nothing is hit, the height stays 0.
        from.y = std::max(from.y, ragdolledHipPosition.y) + 0.1f;
        vc::RaycastHit hit;
        if (scene().system<vc::PhysicsWorld>().raycast(from, -vc::kUp, hit, vc::kInfinity, vc::kDefaultRaycastLayers,
                                                       vc::QueryTriggers::Ignore, m_rigidbody)) {
            height = std::max(height, hit.point.y);
        }
        vc::Vec3 p = transform().position();
        p.y = height;
        transform().set_position(p);

        vc::Transform* head = bone(vc::HumanBone::Head);
        vc::Transform* left_foot = bone(vc::HumanBone::LeftFoot);
        vc::Transform* right_foot = bone(vc::HumanBone::RightFoot);
        if (head && left_foot && right_foot) {
            // Compares the feet-to-head headings of the limp and the animated body and turns the
            // root by the difference, so the get-up starts along the line the body lies on. A limp
            // heading of (1, 0, 0) against an animated (0, 0, 1) gives a quarter turn.
            const vc::Vec3 ragdoll_dir = flat_direction(ragdolledHeadPosition - ragdolledFeetPosition);
            const vc::Vec3 anim_dir =
                flat_direction(head->position() - (left_foot->position() + right_foot->position()) * 0.5f);
            if (vc::length(ragdoll_dir) > 0.0f && vc::length(anim_dir) > 0.0f)
                transform().set_rotation(transform().rotation() * vc::from_to_rotation(anim_dir, ragdoll_dir));
        }
    }

    // With the default times the weight of the limp pose is held at 1 until 0.05 seconds, is 0.5
    // at 0.3 seconds and reaches 0 at 0.55 seconds.
    const float blend =
        vc::clamp01(1.0f - (now - ragdollingEndTime - mecanimToGetUpTransitionTime) / ragdollToMecanimBlendTime);
    for (BodyPart& part : bodyParts) {
        // Only the hips are blended; the other bones keep the pose the animation gives them. If
        // there is no hips bone nothing matches, yet the blend still runs out and the state below
        // is restored.
        if (part.transform != hips) continue;
        part.transform->set_position(vc::lerp(part.transform->position(), part.storedPosition, blend));
        part.transform->set_rotation(vc::slerp(part.transform->rotation(), part.storedRotation, blend));
    }

    // The state has to return to animated here, or set_ragdolled(true) would ignore later hits.
    // Clearing both get-up flags keeps the next recovery from finding the old choice still set.
    if (blend <= 0.0f) {
        state = RagdollState::animated;
        if (is_ai()) {
            game_object().set_layer(foundation::layers::kEnemy);
            if (enemy_script) enemy_script->resume_after_get_up();
            invoke("delay", 2.1f);
        } else if (is_hero()) {
            game_object().set_layer(foundation::layers::kPlayer);
            hero_link::show_on_foot_controls(game_object());
        }
        if (m_rigidbody) m_rigidbody->set_is_kinematic(false);
        if (anim) {
            anim->set_bool("GetUpFromBelly", false);
            anim->set_bool("GetUpFromBack", false);
        }
    }
}

void RagdollHelper::delay() {
    if (!anim) return;
    anim->set_layer_weight(1, 1.0f);
    anim->set_layer_weight(2, 1.0f);
}

void RagdollHelper::ragdoll_to_anim_with_time() {
    invoke("player_retrive", 3.0f);
}

void RagdollHelper::player_retrive() {
    set_ragdolled(false);
}

// Delivers the damage late: 15 or 30 after 3 seconds, 100 after 5. It leaves the ragdoll state
// alone and only calls the health system.
vc::Routine RagdollHelper::recover_ragdoll(int damage) {
    co_await vc::wait_seconds(damage >= 100 ? 5.0f : 3.0f);
    if (health_system) health_system->health_system_ai_ragdoll(damage);
}

void RagdollHelper::patrolling_now() {
    if (enemy_script) enemy_script->set_enabled(true);
    if (agent) agent->speed = 0.5f;
}

// ---- Pooling ----

void RagdollHelper::on_enable() {
    // Applies to AI characters that have been through start. One that was put away limp comes back
    // animated at once, with its brain on and its limbs off physics.
    if (!not_first_time || !is_ai()) return;
    if (anim) anim->set_enabled(true);
    if (enemy_script) enemy_script->set_enabled(true);
    game_object().set_layer(foundation::layers::kEnemy);
    state = RagdollState::animated;
    setKinematic(true);
    if (agent) agent->speed = 0.5f;
    if (anim) {
        anim->set_bool("GetUpFromBelly", false);
        anim->set_bool("GetUpFromBack", false);
    }
}

void RagdollHelper::on_disable() {
    if (!not_first_time || !is_ai()) return;
    if (enemy_script) enemy_script->set_enabled(false);
    setKinematic(true);
}

// ---- Fast bodies ----

void RagdollHelper::report_offence() {
    if (const CombatHooks* hooks = scene().find_system<CombatHooks>()) hooks->report_offence();
}

// Overwrites the type the character had, Sit_in_car included, according to its tag: civilians
// flee, while police, gangsters and army fight. Other tags keep their type. It runs before the
// next behaviour is chosen, so that choice sees the new type.
void RagdollHelper::retype_after_car_hit() {
    if (!enemy_script) return;
    const std::string& tag = game_object().tag();
    if (tag == foundation::tags::kEnemyCivilian) {
        enemy_script->types_of_ai = AI_Types::Civilian_AI;
        enemy_script->ai_behaviour_action = AI_Behaviour_Actions::Fear_and_run;
    } else if (tag == foundation::tags::kEnemyPolice || tag == foundation::tags::kEnemyGangster ||
               tag == foundation::tags::kEnemyArmy) {
        enemy_script->types_of_ai = tag == foundation::tags::kEnemyPolice     ? AI_Types::Police_AI
                                    : tag == foundation::tags::kEnemyGangster ? AI_Types::Gangster_AI
                                                                              : AI_Types::Army_AI;
        enemy_script->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
    }
}

void RagdollHelper::on_collision_enter(const vc::Collision& collision) {
    vc::Rigidbody* other_body = collision.rigidbody;
    if (!other_body || !collision.collider) return;
    // This is the other body's own speed, not the closing speed: a character running into a parked
    // car gets 0 and stays on its feet.
    const float v = vc::length(other_body->velocity());
    vc::GameObject& other = collision.collider->game_object();
    const std::string& other_tag = other.tag();

    if (is_ai()) {
        if (audio_source && human_collide_car &&
            (other_tag == foundation::tags::kAiCars || other_tag == foundation::tags::kFiveStar ||
             other_tag == foundation::tags::kPlayerFootball))
            audio_source->play_one_shot(human_collide_car);
        // The football has its own path: 100 damage goes to the health system at once, and the
        // return keeps the delayed damage below from being added.
        if (other_tag == foundation::tags::kPlayerFootball && v > 7.0f) {
            if (enemy_script) enemy_script->set_enabled(false);
            set_ragdolled(true);
            if (health_system) health_system->health_system_ai_ragdoll(100);
            report_offence();
            return;
        }
        // Speed sets the damage: 12 gives 15, 20 gives 30, and 30 or more gives 100. Exactly 7
        // does nothing.
        if (v > 7.0f && enemy_script) {
            enemy_script->set_enabled(false);
            set_ragdolled(true);
            const CombatHooks* hooks = scene().find_system<CombatHooks>();
            auto driver_of = [hooks](vc::GameObject& car) { return hooks ? hooks->driver_of_car(car) : nullptr; };
            if (v < 30.0f) {
                const int damage = v < 18.0f ? 15 : 30;
                report_offence();
                start_routine(recover_ragdoll(damage));
                if (other_tag == foundation::tags::kPlayer) {
                    enemy_script->which_action_behaviour_should_perform_next(&other, 5);
                } else if (other_tag == foundation::tags::kAiCars) {
                    retype_after_car_hit();
                    // Below speed 30 the car is taken to be two levels above the collider that was
                    // hit; with fewer levels, or without CombatHooks, the target passed on is
                    // null.
                    vc::Transform* p = other.transform().parent();
                    vc::Transform* pp = p ? p->parent() : nullptr;
                    enemy_script->which_action_behaviour_should_perform_next(
                        pp ? driver_of(pp->game_object()) : nullptr, 15);
                }
            } else {
                start_routine(recover_ragdoll(100));
                report_offence();
                if (other_tag == foundation::tags::kAiCars) {
                    retype_after_car_hit();
                    enemy_script->which_action_behaviour_should_perform_next(
                        driver_of(other.transform().root().game_object()), 15);
                }
            }
        }
        return;
    }

    // Bodies with an enemy tag can't knock the hero down. The get-up is scheduled only if the
    // health call returns more than zero; otherwise this code leaves the hero limp.
    if (is_hero() && v > 7.0f && other_body->game_object().tag().find(must_have_enemy) == std::string::npos) {
        set_ragdolled(true);
        if (hero_link::player_health_functionality(game_object(), 5) > 0.0f) invoke("player_retrive", 3.0f);
    }
}

}  // namespace combat
