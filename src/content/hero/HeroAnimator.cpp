/*
 * Builds two animator controllers as plain data: the hero's, with a full-body base layer and an
 * upper-body gun layer, and a smaller one that previews the melee combos. Small helpers make the
 * parameters, states, events and transitions, and one combo table feeds both controllers and the
 * list of attack state names. Everything is tied together by strings, so a state, parameter or
 * event name has to be spelt the same wherever it is used. Each controller is finalized after its
 * last layer is added and then handed out as shared, read-only data.
 */
#include "content/hero/HeroAnimator.h"

#include <string>
#include <utility>

#include "content/hero/HeroValues.h"
#include "hero/hit_reaction_end_behavior.h"
#include "hero/reloading_Exit_Behaviour.h"
#include "platform/animation/AnimatorController.h"

namespace content::hero {

namespace {

// `default_bool` matters for booleans only; numbers and triggers keep the starting value
// `AnimParameter` gives them.
vc::AnimParameter param(std::string name, vc::ParamType type, bool default_bool = false) {
    vc::AnimParameter p;
    p.name = std::move(name);
    p.type = type;
    p.default_bool = default_bool;
    return p;
}

// The pose and the root motion both follow "Forward", so the legs and the distance covered change
// together. `stride` is the forward speed along local z that the parameter acts on.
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

// Length and looping stay at the defaults of `AnimState`; helpers that need a timed, one-shot
// state start from this one and set them.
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

// `normalized` is a fraction of the clip, not seconds: 0.5 in a clip of 0.35 s fires at 0.175 s.
// Changing a clip's length therefore moves its events with it.
vc::AnimEvent event(float normalized, std::string function) {
    vc::AnimEvent e;
    e.time = normalized;
    e.function = std::move(function);
    return e;
}

// For transitions driven by one parameter. The threshold is fixed at 0, which suits the boolean
// modes used here; a comparison with a number needs `condition` instead.
vc::AnimTransition when(std::string from, std::string to, std::string parameter, vc::ConditionMode mode,
                        float duration = 0.1f) {
    vc::AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions.push_back(vc::AnimCondition{std::move(parameter), mode, 0.0f});
    t.duration = duration;
    return t;
}

// Has no condition, so the state is left when its clip has played through, whatever the parameters
// say.
vc::AnimTransition after_clip(std::string from, std::string to) {
    vc::AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.has_exit_time = true;
    t.exit_time = 1.0f;
    t.duration = 0.2f;
    return t;
}

// A timed state that plays once unless `loop` is set. It needs a way out by exit time, usually
// from `after`, or the hero stays in its final pose.
vc::AnimState clip(std::string name, vc::PoseKind pose, float length, std::vector<vc::AnimEvent> events,
                   bool loop = false) {
    vc::AnimState s = still(std::move(name), pose);
    s.length = length;
    s.loop = loop;
    s.events = std::move(events);
    return s;
}

// The general form of `after_clip`, with its own exit point and blend time.
vc::AnimTransition after(std::string from, std::string to, float exit_time = 1.0f, float duration = 0.1f) {
    vc::AnimTransition t = after_clip(std::move(from), std::move(to));
    t.exit_time = exit_time;
    t.duration = duration;
    return t;
}

vc::AnimCondition condition(std::string parameter, vc::ConditionMode mode, float threshold = 0.0f) {
    return vc::AnimCondition{std::move(parameter), mode, threshold};
}

// One attack of a combo set: the swing sound as the limb starts, the hit event as it lands.
struct Attack {
    // `swing` and `hit` are the function names put into the clip's events, so they must match what
    // the receiver of those events listens for.
    const char* swing;
    const char* hit;
    vc::PoseKind pose;
};

// The three combo sets, in the order of Melee_Combos_Selection. Each "Attack" trigger plays the
// set's next attack; an attack whose follow-up is not asked for in time returns to "Grounded".
const std::vector<std::vector<Attack>>& combo_sets() {
    using P = vc::PoseKind;
    // Built once and shared. The row index is the value of "ComboSet" and counts from 0, while
    // state names count from 1, so "ComboSet" 2 starts "Combo3_Attack1". Adding or moving a row
    // entry renames the states after it in both controllers and in the name list.
    static const std::vector<std::vector<Attack>> sets = {
        {{"Left_Punch_Sound_Effect", "LeftPunchHitAnim", P::PunchLeft},
         {"Right_Punch_Sound_Effect", "RightPunchHitAnim", P::PunchRight},
         {"Right_Kick_Sound_Effect", "RightKickMidHitAnim", P::KickRight},
         {"Left_Kick_Sound_Effect", "Mid_kickRound_left", P::KickLeft}},
        {{"Left_Punch_Sound_Effect", "LeftPunchHitRoundAnim", P::PunchLeft},
         {"Right_Punch_Sound_Effect", "Right_Punch_Overhand", P::PunchRight},
         {"Left_Kick_Sound_Effect", "LeftKickMidHitAnim", P::KickLeft},
         {"Right_Kick_Sound_Effect", "RightKickDownHitAnim", P::KickRight},
         {"Right_Punch_Sound_Effect", "Superpunch_Right", P::PunchRight}},
        {{"Left_Punch_Sound_Effect", "Hit_Rabbit_Punch_Left", P::PunchLeft},
         {"Right_Punch_Sound_Effect", "Hit_Rabbit_Punch_Right", P::PunchRight},
         {"Left_Kick_Sound_Effect", "LeftKickMidComboHitAnim", P::KickLeft},
         {"Right_Kick_Sound_Effect", "RightKickUpperHitAnim", P::KickRight},
         {"Right_Kick_Sound_Effect", "RightKickLowRoundHitAnim", P::KickRight},
         {"Right_Kick_Sound_Effect", "Hit_Right_Kick_Uppercut", P::KickRight}},
    };
    return sets;
}

// The reactions the characters' blows play on the hero.
constexpr const char* kHeroReactions[] = {"Hit_Front_Weak", "Hit_Front_Medium", "Hit_MidLeft_Medium",
                                          "Hit_High_Front_Right_Medium", "Hit_Mid_Kick_Right_Weak"};

}  // namespace

// Gives the names in table order, "Combo1_Attack1" first and "Combo3_Attack6" last, 15 in all. The
// format has to stay the same as the one used in the two builders below. "SuperKick" is not in the
// table and so not in this list.
std::vector<std::string> hero_attack_state_names() {
    std::vector<std::string> names;
    for (std::size_t set = 0; set < combo_sets().size(); ++set) {
        for (std::size_t i = 0; i < combo_sets()[set].size(); ++i)
            names.push_back("Combo" + std::to_string(set + 1) + "_Attack" + std::to_string(i + 1));
    }
    return names;
}

std::shared_ptr<const vc::AnimatorController> hero_animator_controller(const HeroValues& values) {
    auto c = std::make_shared<vc::AnimatorController>();
    c->name = "Hero";
    // "OnGround" starts true; with false, "Grounded" would leave for "Airborne" before the first
    // ground check had set it.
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
        param("has_gun", vc::ParamType::Bool),
        param("Have_Bullets", vc::ParamType::Bool),
        param("Reloading", vc::ParamType::Bool),
        param("Equip_Rifles", vc::ParamType::Bool),
        param("Equip_Pistols", vc::ParamType::Bool),
        param("player_hit_impact", vc::ParamType::Bool),
        param("Attack", vc::ParamType::Trigger),
        param("ComboSet", vc::ParamType::Int),
        param("Health", vc::ParamType::Int),
        param("drive_car", vc::ParamType::Bool),
        param("exit_car", vc::ParamType::Bool),
    };
    // A gun's name is used three times: for this boolean, for its aiming state and, with "_Fire"
    // added, for its firing state. It must therefore be unique and differ from the fixed names in
    // this function.
    for (const HeroValues::Gun& g : values.guns) c->parameters.push_back(param(g.name, vc::ParamType::Bool));

