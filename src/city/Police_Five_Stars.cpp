/*
 * Turns reported offences into a star level and keeps officers coming while it lasts. An offence
 * either adds to the shared counter or, once that stands at the current row's threshold, raises
 * the level through `set_level`, which also sets the image and the countdown and starts a police
 * routine; the `star_change_*` calls go straight to `set_level`. The routine tries to place one
 * officer, waits, and starts its successor while stars remain. `awake` must run first, since it
 * finds the manager and installs the links by which offences and the frame countdown arrive.
 */
#include "city/Police_Five_Stars.h"

#include <vector>

#include "city/AI_Manager.h"
#include "city/main_car_ai_script.h"
#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "foundation/GameTags.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace city {

namespace {
using Star = five_star_police;
}

// The counter is compared before it is raised and keeps its value through a rise. From zero,
// offences one and two bring it to 2 and the third gives one star; the fourth makes it 3 and the
// fifth gives two stars.
Police_Five_Stars::Rise Police_Five_Stars::rise_from(five_star_police level) {
    switch (level) {
        case Star::zero_star:
            return {2, Star::first_star, 0.2f, 15.0f};
        case Star::first_star:
            return {3, Star::secnd_star, 0.4f, 30.0f};
        case Star::secnd_star:
            return {5, Star::third_star, 0.6f, 40.0f};
        case Star::third_star:
            return {8, Star::fourth_star, 0.8f, 45.0f};
        case Star::fourth_star:
            return {13, Star::fifth_star, 1.0f, 50.0f};
        case Star::fifth_star:
            break;
    }
    return {0, Star::fifth_star, 1.0f, kFifthStarRepeat};
}

// Rows are keyed by the level being left, so this reads the row one below: third_star takes the
// secnd_star row, fill 0.6 and 40 seconds. It needs enum values that rise by one from zero_star at
// 0. A request for zero_star is held at row 0 and gives one star.
Police_Five_Stars::Rise Police_Five_Stars::rise_to(five_star_police level) {
    const int from = static_cast<int>(level) - 1;
    return rise_from(static_cast<five_star_police>(from < 0 ? 0 : from));
}

Police_Five_Stars::Police_Five_Stars() {
    bind("police_five_stars", &Police_Five_Stars::police_five_stars);
    bind("star_change_first", &Police_Five_Stars::star_change_first);
    bind("star_change_second", &Police_Five_Stars::star_change_second);
    bind("star_change_third", &Police_Five_Stars::star_change_third);
    bind("star_change_fourth", &Police_Five_Stars::star_change_fourth);
    bind("star_change_fifth", &Police_Five_Stars::star_change_fifth);
    bind("Update_police_ai", [this](const vc::OpArg&) { start_police_routine(); });
}

void Police_Five_Stars::awake() {
    if (!instance) instance.reset(this);
    manager = game_object().get_component<AI_Manager>();
    scene().system<combat::CombatHooks>().police_five_stars = [this] { police_five_stars(); };
    // The hook is a plain function pointer, so the lambda captures nothing and finds the wanted
    // level through the manager it is handed.
    AI_Manager::police_star_decay = [](AI_Manager& m) {
        if (auto* level = m.game_object().get_component<Police_Five_Stars>()) level->countdown();
    };
}

void Police_Five_Stars::on_destroy() {
    if (instance.get() == this) instance.reset();
}

void Police_Five_Stars::set_fill(float amount) {
    if (manager && manager->police_star_img) manager->police_star_img->set_fill_amount(amount);
}

void Police_Five_Stars::start_police_routine() {
    ++routines_started;
    start_routine(Update_police_ai());
}

// Leaves the offence counter alone. After `star_change_fourth` from a clear state the counter is
// still 0, so 13 offences only count and the 14th gives five stars.
void Police_Five_Stars::set_level(const Rise& rise) {
    AI_Manager::police_star = rise.next;
    set_fill(rise.fill);
    AI_Manager::timer_decrement_police_stars = rise.countdown;
    start_police_routine();
}

void Police_Five_Stars::police_five_stars() {
    if (AI_Manager::police_star == Star::fifth_star) {
        set_fill(1.0f);
        start_police_routine();
        AI_Manager::timer_decrement_police_stars = kFifthStarRepeat;
        return;
    }
    const Rise rise = rise_from(AI_Manager::police_star);
    // An offence that only counts does not restart the countdown, so the stars can run out between
    // two such offences.
    if (AI_Manager::counter_increment_star < rise.threshold) {
        ++AI_Manager::counter_increment_star;
        return;
    }
    set_level(rise);
}

void Police_Five_Stars::star_change_first() {
    set_level(rise_to(Star::first_star));
}
void Police_Five_Stars::star_change_second() {
    set_level(rise_to(Star::secnd_star));
}
void Police_Five_Stars::star_change_third() {
    set_level(rise_to(Star::third_star));
}
void Police_Five_Stars::star_change_fourth() {
    set_level(rise_to(Star::fourth_star));
}
void Police_Five_Stars::star_change_fifth() {
    set_level(rise_to(Star::fifth_star));
}

// Routines still waiting are not stopped here: they find zero_star when they wake and end by
// themselves.
void Police_Five_Stars::clear_level() {
    set_fill(0.0f);
    AI_Manager::counter_increment_star = 0;
    AI_Manager::police_star = Star::zero_star;
}

