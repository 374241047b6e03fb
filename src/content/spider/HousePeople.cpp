/*
 * Makes the house's people: a root with a rig and an animator, a coloured capsule for the outfit,
 * and a path mover when points are given. They all share one animation controller, built on first
 * use. Its walks and idle poses are chosen through parameters, while several other states have no
 * transition leading to them and are reached only by playing them by name.
 */
#include "content/spider/HousePeople.h"

#include <cstdio>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/SplineMover.h"
#include "platform/render/MeshRenderer.h"

namespace content::spider {

namespace {

// An idle pose and the float parameter that drives it, or null for none. The place in the table
// below is the pose number less one: the fifth entry, index 4, becomes "Pose5" and answers to pose
// 5.
struct Pose {
    vc::PoseKind kind;
    const char* parameter;
};

// The twelve idle poses, "Pose1" to "Pose12".
constexpr Pose kIdlePoses[] = {
    {vc::PoseKind::Idle, nullptr},        {vc::PoseKind::Crouch, nullptr},      {vc::PoseKind::Sit, nullptr},
    {vc::PoseKind::Aim, nullptr},         {vc::PoseKind::Idle, "Stride"},       {vc::PoseKind::Reload, nullptr},
    {vc::PoseKind::Fly, "Stride"},        {vc::PoseKind::HitReaction, nullptr}, {vc::PoseKind::Jump, nullptr},
    {vc::PoseKind::LyingOnBack, nullptr}, {vc::PoseKind::PunchLeft, nullptr},   {vc::PoseKind::KickRight, nullptr},
};

std::shared_ptr<const vc::AnimatorController> build(std::string& error) {
    vc::AnimatorControllerBuilder b("house_person");
    b.bool_param("F_walk").bool_param("M_walk").int_param("pose").float_param("Stride", 0.6f).float_param("Run", 1.6f);
    b.layer("Base");
    b.state("Idle").length(2.0f).pose(vc::PoseKind::Idle);
    for (const char* walk : {"F_walk", "M_walk", "Bwalk"}) {
        b.state(walk).length(1.1f).pose(vc::PoseKind::Locomotion, "Stride");
    }
    // Uses the same locomotion pose as the walks, but is driven by Run, declared with 1.6, instead
    // of Stride with 0.6.
    b.state("TTB_run").length(0.7f).pose(vc::PoseKind::Locomotion, "Run");
    b.state("Standing Torch Melee Attack 05").length(0.9f).pose(vc::PoseKind::PunchRight);
    b.state("AttackF").length(0.9f).pose(vc::PoseKind::PunchLeft);
    b.state("Attack").length(0.9f).pose(vc::PoseKind::KickRight);
    b.state("F_talk1").length(2.0f).pose(vc::PoseKind::Idle);
    b.state("F_talk2").length(1.5f).pose(vc::PoseKind::Aim);
    b.state("Sad Idle").length(3.0f).pose(vc::PoseKind::Crouch);
    b.state("Happy").length(0.8f).pose(vc::PoseKind::Jump);
    b.state("Scared").length(0.6f).pose(vc::PoseKind::HitReaction);
    b.state("Sit").length(2.0f).pose(vc::PoseKind::Sit);
    b.state("Sit To Stand").length(1.2f).no_loop().pose(vc::PoseKind::GetUpFromBack);
    b.state("Fall Flat").length(1.0f).pose(vc::PoseKind::LyingOnBelly);
    b.state("Flying Back Death").length(1.0f).pose(vc::PoseKind::LyingOnBack);
    // The count must match the table's length, since a larger one would read past its end.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "Pose" + std::to_string(i + 1);
        const Pose& p = kIdlePoses[i];
        b.state(name).length(1.6f).pose(p.kind, p.parameter ? p.parameter : "");
        // The transition starts from Idle only, so a figure already in Pose3 does not move to
        // Pose4 when pose becomes 4. A value outside 1 to 12 matches nothing here.
        b.transition("Idle", name).when_equals("pose", i + 1).duration(0.2f);
    }
    // Walking can cut in from any state. No transition is tied to clearing the flag, so ending the
    // walk takes another change of state.
    b.any_state_transition("F_walk").when_true("F_walk").duration(0.2f);
    b.any_state_transition("M_walk").when_true("M_walk").duration(0.2f);
    // The state does not loop, so it plays through once and then blends into Idle over 0.2
    // seconds.
    b.transition("Sit To Stand", "Idle").exit_time(1.0f).duration(0.2f);
    return b.build(&error);
}

}  // namespace

// The static is set up on the first call and shared from then on. A failed build is kept as null
// too, so later calls return null without trying again.
std::shared_ptr<const vc::AnimatorController> house_person_controller() {
    static const std::shared_ptr<const vc::AnimatorController> controller = [] {
        std::string error;
        auto c = build(error);
        // Made from the constants above; a fault here is a mistake in this file.
        if (!c) std::fprintf(stderr, "%s\n", error.c_str());
        return c;
    }();
    return controller;
}

HousePerson build_person(vc::Scene& scene, vc::GameObject& parent, const std::string& name, const vc::Vec3& at,
                         float yaw, PersonLook look, const std::vector<vc::Vec3>& path, bool walking, bool ping_pong) {
    HousePerson p;
    vc::GameObject& root = scene.create_object(name, &parent);
    root.transform().set_position(at);
    root.transform().set_euler_angles({0.0f, yaw, 0.0f});
    // The figure's dress: its own mesh is not drawn, its colour is the outfit.
    vc::GameObject& dress = scene.create_object(name + "Outfit", &root);
    dress.add_component<vc::MeshRenderer>(vc::MeshKind::Capsule, look.outfit);
    root.add_component<vc::HumanoidRig>().height = look.height;
    p.anim = &root.add_component<vc::Animator>();
    // The root is placed by its transform and the mover, so the animation must not shift it as
    // well.
    p.anim->apply_root_motion = false;
    p.anim->set_controller(house_person_controller());
    if (!path.empty()) {
        auto& mover = root.add_component<vc::SplineMover>();
        mover.waypoints = path;
        mover.shape = vc::PathShape::Linear;
        mover.loop = ping_pong ? vc::PathLoop::PingPong : vc::PathLoop::None;
        mover.speed = 0.9f;
        // A mover added to a running scene is switched on at once, before it has its points.
        if (walking) {
            // The mover may already be under way after being added, so it is started only if it is
            // not.
            if (!mover.is_moving()) mover.start_move();
        } else {
            // The mover keeps its points while disabled, and the caller gets it through p.path to
            // set the person walking later.
            mover.set_enabled(false);
        }
        p.path = &mover;
    }
    p.root = &root;
    return p;
}

}  // namespace content::spider