    const float stride = values.body.stride_speed;
    vc::AnimLayer base;
    base.name = "Base Layer";
    base.default_state = "Grounded";
    vc::AnimState grounded = locomotion("Grounded", stride);
    // The steps fall at 0.25 s and 0.75 s of the one-second stride, one in each half. Only this
    // state carries them; the two armed variants and "Crouching" have no step events.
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
    // Flight ends in "Grounded" even high above the street; with "OnGround" false the next rule
    // then takes the hero on to "Airborne". In the same way a hero who drops off an edge with
    // "Crouch" held passes through "Airborne" and "Grounded" before crouching again.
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

    // Melee: each set's attacks chain while "Attack" is asked for again before the blow ends.
    for (std::size_t set = 0; set < combo_sets().size(); ++set) {
        const auto& attacks = combo_sets()[set];
        for (std::size_t i = 0; i < attacks.size(); ++i) {
            const std::string name = "Combo" + std::to_string(set + 1) + "_Attack" + std::to_string(i + 1);
            // In a clip of 0.55 s the swing sounds at about 0.08 s and the hit lands at about 0.25
            // s. The hit at 0.45 has to stay before the follow-up's exit point at 0.6, or chaining
            // would cut the blow off before it lands.
            base.states.push_back(
                clip(name, attacks[i].pose, 0.55f, {event(0.15f, attacks[i].swing), event(0.45f, attacks[i].hit)}));
            vc::AnimTransition start;
            // A set is opened from "Grounded" only, so crouching, falling or standing in an armed
            // state does not start one. Both conditions must hold: "Attack" with "ComboSet" 1
            // leads to "Combo2_Attack1" and no other opener.
            if (i == 0) {
                start.from = "Grounded";
                start.conditions = {condition("Attack", M::If),
                                    condition("ComboSet", M::Equals, static_cast<float>(set))};
            } else {
                // Plain `i` is the previous attack here, because names count from 1: for `i` = 2
                // the state is "Combo1_Attack3" and it is entered from "Combo1_Attack2".
                start.from = "Combo" + std::to_string(set + 1) + "_Attack" + std::to_string(i);
                start.conditions = {condition("Attack", M::If)};
                // An early "Attack" does not break into the running blow; the follow-up begins no
                // sooner than 0.6 of the clip, about 0.33 s in.
                start.has_exit_time = true;
                start.exit_time = 0.6f;
            }
            start.to = name;
            start.duration = 0.05f;
            base.transitions.push_back(start);
            // The way out when no follow-up comes. The last attack of a set has only this one, so
            // the next "Attack" opens a set again from "Grounded".
            base.transitions.push_back(after(name, "Grounded", 1.0f, 0.15f));
        }
    }
    // Only the way back is wired up: no transition in this table leads into "SuperKick", so it has
    // to be started by its state name. The same goes for "transform_football" and the hit
    // reactions below.
    base.states.push_back(clip("SuperKick", vc::PoseKind::KickRight, 0.8f,
                               {event(0.2f, "Right_Kick_Sound_Effect"), event(0.5f, "Super_Kick_Event")}));
    base.transitions.push_back(after("SuperKick", "Grounded", 1.0f, 0.15f));
    // The change into the football: the hero curls up for the second before the ball takes over.
    base.states.push_back(clip("transform_football", vc::PoseKind::Crouch, 1.0f, {}));
    base.transitions.push_back(after("transform_football", "Grounded", 1.0f, 0.1f));
    for (const char* r : kHeroReactions) {
        base.states.push_back(clip(r, vc::PoseKind::HitReaction, 0.5f, {}));
        base.transitions.push_back(after(r, "Grounded", 1.0f, 0.1f));
    }
    // Cars: getting in (the door opens, the hero slides onto the seat, the door shuts), sitting,
    // getting out (the door opens, the hero steps out, the door shuts). Without a get-out the
    // seat is left at once (the car blew up).
    base.states.push_back(
        clip("GetInCar", vc::PoseKind::Sit, 2.0f, {event(0.15f, "door_open_event"), event(0.75f, "door_roll_event")}));
    // Has no clip end to wait for; the hero sits until "exit_car" is set or "drive_car" is
    // cleared.
    base.states.push_back(still("Driving", vc::PoseKind::Sit));
    base.states.push_back(
        clip("GetOutCar", vc::PoseKind::Idle, 2.0f, {event(0.15f, "out_of_car"), event(0.75f, "out_car_door_close")}));
    for (const char* from : {"Grounded", "GroundedWithBigGuns", "GroundedWithShortGuns", "Crouching", "Airborne"})
        base.transitions.push_back(when(from, "GetInCar", "drive_car", M::If, 0.1f));
    // "drive_car" must still be true when the two seconds of getting in are over. Clearing it
    // earlier does not stop the clip: the hero reaches "Driving" and is put back to "Grounded"
    // from there.
    base.transitions.push_back(after("GetInCar", "Driving", 1.0f, 0.1f));
    base.transitions.push_back(when("Driving", "GetOutCar", "exit_car", M::If, 0.1f));
    base.transitions.push_back(when("Driving", "Grounded", "drive_car", M::IfNot, 0.1f));
    // "drive_car" has to be false by now, since "Grounded" with it still true starts getting in
    // all over again.
    base.transitions.push_back(after("GetOutCar", "Grounded", 1.0f, 0.15f));
    // `base` is moved from here, so states and transitions for this layer must be added above.
    c->layers.push_back(std::move(base));

