/*
 * Builds city characters in code, along with the small templates they use: tracer, car spark and
 * money pick-up. character_prefab looks up the kind and makes the animation controller once, then
 * returns a template whose callback runs build_character for each copy. That function picks a
 * look, builds the bones to the look's height, and adds animation, body, health, ragdoll and brain
 * in that order. Later steps find hands and feet by their path under "Rig", so bone names and
 * nesting must agree across the functions. The small templates are function statics, because
 * characters keep plain pointers to them.
 */
#include "content/characters/CharacterPrefabs.h"

#include "combat/AI_towards_target.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/RagdollHelper.h"
#include "content/CharacterShadow.h"
#include "content/GameSounds.h"
#include "content/characters/CharacterAnimation.h"
#include "content/characters/CharacterLooks.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "hero/destroy.h"
#include "hero/wait_and_off.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/BodyLook.h"
#include "platform/render/MeshRenderer.h"

namespace content::characters {

namespace {

// Offsets are given for a figure of scale 1 and multiplied by k here, so a taller character gets
// longer limbs through its bone positions and not through a transform scale, which would also
// stretch whatever hangs on the bones.
vc::GameObject& bone(vc::GameObject& parent, const char* name, vc::Vec3 local, float k) {
    vc::GameObject& b = parent.scene().create_object(name, &parent);
    b.transform().set_local_position(local * k);
    b.set_layer(foundation::layers::kRagdoll);
    return b;
}

// A limb volume: off until the body goes limp (RagdollHelper turns them on). The skinned body
// drawn over the bones shows the limb.
void limb_box(vc::GameObject& b, vc::Vec3 center, vc::Vec3 size, float k) {
    // Uses the same k as the bone offsets, so the volume keeps fitting its limb: at k = 1.05 the
    // thigh's 0.42 becomes 0.441, exactly the distance from hip to knee.
    auto& box = b.add_component<vc::BoxCollider>();
    box.set_center(center * k);
    box.set_size(size * k);
}

// A limb's body, kinematic until the character goes limp.
vc::Rigidbody& limb_body(vc::GameObject& b, float mass) {
    // The mass does not follow k, so tall and short characters weigh the same when limp.
    auto& body = b.add_component<vc::Rigidbody>();
    body.set_mass(mass);
    body.set_is_kinematic(true);
    return body;
}

// The link of a limb to the one it hangs from, at the limb's own origin; `along` is the limb's
// length direction in its own frame.
void limb_joint(vc::GameObject& limb, vc::Rigidbody& parent, const vc::Vec3& along, float swing1, float swing2,
                float twist) {
    // The parent's body must already exist, which is why build_rig works from the hips outward.
    // The anchor is the limb's own origin, the end it hangs from. The second axis is fixed to X,
    // so `along` must not be parallel to it; the calls below pass up or down.
    auto& joint = limb.add_component<vc::Joint>();
    joint.set_connected_body(&parent);
    joint.set_anchor({0.0f, 0.0f, 0.0f});
    joint.set_axes(along, {1.0f, 0.0f, 0.0f});
    joint.set_limits(swing1, swing2, twist);
}

// The rig: bones named as the humanoid rig expects them. Eleven limbs carry a body each (hips,
// spine with chest, head, upper and lower arms and legs; hands and feet belong to the limb above
// them), linked by ball-and-socket joints so that a limp body folds.
void build_rig(vc::GameObject& root, float k) {
    // At scale 1 the hips sit at 0.95 and the leg offsets of 0.05, 0.42 and 0.4 bring the foot
    // bone to 0.08 above the root, so the soles end up near the ground. The bodies' masses add up
    // to 62: 33 for hips, spine and head, 7 for the arms and 22 for the legs. Keep the names and
    // the nesting, since add_attack_parts and build_character look bones up by full path.
    vc::GameObject& rig = root.scene().create_object("Rig", &root);
    rig.set_layer(foundation::layers::kRagdoll);
    vc::GameObject& hips = bone(rig, "Hips", {0.0f, 0.95f, 0.0f}, k);
    vc::Rigidbody& pelvis = limb_body(hips, 12.0f);
    limb_box(hips, {0.0f, 0.0f, 0.0f}, {0.32f, 0.2f, 0.2f}, k);
    vc::GameObject& spine = bone(hips, "Spine", {0.0f, 0.15f, 0.0f}, k);
    vc::Rigidbody& torso = limb_body(spine, 16.0f);
    limb_box(spine, {0.0f, 0.15f, 0.0f}, {0.34f, 0.3f, 0.2f}, k);
    limb_joint(spine, pelvis, {0.0f, 1.0f, 0.0f}, 30.0f, 30.0f, 20.0f);
    vc::GameObject& chest = bone(spine, "Chest", {0.0f, 0.3f, 0.0f}, k);
    // The chest gets a volume but no body of its own, so joints that belong to the chest connect
    // to the spine's body instead.
    limb_box(chest, {0.0f, 0.1f, 0.0f}, {0.38f, 0.2f, 0.22f}, k);
    vc::GameObject& neck = bone(chest, "Neck", {0.0f, 0.2f, 0.0f}, k);
    vc::GameObject& head = bone(neck, "Head", {0.0f, 0.1f, 0.0f}, k);
    vc::Rigidbody& skull_body = limb_body(head, 5.0f);
    auto& skull = head.add_component<vc::SphereCollider>();
    skull.set_center(vc::Vec3{0.0f, 0.1f, 0.0f} * k);
    skull.set_radius(0.12f * k);
    // Connects past neck and chest to the spine's body, because neither of the bones between has
    // one.
    limb_joint(head, torso, {0.0f, 1.0f, 0.0f}, 40.0f, 40.0f, 30.0f);
    (void)skull_body;
    for (int side = 0; side < 2; ++side) {
        // Mirrors the sideways offsets: the left shoulder lies at -0.22 and the right at 0.22, the
        // hips at -0.1 and 0.1.
        const float x = side == 0 ? -1.0f : 1.0f;
        const std::string s = side == 0 ? "Left" : "Right";
        vc::GameObject& upper_arm = bone(chest, (s + "UpperArm").c_str(), {0.22f * x, 0.15f, 0.0f}, k);
        vc::Rigidbody& upper_arm_body = limb_body(upper_arm, 2.0f);
        limb_box(upper_arm, {0.0f, -0.14f, 0.0f}, {0.1f, 0.28f, 0.1f}, k);
        limb_joint(upper_arm, torso, {0.0f, -1.0f, 0.0f}, 70.0f, 70.0f, 40.0f);
        vc::GameObject& lower_arm = bone(upper_arm, (s + "LowerArm").c_str(), {0.0f, -0.28f, 0.0f}, k);
        limb_body(lower_arm, 1.5f);
        limb_box(lower_arm, {0.0f, -0.13f, 0.0f}, {0.08f, 0.26f, 0.08f}, k);
        // One swing limit is much wider than the other two, so the elbow folds mainly in one
        // plane, like a hinge. The knee below is set up the same way.
        limb_joint(lower_arm, upper_arm_body, {0.0f, -1.0f, 0.0f}, 60.0f, 10.0f, 10.0f);
        bone(lower_arm, (s + "Hand").c_str(), {0.0f, -0.26f, 0.0f}, k);
        vc::GameObject& upper_leg = bone(hips, (s + "UpperLeg").c_str(), {0.1f * x, -0.05f, 0.0f}, k);
        vc::Rigidbody& thigh = limb_body(upper_leg, 7.0f);
        limb_box(upper_leg, {0.0f, -0.21f, 0.0f}, {0.14f, 0.42f, 0.14f}, k);
        limb_joint(upper_leg, pelvis, {0.0f, -1.0f, 0.0f}, 50.0f, 25.0f, 15.0f);
        vc::GameObject& lower_leg = bone(upper_leg, (s + "LowerLeg").c_str(), {0.0f, -0.42f, 0.0f}, k);
        limb_body(lower_leg, 4.0f);
        limb_box(lower_leg, {0.0f, -0.2f, 0.0f}, {0.11f, 0.4f, 0.11f}, k);
        limb_joint(lower_leg, thigh, {0.0f, -1.0f, 0.0f}, 60.0f, 5.0f, 5.0f);
        vc::GameObject& foot = bone(lower_leg, (s + "Foot").c_str(), {0.0f, -0.4f, 0.0f}, k);
        limb_box(foot, {0.0f, -0.03f, 0.06f}, {0.1f, 0.06f, 0.2f}, k);
        bone(foot, (s + "Toes").c_str(), {0.0f, -0.05f, 0.14f}, k);
    }
}

// A character's bullet tracer: a streak that flies at what the shooter aims at.
const vc::Prefab& tracer_prefab() {
    // Created on the first call and kept until the program ends, so the pointer stored in each
    // gun's muzzleeffect stays valid. The streak is a child, which keeps its stretched scale off
    // the root that carries the moving component.
    static const vc::Prefab prefab{
        "AITracer", [](vc::GameObject& root) {
            vc::GameObject& look = root.scene().create_object("Streak", &root);
            look.transform().set_local_scale(vc::Vec3{0.03f, 0.03f, 1.0f});
            auto& m = look.add_component<vc::MeshRenderer>(vc::MeshKind::Box, vc::Color{1.0f, 0.8f, 0.4f, 1.0f});
            m.material.unlit = true;
            root.add_component<combat::AI_towards_target>();
        }};
    return prefab;
}

// The spark where a character's shot hits a car.
const vc::Prefab& car_spark_prefab() {
    static const vc::Prefab prefab{
        "AICarSpark", [](vc::GameObject& root) {
            root.transform().set_local_scale(vc::Vec3{0.1f});
            auto& m = root.add_component<vc::MeshRenderer>(vc::MeshKind::Sphere, vc::Color{1.0f, 0.7f, 0.2f, 1.0f});
            m.material.unlit = true;
            root.add_component<::hero::destroy>();
        }};
    return prefab;
}

// The striking limbs, the melee blood, and the sounds of shots and blows.
void add_attack_parts(vc::GameObject& root, combat::EnemySubscribe& brain) {
    // Needs the finished rig: each path spells out the bones from "Rig" down, and a renamed bone
    // would no longer be found.
    vc::Transform& t = root.transform();
    brain.Left_hand = t.find("Rig/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    brain.Right_hand = t.find("Rig/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
    brain.Left_foot = t.find("Rig/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot");
    brain.Right_foot = t.find("Rig/Hips/RightUpperLeg/RightLowerLeg/RightFoot");
    // Under the rig, not on the body: a mesh beside the body would read as the character's skin.
    vc::Transform* rig = t.find("Rig");
    vc::GameObject& splash = root.scene().create_object("MeleeBlood", rig ? &rig->game_object() : &root);
    splash.transform().set_local_scale(vc::Vec3{0.12f});
    auto& m = splash.add_component<vc::MeshRenderer>(vc::MeshKind::Sphere, vc::Color{0.75f, 0.02f, 0.02f, 1.0f});
    m.material.unlit = true;
    splash.add_component<::hero::wait_and_off>().off_val = 0.3f;
    // Starts hidden. The brain gets the pointer below, and the splash is one object reused by this
    // character, not a new one per blow.
    splash.set_active(false);
    brain.melee_blood = &splash;
    brain.car_blood_impact = &car_spark_prefab();
    brain.blood_impact_sound = GameSounds::get("impact");
    brain.nearby_soundeffect = GameSounds::get("near_miss");
    brain.left_punch_hit_audio = brain.right_punch_hit_audio = GameSounds::get("punch");
    brain.left_kick_hit_audio = brain.right_kick_hit_audio = GameSounds::get("kick");
    brain.left_punch_idle_audio = brain.right_punch_idle_audio = GameSounds::get("swing");
    brain.left_kick_idle_audio = brain.right_kick_idle_audio = GameSounds::get("swing");
    brain.walksound_1 = brain.walksound_2 = GameSounds::get("footstep");
}

void build_character(vc::GameObject& root, const CharacterValues& values, const KindValues& kind,
                     const std::shared_ptr<const vc::AnimatorController>& controller) {
    // Expects a fresh root without children, since the rig has to become its first child. The
    // values and the controller are only read, so all copies can share them.
    root.set_tag(kind.tag);
    root.set_layer(foundation::layers::kEnemy);

    // Each character its own look, from a seed that the shared generator gives without moving on
    // (so that dressing people changes nothing else in a run) and the place of the character in
    // the scene's building order.
    vc::Random copy = root.scene().random();
    // Characters built in a row can draw the same number from the copied generator, as the
    // original does not advance. The object count tells them apart: every build adds objects, and
    // the odd multiplier turns different counts into different 32-bit values, which the
    // exclusive-or keeps distinct.
    const auto seed = static_cast<std::uint32_t>(copy.range(0, 1 << 30)) ^
                      static_cast<std::uint32_t>(root.scene().objects().size() * 2246822519u);
    const CharacterLook look = character_look(kind.types_of_ai, kind.tag, seed);
    build_rig(root, look.height);  // the first child
    root.add_component<vc::BodyLook>().style = look.style;
    // Looked up once the rig stands; the gun models are hung on it further down.
    vc::Transform* right_hand = root.transform().find("Rig/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");

    // Comes after build_rig because it sets up the humanoid rig over the bones under the first
    // child.
    add_character_animation(root, controller);
    add_character_shadow(root, values.capsule_height);

    auto& body = root.add_component<vc::Rigidbody>();
    body.set_mass(values.body_mass);
    // Keeps knocks and pushes from tipping the upright capsule over.
    body.set_freeze_rotation(true);
    auto& capsule = root.add_component<vc::CapsuleCollider>();
    capsule.set_radius(values.capsule_radius);
    capsule.set_height(values.capsule_height);
    // Puts the capsule's lower end at the root's origin, at the feet: a height of 1.8 gives a
    // centre at 0.9. The size comes from the shared values and is the same for everyone; only the
    // rig follows the look's height.
    capsule.set_center({0.0f, values.capsule_height * 0.5f, 0.0f});
    auto& agent = root.add_component<vc::NavMeshAgent>();
    // The same measures as the capsule, so paths are planned for the space the body really takes.
    agent.radius = values.capsule_radius;
    agent.height = values.capsule_height;
    agent.speed = 0.5f;
    agent.angular_speed = 360.0f;
    auto& audio = root.add_component<vc::AudioSource>();
    audio.play_on_awake = false;
    audio.spatial_blend = 1.0f;

    // Health first: its re-enable resets the health that the brain's re-enable then reads.
    auto& health = root.add_component<combat::Generic_Health_System>();
    health.health = kind.health;
    // A plain pointer to the shared pick-up template, which outlives every character because it is
    // a function static.
    health.money_pay_off = &money_pickup_prefab();
    auto& ragdoll = root.add_component<combat::RagdollHelper>();
    ragdoll.ragdollToMecanimBlendTime = values.ragdollToMecanimBlendTime;
    ragdoll.human_collide_car = GameSounds::get("car_crash");

    auto& brain = root.add_component<combat::EnemySubscribe>();
    brain.types_of_ai = kind.types_of_ai;
    brain.how_much_it_can_pay = kind.how_much_it_can_pay;
    brain.distance_to_shoot = kind.distance_to_shoot;
    brain.GroundLayer = values.GroundLayer;
    brain.Enemy_Layer = values.Enemy_Layer;
    brain.shoot_layer = values.shoot_layer;
    brain.run_sound_1 = brain.run_sound_2 = brain.run_sound_3 = GameSounds::get("scream");
    brain.fight_sound_1 = brain.fight_sound_2 = brain.fight_sound_3 = GameSounds::get("scream");
    add_attack_parts(root, brain);
    brain.TP_character_ai = values.locomotion;
    // The brain's gun list follows the order of the kind's list. A name without gun values is
    // skipped, so positions in the two lists can differ after such a name.
    for (const std::string& name : kind.guns) {
        const GunValues* g = values.gun(name);
        if (!g) continue;
        vc::GameObject& model = root.scene().create_object(g->name, right_hand ? &right_hand->game_object() : &root);
        model.transform().set_local_position({0.0f, -0.05f, 0.1f});
        // Every gun the kind may carry is created up front and hidden, so arming the character
        // only takes switching a model on.
        model.set_active(false);
        vc::GameObject& barrel = root.scene().create_object(g->name + "Look", &model);
        barrel.transform().set_local_scale({0.05f, 0.08f, g->big_gun ? 0.7f : 0.25f});
        barrel.add_component<vc::MeshRenderer>(vc::MeshKind::Box, vc::Color{0.12f, 0.12f, 0.12f, 1.0f});
        // Hangs on the model and not on the scaled box beside it, so its distance of 0.6 or 0.2 is
        // not shrunk by the box's own scale.
        vc::GameObject& muzzle = root.scene().create_object("Muzzle", &model);
        muzzle.transform().set_local_position({0.0f, 0.0f, g->big_gun ? 0.6f : 0.2f});
        combat::ShootingAI gun;
        gun.Gun_object = &model;
        gun.gun_bullets = g->gun_bullets;
        gun.gun_damage = g->gun_damage;
        gun.small_gun = g->small_gun;
        gun.big_gun = g->big_gun;
        gun.max_reload = g->max_reload;
        gun.gun_shoot_sound = GameSounds::get(g->big_gun ? "rifle_shot" : "pistol_shot");
        gun.gun_reload_sound = GameSounds::get("reload");
        gun.muzzle_effect_place = &muzzle;
        gun.muzzleeffect = &tracer_prefab();
        // The entry is copied into the list. Its pointers lead to this character's own model and
        // muzzle and to the shared tracer template, not to the local variable.
        brain.ai_shooting.push_back(gun);
    }
}

}  // namespace

vc::Prefab character_prefab(const CharacterValues& values, const std::string& kind) {
    // The callback keeps this pointer and a reference to `values`, so besides outliving the
    // copies, the kinds must not be moved or reloaded in place while the template is in use. The
    // controller is held by shared ownership and has no such condition.
    const KindValues* k = values.kind(kind);
    auto controller = character_controller(values);
    return vc::Prefab{kind, [&values, k, controller](vc::GameObject& root) {
                          // For an unknown kind the callback does nothing, and a copy stays a bare
                          // object without rig, health or brain.
                          if (k) build_character(root, values, *k, controller);
                      }};
}

vc::Prefab character_prefab(const std::string& kind) {
    return character_prefab(game_character_values().values, kind);
}

const vc::Prefab& money_pickup_prefab() {
    static const vc::Prefab prefab{
        "money_pickup", [](vc::GameObject& root) {
            root.set_tag(foundation::tags::kPickable);
            // The trigger sits on the tagged root, so whatever touches it finds the tag on the
            // same object. With radius and centre height both 0.4 it reaches from the ground to
            // 0.8, well beyond the small box that is drawn, and as a trigger it blocks nobody.
            auto& trigger = root.add_component<vc::SphereCollider>();
            trigger.set_is_trigger(true);
            trigger.set_radius(0.4f);
            trigger.set_center({0.0f, 0.4f, 0.0f});
            vc::GameObject& look = root.scene().create_object("Bills", &root);
            look.transform().set_local_position({0.0f, 0.3f, 0.0f});
            look.transform().set_local_scale({0.3f, 0.05f, 0.15f});
            auto& bills = look.add_component<vc::MeshRenderer>(vc::MeshKind::Box, vc::Color{0.2f, 0.7f, 0.25f, 1.0f});
            bills.material.unlit = true;
        }};
    return prefab;
}

}  // namespace content::characters
