/*
 * Builds the animator controller of a city character in code and fits it to a game object. The
 * controller has three layers: the whole body's movement, blows and falls; the gun carried in the
 * walk; and the gun aimed, fired and reloaded. Game code steers it through named parameters, and
 * the states send named events back. The character's values supply the guns, so each gun brings
 * its own parameter and states.
 */
#include "content/characters/CharacterAnimation.h"

#include <cstdio>
#include <string>

#include "content/characters/CharacterValues.h"
#include "hero/hit_reaction_end_behavior.h"
#include "hero/reloading_Exit_Behaviour.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"

namespace content::characters {

namespace {

// No transition built here leads into these states, only out of them, so the name is what a caller
// plays. Keep its spelling, "Hight" included.
struct ReactionState {
    const char* name;
    vc::PoseKind pose;
    float length;
};

// The reactions the hero's melee blows play on a character.
constexpr ReactionState kReactions[] = {
    {"Hit_Front_Weak", vc::PoseKind::HitReaction, 0.6f},
    {"Hit_High_Front_Right_Medium", vc::PoseKind::HitReaction, 0.7f},
    {"Hit_Hight_Left_Weak", vc::PoseKind::HitReaction, 0.6f},
    {"Hit_Front_Medium", vc::PoseKind::HitReaction, 0.7f},
    {"Hit_Front_MidFront_Medium", vc::PoseKind::HitReaction, 0.7f},
    {"Hit_Hight_Right_Weak", vc::PoseKind::HitReaction, 0.6f},
    {"Hit_MidLeft_Weak", vc::PoseKind::HitReaction, 0.6f},
    {"Hit_MidLeft_Stagger", vc::PoseKind::HitReaction, 0.9f},
    {"Hit_HighUpper_Weak", vc::PoseKind::HitReaction, 0.6f},
    {"Hit_Mid_Kick_Right_Weak", vc::PoseKind::HitReaction, 0.6f},
    {"Back_Force_KO", vc::PoseKind::LyingOnBack, 1.6f},
    {"Down_Back_KO", vc::PoseKind::LyingOnBack, 1.6f},
    {"Low_KO_Right", vc::PoseKind::LyingOnBelly, 1.6f},
    {"UpperKO_Flip", vc::PoseKind::LyingOnBack, 1.8f},
};

// The name serves as both the boolean and the state. The other two strings are event names, the
// swing sound coming before the hit.
struct Combo {
    const char* name;
    vc::PoseKind pose;
    const char* swing_sound;
    const char* hit;
};

constexpr Combo kCombos[] = {
    {"Melee_Combo1", vc::PoseKind::PunchLeft, "Left_Punch_Sound_Effect", "LeftPunchHitAnim"},
    {"Melee_Combo2", vc::PoseKind::PunchRight, "Right_Punch_Sound_Effect", "RightPunchHitAnim"},
    {"Melee_Combo3", vc::PoseKind::KickLeft, "Left_Kick_Sound_Effect", "MidKickLeftHitAnim"},
    {"Melee_Combo4", vc::PoseKind::KickRight, "Right_Kick_Sound_Effect", "RightKickMidHitAnim"},
};

// Parameters come first, then the layers; states and transitions belong to the layer opened last,
// which is why "Empty" can appear in two of them. Gives null and fills the error when the
// controller cannot be built.
std::shared_ptr<const vc::AnimatorController> build(const CharacterValues& values, std::string& error) {
    vc::AnimatorControllerBuilder b("city_character");
    // "OnGround" starts true; otherwise a fresh character would go straight to "Airborne".
    b.float_param("Forward")
        .float_param("Turn")
        .bool_param("OnGround", true)
        .float_param("Jump")
        .float_param("JumpLeg");
    b.bool_param("Melee_attack").bool_param("has_short_guns").bool_param("has_big_guns");
    b.bool_param("Sit_Idle_In_Car").bool_param("Have_Bullets").bool_param("Reloading").bool_param("hit_impact");
    b.bool_param("GetUpFromBack").bool_param("GetUpFromBelly").int_param("Health", 100);
    for (const Combo& c : kCombos) b.bool_param(c.name);
    for (const GunValues& g : values.guns) b.bool_param(g.name);

    b.layer("Base");
    // "Forward" is given to both the pose and the root motion, so the stride and the ground
    // covered follow one value.
    b.state("Grounded")
        .length(1.0f)
        .pose(vc::PoseKind::Locomotion, "Forward")
        .root_motion({0.0f, 0.0f, 2.0f}, 0.0f, "Forward");
    b.event(0.25f, "walksound").event(0.75f, "walksound2");
    b.state("Airborne").length(0.8f).pose(vc::PoseKind::Jump);
    b.state("Sit_Idle_In_Car").length(2.0f).pose(vc::PoseKind::Sit);
    b.state("GetUpFromBack").length(1.2f).no_loop().pose(vc::PoseKind::GetUpFromBack).event(0.6f, "GetUp_Event");
    b.state("GetUpFromBelly").length(1.2f).no_loop().pose(vc::PoseKind::GetUpFromBelly).event(0.6f, "GetUp_Event");
    // These states loop, so a blow and its events repeat for as long as its booleans hold.
    for (const Combo& c : kCombos) {
        b.state(c.name).length(0.9f).pose(c.pose).event(0.3f, c.swing_sound).event(0.5f, c.hit);
    }
    for (const ReactionState& r : kReactions) b.state(r.name).length(r.length).no_loop().pose(r.pose);

    b.transition("Grounded", "Airborne").when_false("OnGround").duration(0.1f);
    b.transition("Airborne", "Grounded").when_true("OnGround").duration(0.1f);
    // Taken from any state of this layer, so sitting down need not wait for a blow or a fall to
    // end.
    b.any_state_transition("Sit_Idle_In_Car").when_true("Sit_Idle_In_Car").duration(0.1f);
    b.transition("Sit_Idle_In_Car", "Grounded").when_false("Sit_Idle_In_Car").duration(0.2f);
    b.any_state_transition("GetUpFromBack").when_true("GetUpFromBack").duration(0.05f);
    b.any_state_transition("GetUpFromBelly").when_true("GetUpFromBelly").duration(0.05f);
    b.transition("GetUpFromBack", "Grounded").exit_time(1.0f).duration(0.2f);
    b.transition("GetUpFromBelly", "Grounded").exit_time(1.0f).duration(0.2f);
    for (const Combo& c : kCombos) {
        // Both booleans are needed to start a blow, but either one going false ends it, hence two
        // ways out. Blows are not linked to each other: going from Melee_Combo1 to Melee_Combo2
        // passes through "Grounded".
        b.transition("Grounded", c.name).when_true("Melee_attack").when_true(c.name).duration(0.1f);
        b.transition(c.name, "Grounded").when_false(c.name).duration(0.15f);
        b.transition(c.name, "Grounded").when_false("Melee_attack").duration(0.15f);
    }
    // Exit time 1.0 is the end of the clip, so a reaction plays out in full without any parameter
    // being cleared.
    for (const ReactionState& r : kReactions) b.transition(r.name, "Grounded").exit_time(1.0f).duration(0.2f);

    // Guns held in the walk, and aimed (one state per gun, named after its boolean).
    b.layer("Carry", 1.0f, true);
    // The resting state has no pose of its own, which leaves the movement layer to show.
    b.state("Empty").pose(vc::PoseKind::None);
    b.state("Hold_Short").pose(vc::PoseKind::Aim);
    b.state("Hold_Big").pose(vc::PoseKind::Aim);
    b.state("Hit_Impact")
        .length(0.4f)
        .no_loop()
        .pose(vc::PoseKind::HitReaction)
        .behaviour<::hero::hit_reaction_end_behavior>("hit_reaction_end_behavior");
    b.transition("Empty", "Hold_Short").when_true("has_short_guns").duration(0.2f);
    b.transition("Empty", "Hold_Big").when_true("has_big_guns").duration(0.2f);
    b.transition("Hold_Short", "Empty").when_false("has_short_guns").duration(0.2f);
    b.transition("Hold_Big", "Empty").when_false("has_big_guns").duration(0.2f);
    b.any_state_transition("Hit_Impact").when_true("hit_impact").duration(0.05f);
    // Goes back to "Empty", not to the hold it interrupted; if "has_short_guns" or "has_big_guns"
    // is still true, the gun comes up again from there.
    b.transition("Hit_Impact", "Empty").exit_time(1.0f).duration(0.1f);

    b.layer("Aim", 1.0f, true);
    b.state("Empty").pose(vc::PoseKind::None);
    b.state("Reload")
        .length(2.0f)
        .pose(vc::PoseKind::Reload)
        .event(0.3f, "ReloadSound")
        .behaviour<::hero::reloading_Exit_Behaviour>("reloading_Exit_Behaviour");
    // Aimed (one state per gun, named after its boolean) and firing: one shot each loop of the
    // firing state, as long as "Have_Bullets" holds.
    for (const GunValues& g : values.guns) {
        // For a gun named "Pistol" the path is Empty, Pistol, Pistol_Fire and back. The name is
        // boolean, state and stem of the firing state at once, so it must be unique among the
        // guns.
        const std::string fire = g.name + "_Fire";
        b.state(g.name).length(0.5f).pose(vc::PoseKind::Aim);
        // The loop length sets the rate of fire: 0.3 gives a big gun about 3.3 shots a second, 0.6
        // gives the others about 1.7.
        b.state(fire).length(g.big_gun ? 0.3f : 0.6f).pose(vc::PoseKind::Aim).event(0.1f, "Shoot_Event");
        b.transition("Empty", g.name).when_true(g.name).duration(0.15f);
        b.transition(g.name, "Empty").when_false(g.name).duration(0.15f);
        b.transition(g.name, fire).when_true("Have_Bullets").duration(0.05f);
        b.transition(fire, g.name).when_false("Have_Bullets").duration(0.05f);
        // Lowering the gun ends the firing directly, even while "Have_Bullets" is still true.
        b.transition(fire, "Empty").when_false(g.name).duration(0.15f);
        // Reloading starts from the aimed state only, so "Have_Bullets" must go false first to
        // bring a firing gun back there.
        b.transition(g.name, "Reload").when_true("Reloading").duration(0.1f);
    }
    // Outside the loop because all guns share the one "Reload" state. It ends in "Empty", and a
    // gun whose boolean is still true is then aimed again.
    b.transition("Reload", "Empty").when_false("Reloading").duration(0.1f);
    return b.build(&error);
}

}  // namespace

// Returns null after printing the error, so a caller has to be ready for that.
std::shared_ptr<const vc::AnimatorController> character_controller(const CharacterValues& values) {
    std::string error;
    auto controller = build(values, error);
    // The controller is made from validated values; a fault here is a mistake in this file.
    if (!controller) std::fprintf(stderr, "%s\n", error.c_str());
    return controller;
}

// The controller is shared and const, so one can serve many characters, while each root gets a rig
// and an animator of its own.
void add_character_animation(vc::GameObject& root, std::shared_ptr<const vc::AnimatorController> controller) {
    root.add_component<vc::HumanoidRig>();
    auto& animator = root.add_component<vc::Animator>();
    animator.set_controller(std::move(controller));
}

}  // namespace content::characters