    // Guns, on the upper body: the equip animation, the held gun aimed (a state per gun, named
    // after its boolean), its firing loop (one shot each loop while "Have_Bullets" holds), the
    // reload, and the flinch of a hit.
    vc::AnimLayer guns;
    guns.name = "Guns";
    guns.upper_body = true;
    guns.default_state = "Empty";
    // The resting state of the layer, with no pose of its own. The equip, reload and flinch clips
    // and the guns' states all come back to it.
    guns.states.push_back(still("Empty", vc::PoseKind::None));
    // The same word names two things: the boolean that starts this clip and the function its event
    // calls halfway through, at 0.175 s.
    guns.states.push_back(clip("EquipPistol", vc::PoseKind::Aim, 0.35f, {event(0.5f, "Equip_Pistols")}));
    guns.states.push_back(clip("EquipRifle", vc::PoseKind::Aim, 0.5f, {event(0.5f, "Equip_Rifles")}));
    vc::AnimState reload = clip("Reload", vc::PoseKind::Reload, 1.4f, {event(0.2f, "ReloadSound")});
    // A factory and not an object, because the controller is shared and read-only while a
    // behaviour is made anew at each call. The leading `::` is needed: inside `content::hero` a
    // bare `hero` would find this namespace and not the global one.
    reload.behaviours.push_back([] { return std::make_unique<::hero::reloading_Exit_Behaviour>(); });
    // Pushed together with the factory so that both lists keep the same order and length.
    reload.behaviour_names.push_back("reloading_Exit_Behaviour");
    guns.states.push_back(reload);
    vc::AnimState flinch = clip("Player_Hit_Impact", vc::PoseKind::HitReaction, 0.3f, {});
    flinch.behaviours.push_back([] { return std::make_unique<::hero::hit_reaction_end_behavior>(); });
    flinch.behaviour_names.push_back("hit_reaction_end_behavior");
    guns.states.push_back(flinch);
    guns.transitions.push_back(when("", "EquipPistol", "Equip_Pistols", M::If, 0.05f));
    guns.transitions.push_back(when("", "EquipRifle", "Equip_Rifles", M::If, 0.05f));
    // Equipping ends in "Empty" and not in a gun's state, because the clip is shared by several
    // guns; from "Empty" the boolean of the gun in hand picks the right one.
    guns.transitions.push_back(after("EquipPistol", "Empty"));
    guns.transitions.push_back(after("EquipRifle", "Empty"));
    guns.transitions.push_back(when("", "Reload", "Reloading", M::If, 0.1f));
    guns.transitions.push_back(after("Reload", "Empty", 1.0f, 0.0f));  // the clip fills as it ends
    guns.transitions.push_back(when("", "Player_Hit_Impact", "player_hit_impact", M::If, 0.05f));
    guns.transitions.push_back(after("Player_Hit_Impact", "Empty"));
    for (const HeroValues::Gun& g : values.guns) {
        const std::string fire = g.name + "_Fire";
        guns.states.push_back(still(g.name, vc::PoseKind::Aim));
        // The clip is as long as the gun's firing interval and loops, which is what sets the rate
        // of fire. With an interval of 0.2 s the shot falls at 0.01 s, the recoil at 0.12 s and
        // the next shot at 0.21 s.
        guns.states.push_back(clip(fire, vc::PoseKind::Aim, g.fire_interval,
                                   {event(0.05f, "Shoot_Event"), event(0.6f, "gun_aim_recoil_default")}, true));
        // Guns are not linked to each other: a change from one to another clears the first
        // boolean, passes through "Empty" and enters the second.
        guns.transitions.push_back(when("Empty", g.name, g.name, M::If, 0.1f));
        guns.transitions.push_back(when(g.name, "Empty", g.name, M::IfNot, 0.1f));
        guns.transitions.push_back(when(g.name, fire, "Have_Bullets", M::If, 0.02f));
        guns.transitions.push_back(when(fire, g.name, "Have_Bullets", M::IfNot, 0.05f));
        // Needed beside the rule above: a gun put away while "Have_Bullets" stays true would
        // otherwise go on looping its shots.
        guns.transitions.push_back(when(fire, "Empty", g.name, M::IfNot, 0.1f));
    }
    c->layers.push_back(std::move(guns));
    // Comes after both layers and the guns' parameters are in, so that it works on the complete
    // controller.
    c->finalize();  // the content tests check that it is sound
    return c;
}

