/*
 * Creates the hero's tree of bones, scaled to its height, and puts bodies, colliders and joints on
 * the bones that act as limbs. build_hero_rig works from the hips outwards and leaves the repeated
 * steps to Builder: place a bone under its parent, give it a body and a box, tie it to a body made
 * earlier. That order is needed because a bone needs its parent object and a joint needs the body
 * it connects to.
 */
#include "content/hero/HeroRig.h"

#include <string>

#include "foundation/GameLayers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace content::hero {

namespace {

struct Builder {
    vc::Scene& scene;
    float s;  // scale from the 1.8-unit figure the offsets below are written for

    // `local` is the offset from the parent bone, not from the feet, in the measures of the
    // 1.8-unit figure. For a hero 2.7 tall `s` is 1.5, so the hips' 0.95 becomes 1.425.
    vc::GameObject& bone(vc::GameObject& parent, const std::string& name, vc::Vec3 local) {
        vc::GameObject& b = scene.create_object(name, &parent);
        b.transform().set_local_position(local * s);
        b.set_layer(foundation::layers::kRagdoll);
        return b;
    }
    // The box is scaled with the figure but the mass is not, so a taller hero keeps the same limb
    // weights. Kinematic bodies follow their bones instead of falling.
    vc::Rigidbody& limb(vc::GameObject& b, float mass, vc::Vec3 centre, vc::Vec3 size) {
        auto& body = b.add_component<vc::Rigidbody>();
        body.set_mass(mass);
        body.set_is_kinematic(true);
        auto& box = b.add_component<vc::BoxCollider>();
        box.set_center(centre * s);
        box.set_size(size * s);
        return body;
    }
    // The joint pivots at the bone's own origin, such as the shoulder or the knee. `up` points the
    // main axis along the limb: 1 for the spine and head, which rise from their origin, and -1 for
    // arms and legs, which hang from it. The bone must already have its own Rigidbody.
    void joint(vc::GameObject& b, vc::Rigidbody& parent, float swing1, float swing2, float twist, float up = 1.0f) {
        auto& j = b.add_component<vc::Joint>();
        j.set_connected_body(&parent);
        j.set_anchor(vc::Vec3{0.0f});
        j.set_axes(vc::Vec3{0.0f, up, 0.0f}, vc::Vec3{1.0f, 0.0f, 0.0f});
        j.set_limits(swing1, swing2, twist);
    }
};

}  // namespace

vc::GameObject& build_hero_rig(vc::GameObject& hero, float height) {
    Builder b{hero.scene(), height / 1.8f};
    vc::GameObject& rig = hero.scene().create_object("Rig", &hero);
    rig.set_layer(foundation::layers::kRagdoll);

    vc::GameObject& hips = b.bone(rig, "Hips", {0.0f, 0.95f, 0.0f});
    vc::Rigidbody& pelvis = b.limb(hips, 12.0f, {0.0f, 0.0f, 0.0f}, {0.32f, 0.2f, 0.2f});
    vc::GameObject& spine = b.bone(hips, "Spine", {0.0f, 0.15f, 0.0f});
    vc::Rigidbody& torso = b.limb(spine, 18.0f, {0.0f, 0.2f, 0.0f}, {0.36f, 0.45f, 0.22f});
    b.joint(spine, pelvis, 30.0f, 30.0f, 20.0f);
    // Chest and neck carry no body, which is why the head and the upper arms are joined to the
    // spine's body.
    vc::GameObject& chest = b.bone(spine, "Chest", {0.0f, 0.3f, 0.0f});
    vc::GameObject& neck = b.bone(chest, "Neck", {0.0f, 0.2f, 0.0f});
    vc::GameObject& head = b.bone(neck, "Head", {0.0f, 0.1f, 0.0f});
    auto& skull_body = head.add_component<vc::Rigidbody>();
    skull_body.set_mass(5.0f);
    skull_body.set_is_kinematic(true);
    auto& skull = head.add_component<vc::SphereCollider>();
    skull.set_center(vc::Vec3{0.0f, 0.1f * b.s, 0.0f});
    skull.set_radius(0.12f * b.s);
    b.joint(head, torso, 40.0f, 40.0f, 30.0f);

    for (const char* side : {"Left", "Right"}) {
        // Mirrors the sideways offsets: the left upper arm sits at -0.22, the right one at 0.22.
        const float x = std::string(side) == "Left" ? -1.0f : 1.0f;
        const std::string n = side;
        vc::GameObject& upper_arm = b.bone(chest, n + "UpperArm", {0.22f * x, 0.15f, 0.0f});
        // A box 0.28 long centred at -0.14 runs from the shoulder to -0.28, exactly where the
        // lower arm starts. Change bone offset and box together.
        vc::Rigidbody& arm = b.limb(upper_arm, 2.0f, {0.0f, -0.14f, 0.0f}, {0.1f, 0.28f, 0.1f});
        b.joint(upper_arm, torso, 70.0f, 70.0f, 40.0f, -1.0f);
        vc::GameObject& lower_arm = b.bone(upper_arm, n + "LowerArm", {0.0f, -0.28f, 0.0f});
        b.limb(lower_arm, 1.5f, {0.0f, -0.13f, 0.0f}, {0.08f, 0.26f, 0.08f});
        b.joint(lower_arm, arm, 60.0f, 10.0f, 10.0f, -1.0f);
        b.bone(lower_arm, n + "Hand", {0.0f, -0.26f, 0.0f});

        // From the hips at 0.95 the chain puts the thigh at 0.90, the knee at 0.48, the foot at
        // 0.08 and the toes at 0.03, just above the hero's origin.
        vc::GameObject& upper_leg = b.bone(hips, n + "UpperLeg", {0.1f * x, -0.05f, 0.0f});
        vc::Rigidbody& thigh = b.limb(upper_leg, 7.0f, {0.0f, -0.21f, 0.0f}, {0.14f, 0.42f, 0.14f});
        b.joint(upper_leg, pelvis, 50.0f, 25.0f, 15.0f, -1.0f);
        vc::GameObject& lower_leg = b.bone(upper_leg, n + "LowerLeg", {0.0f, -0.42f, 0.0f});
        b.limb(lower_leg, 4.0f, {0.0f, -0.2f, 0.0f}, {0.11f, 0.4f, 0.11f});
        b.joint(lower_leg, thigh, 60.0f, 5.0f, 5.0f, -1.0f);
        vc::GameObject& foot = b.bone(lower_leg, n + "Foot", {0.0f, -0.4f, 0.0f});
        b.bone(foot, n + "Toes", {0.0f, -0.05f, 0.14f});
    }
    return rig;
}

}  // namespace content::hero