void Police_Five_Stars::countdown() {
    // A timer at or below zero means no countdown is running, so the level is cleared once, on the
    // frame that crosses zero.
    if (AI_Manager::timer_decrement_police_stars <= 0.0f || AI_Manager::shooting_level) return;
    AI_Manager::timer_decrement_police_stars -= time().delta_time();
    if (AI_Manager::timer_decrement_police_stars <= 0.0f) clear_level();
}

// One link of a chain: place, wait 5 seconds (4 from three stars up), then start the next link.
// The chain ends when the level is zero, either before or after the wait.
vc::Routine Police_Five_Stars::Update_police_ai() {
    if (manager) {
        std::vector<vc::Collider*> nodes;
        scene().system<vc::PhysicsWorld>().overlap_sphere(
            manager->transform().position(), static_cast<float>(manager->radius_for_creating_ai_humans), nodes,
            manager->mask_for_humanai_path, vc::QueryTriggers::Collide);
        vc::Camera* cam = vc::Camera::main(scene());
        for (vc::Collider* node : nodes) {
            if (cam && cam->in_view(node->bounds())) continue;
            if (!AI_Manager::once_police_ai) {
                Create_police_man_intelligently(node->transform());
                // Set even when the placement was refused. Until a routine clears it after its
                // wait, other routines that start meanwhile place nobody.
                AI_Manager::once_police_ai = true;
            }
            // Stops at the first node out of view, in the order the query returned them, whether
            // or not an officer was placed.
            break;
        }
    }
    const Star level = AI_Manager::police_star;
    if (level == Star::zero_star) co_return;
    co_await vc::wait_seconds(level <= Star::secnd_star ? 5.0f : 4.0f);
    // The level is read again because it may have changed during the wait; `level` still holds the
    // old one.
    if (AI_Manager::police_star != Star::zero_star) {
        AI_Manager::once_police_ai = false;
        start_police_routine();
    } else {
        set_fill(0.0f);
    }
}

void Police_Five_Stars::Create_police_man_intelligently(vc::Transform& node) {
    if (!manager) return;
    AI_Manager& m = *manager;
    if (scene().system<vc::PhysicsWorld>().check_sphere(node.position(), m.radius_avoid_near_human,
                                                        m.mask_for_near_human)) {
        AI_Manager::create_human_or_not = false;
        return;
    }
    // Adds the active officers to a running sum instead of counting afresh. With Police_human at
    // 4, a sum of 0 and nobody leaving, it goes 0, 1, 3 with an officer placed each time, then 6
    // refuses and resets it; the next try starts from 3 active and passes.
    m.traffic_police_counter += AI_Manager::active_count(m.all_ai_police_characters_spawned);
    if (m.traffic_police_counter > m.Police_human) {
        AI_Manager::create_human_or_not = false;
        m.traffic_police_counter = 0;
        return;
    }
    AI_Manager::create_human_or_not = true;
    const bool army = AI_Manager::police_star == Star::fifth_star;
    const char* wanted = army ? foundation::tags::kEnemyArmy : foundation::tags::kEnemyPolice;
    vc::GameObject* member = nullptr;
    for (vc::GameObject* candidate : m.all_ai_police_characters_spawned) {
        if (!candidate->active_self() && candidate->compare_tag(wanted)) {
            member = candidate;
            break;
        }
    }
    // The pool may have no idle member of the wanted kind; police and army men do not stand in for
    // each other.
    if (!member) return;
    // Moved before being switched on, so that whatever runs on enabling already finds the officer
    // at the node.
    member->transform().set_position(node.position());
    member->set_active(true);
    ++officers_placed;
    auto* brain = member->get_component<combat::EnemySubscribe>();
    if (!brain) return;
    brain->ai_behaviour_action = AI_Behaviour_Actions::Melee_Fight_and_shooting;
    if (army) {
        const bool football = ::hero::Player_Tps_Controller::robot_ball && AI_Manager::Player_football;
        brain->define_statically_target(football ? AI_Manager::Player_football : AI_Manager::Player);
        brain->can_shoot_big_guns = true;
    } else {
        brain->define_statically_target(AI_Manager::Player);
        brain->can_shoot_short_guns = true;
    }
    brain->bullets_spawn_again_when_finished_and_respawn_enemy();  // a full clip and its reloads again
}

// At one and two stars this sends officers on foot instead of a car. From three stars up it adds a
// police car at the node while fewer than 3, 5 or 6 have been counted, and each new car also
// starts a police routine.
void Police_Five_Stars::Create_police_cars_smartly(vc::Transform& node) {
    if (!manager) return;
    const Star level = AI_Manager::police_star;
    if (level == Star::first_star || level == Star::secnd_star) {
        start_police_routine();
        AI_Manager::once = true;
        return;
    }
    if (level == Star::zero_star) return;
    const int cap = level == Star::third_star ? 3 : level == Star::fourth_star ? 5 : 6;
    AI_Manager& m = *manager;
    if (m.count_police_active_cars < cap && !m.police_cars_ai.empty()) {
        m.cop_car = &scene().instantiate(*m.police_cars_ai.front(), node.position(), vc::kIdentity);
        // The flag sends the car down the police branch of its `late_update` and keeps its
        // obstacle sensor from braking it.
        if (auto* car = m.cop_car->get_component<main_car_ai_script>()) car->police_car = true;
        ++m.count_police_active_cars;
        start_police_routine();
    }
    AI_Manager::once = true;
}

}  // namespace city
