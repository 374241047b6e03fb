#include "content/hero/HeroAnimator.h"

#include <string>
#include <utility>

#include "content/hero/HeroValues.h"
#include "platform/animation/AnimatorController.h"

namespace content::hero {

namespace {

vc::AnimParameter param(std::string name, vc::ParamType type, bool default_bool = false) {
    vc::AnimParameter p;
    p.name = std::move(name);
    p.type = type;
    p.default_bool = default_bool;
    return p;
}

vc::AnimState locomotion(std::string name, float stride, vc::PoseKind pose = vc::PoseKind::Locomotion) {
    vc::AnimState s;
    s.name = std::move(name);
    s.length = 1.0f;  // one stride cycle a second: "JumpLeg" follows its halves
    s.pose = pose;
    s.pose_parameter = "Forward";
    s.root_motion.velocity = vc::Vec3{0.0f, 0.0f, stride};
    s.root_motion.velocity_parameter = "Forward";
    return s;
}

vc::AnimState still(std::string name, vc::PoseKind pose) {
    vc::AnimState s;
    s.name = std::move(name);
    s.pose = pose;
    return s;
}

vc::AnimState get_up(std::string name, vc::PoseKind pose) {
    vc::AnimState s = still(std::move(name), pose);
    s.length = 1.2f;
    s.loop = false;
    return s;
}

vc::AnimEvent event(float normalized, std::string function) {
    vc::AnimEvent e;
    e.time = normalized;
    e.function = std::move(function);
    return e;
}

vc::AnimTransition when(std::string from, std::string to, std::string parameter, vc::ConditionMode mode,
                        float duration = 0.1f) {
    vc::AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back(vc::AnimCondition{std::move(parameter), mode, 0.0f});
    t.duration = duration;
    return t;
}

vc::AnimTransition after_clip(std::string from, std::string to) {
    vc::AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.has_exit_time = true;
    t.exit_time = 1.0f;
    t.duration = 0.2f;
    return t;
}

}  // namespace

std::shared_ptr<const vc::AnimatorController> hero_animator_controller(const HeroValues& values) {
    auto c = std::make_shared<vc::AnimatorController>();
    c->name = "Hero";
    c->parameters = {
        param("Forward", vc::ParamType::Float),
        param("Turn", vc::ParamType::Float),
        param("Jump", vc::ParamType::Float),
        param("JumpLeg", vc::ParamType::Float),
        param("OnGround", vc::ParamType::Bool, true),
        param("Crouch", vc::ParamType::Bool),
        param("Fly", vc::ParamType::Bool),
        param("GetUpFromBack", vc::ParamType::Bool),
        param("GetUpFromBelly", vc::ParamType::Bool),
    };

    const float stride = values.body.stride_speed;
    vc::AnimLayer base;
    base.name = "Base Layer";
    base.default_state = "Grounded";
    vc::AnimState grounded = locomotion("Grounded", stride);
    grounded.events = {event(0.25f, "walksound"), event(0.75f, "walksound2")};
    base.states = {
        grounded,
        locomotion("GroundedWithBigGuns", stride),
        locomotion("GroundedWithShortGuns", stride),
        locomotion("Crouching", stride * 0.5f, vc::PoseKind::Crouch),
        still("Airborne", vc::PoseKind::Jump),
        still("Flying", vc::PoseKind::Fly),
        get_up("GetUpFromBack", vc::PoseKind::GetUpFromBack),
        get_up("GetUpFromBelly", vc::PoseKind::GetUpFromBelly),
    };
    using M = vc::ConditionMode;
    base.transitions = {
        when("", "Flying", "Fly", M::If),
        when("Flying", "Grounded", "Fly", M::IfNot),
        when("Grounded", "Airborne", "OnGround", M::IfNot),
        when("GroundedWithBigGuns", "Airborne", "OnGround", M::IfNot),
        when("GroundedWithShortGuns", "Airborne", "OnGround", M::IfNot),
        when("Crouching", "Airborne", "OnGround", M::IfNot),
        when("Airborne", "Grounded", "OnGround", M::If),
        when("Grounded", "Crouching", "Crouch", M::If),
        when("Crouching", "Grounded", "Crouch", M::IfNot),
        // Getting up after the ragdoll: the ragdoll sets one of these, then clears it.
        when("", "GetUpFromBack", "GetUpFromBack", M::If, 0.05f),
        when("", "GetUpFromBelly", "GetUpFromBelly", M::If, 0.05f),
        after_clip("GetUpFromBack", "Grounded"),
        after_clip("GetUpFromBelly", "Grounded"),
    };
    c->layers.push_back(std::move(base));
    c->finalize();  // the content tests check that it is sound
    return c;
}

}  // namespace content::hero