std::shared_ptr<const vc::AnimatorController> hero_preview_animator_controller() {
    auto c = std::make_shared<vc::AnimatorController>();
    c->name = "HeroPreview";
    // One boolean per set, in place of the trigger and set number used in play. A boolean left
    // true replays its set each time "Idle" is reached.
    for (const char* b : {"Combo1", "Combo2", "Combo3"}) c->parameters.push_back(param(b, vc::ParamType::Bool));
    vc::AnimLayer base;
    base.name = "Base Layer";
    base.default_state = "Idle";
    base.states.push_back(still("Idle", vc::PoseKind::Idle));
    for (std::size_t set = 0; set < combo_sets().size(); ++set) {
        const auto& attacks = combo_sets()[set];
        const std::string prefix = "Combo" + std::to_string(set + 1);
        for (std::size_t i = 0; i < attacks.size(); ++i) {
            const std::string name = prefix + "_Attack" + std::to_string(i + 1);
            // The same length and event times as in the hero's controller, written out a second
            // time; a change to one has to be made in the other for the preview to match.
            base.states.push_back(
                clip(name, attacks[i].pose, 0.55f, {event(0.15f, attacks[i].swing), event(0.45f, attacks[i].hit)}));
            if (i == 0) base.transitions.push_back(when("Idle", name, prefix, vc::ConditionMode::If, 0.05f));
            // `i + 2` is the following attack, as names count from 1: after "Combo1_Attack4", the
            // last of its set, comes "Idle".
            const std::string next =
                i + 1 < attacks.size() ? prefix + "_Attack" + std::to_string(i + 2) : std::string("Idle");
            // No condition here, unlike in play: once started, a set runs through by itself, so
            // the five blows of "Combo2" take about 2.75 s.
            base.transitions.push_back(after(name, next, 1.0f, i + 1 < attacks.size() ? 0.05f : 0.15f));
        }
    }
    c->layers.push_back(std::move(base));
    c->finalize();
    return c;
}

}  // namespace content::hero
