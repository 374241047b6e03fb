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

vc::AnimTransition when(std::string from, std::string to, std::string parameter, vc::ConditionMode mode,
                        float duration = 0.1f) {
    vc::AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back(vc::AnimCondition{std::move(parameter), mode, 0.0f});
    t.duration = duration;
    return t;
}

}  // namespace

std::shared_ptr<const vc::AnimatorController> hero_animator_controller(const HeroValues& values) {
    auto c = std::make_shared<vc::AnimatorController>();
    c->name = "Hero";
    c->parameters = {
        param("Forward", vc::ParamType::Float), param("Turn", vc::ParamType::Float),
        param("Jump", vc::ParamType::Float),    param("JumpLeg", vc::ParamType::Float),
        param("OnGround", vc::ParamType::Bool, true), param("Crouch", vc::ParamType::Bool),
        param("Fly", vc::ParamType::Bool),
    };

    const float stride = values.body.stride_speed;
    vc::AnimLayer base;
    base.name = "Base Layer";
    base.default_state = "Grounded";
    base.states = {
        locomotion("Grounded", stride),
        locomotion("GroundedWithBigGuns", stride),
        locomotion("GroundedWithShortGuns", stride),
        locomotion("Crouching", stride * 0.5f, vc::PoseKind::Crouch),
        still("Airborne", vc::PoseKind::Jump),
        still("Flying", vc::PoseKind::Fly),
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
    };
    c->layers.push_back(std::move(base));
    c->finalize();  // the content tests check that it is sound
    return c;
}

}  // namespace content::hero
