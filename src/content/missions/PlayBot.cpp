#include "content/missions/PlayBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "city/main_car_ai_script.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "content/ScriptedAim.h"
#include "content/ScriptedInput.h"
#include "content/city/CityLayout.h"
#include "content/city/CityValues.h"
#include "content/ui/MenuAutopilot.h"
#include "content/ui/TouchTap.h"
#include "foundation/Money.h"
#include "hero/CrossHair.h"
#include "hero/Player_Tps_Controller.h"
#include "missions/Car_Trigger_stay_mission_based.h"
#include "missions/Mission_Generic_System.h"
#include "missions/Mission_Guide_panel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"
#include "ui/Tutorial_ingame.h"

namespace content::missions {

namespace {

PlayBot::Record the_record;

bool shown(const vc::GameObject* o) {
    return o && o->active_in_hierarchy();
}

vc::Vec3 flat(vc::Vec3 v) {
    v.y = 0.0f;
    return v;
}

float flat_distance(const vc::Vec3& a, const vc::Vec3& b) {
    return vc::length(flat(a - b));
}

// The pistol's damage as the hero's gun list has it now.
int pistol_damage(const hero::Player_Tps_Controller& h) {
    for (const hero::Guns& g : h.guns) {
        if (g.name() == "Pistol") return g.damage;
    }
    return 0;
}

// The market's presses for one upgrade of the pistol's damage, then out again.
constexpr const char* kUpgradeTaps[] = {"MarketButton", "GunsTabButton", "Pistol", "PistolDamageUpgrade", "MarketExit"};

// Where each car of the lot is left, around the lot's centre, so the next one finds room.
const vc::Vec3 kLotSlots[] = {{-3.5f, 0.0f, -3.5f}, {3.5f, 0.0f, -3.5f}, {-3.5f, 0.0f, 3.5f},
                              {3.5f, 0.0f, 3.5f},   {0.0f, 0.0f, 0.0f},  {0.0f, 0.0f, -4.5f}};

constexpr float kReadSeconds = 0.35f;  // a line or a panel is read this long before its button
constexpr float kDriveAbove = 70.0f;   // a destination further than this is driven to

}  // namespace

PlayBot::Record& PlayBot::record() {
    return the_record;
}

void PlayBot::reset_record() {
    the_record = Record{};
}

int PlayBot::exit_code() {
    return the_record.stuck.empty() ? 0 : 1;
}

void PlayBot::start() {
    if (auto* walk = scene().find_component<ScriptedInput>()) walk->set_enabled(false);
    Record& r = record();
    if (!r.started) {
        r.started = true;
        r.balance_start = Money::balance();
    }
    r.last_progress = r.clock;
    const ::content::city::CityValuesLoad& city = ::content::city::game_city_values();
    if (city.ok()) streets_ = ::content::city::StreetGrid(::content::city::lay_out_city(city.values));
}

void PlayBot::on_disable() {
    apply(Controls{});
}

void PlayBot::press(const char* button) {
    presses_.push_back(button);
}

bool PlayBot::tap(const char* name) {
    return finger_.tap(scene(), input(), name);
}

void PlayBot::progress(const std::string& what) {
    Record& r = record();
    r.last_progress = r.clock;
    r.doing = what;
}

void PlayBot::stuck(const std::string& reason) {
    Record& r = record();
    if (!r.stuck.empty()) return;
    r.stuck = reason;
    apply(Controls{});
    if (quit_when_over) engine().quit();
}

void PlayBot::apply(const Controls& c) {
    vc::Input& in = input();
    in.set_axis_next_frame("Horizontal", c.h);
    in.set_axis_next_frame("Vertical", c.v);
    in.set_axis_next_frame("Mouse X", c.look.x);
    in.set_axis_next_frame("Mouse Y", c.look.y);
    in.set_button_next_frame("Run", c.run);
    in.set_button_next_frame("Fire", c.fire);
    in.set_button_next_frame("Race", c.race);
    in.set_button_next_frame("Brake", c.brake);
    in.set_button_next_frame("Left", c.left);
    in.set_button_next_frame("Right", c.right);
    // A press is down for one frame and up the next.
    for (const char* b : held_presses_) in.set_button_next_frame(b, false);
    held_presses_ = presses_;
    presses_.clear();
    for (const char* b : held_presses_) in.set_button_next_frame(b, true);
}

void PlayBot::update() {
    Record& r = record();
    if (r.done || !r.stuck.empty()) return;
    // The touch of the frame before is lifted where it went down.
    finger_.lift(input());
    r.clock += time().unscaled_delta_time();
    if (!hero_) hero_.reset(hero::Player_Tps_Controller::tps_controller.get());
    Controls c;
    if (hero_ && hero_->cam && hero_->crosshair && ui.system) play(c);
    apply(c);
    r.balance = Money::balance();
    if (hero_) {
        const bool sat = hero_->Drive && seated();
        if (sat && !was_seated_) ++r.cars_taken;
        was_seated_ = sat;
        r.pistol_damage_after = pistol_damage(*hero_);
        r.shots += std::max(0, hero_->shots_fired - shots_seen_);
        shots_seen_ = hero_->shots_fired;
    }
    count_lot();
    watch_progress();
    if (r.done) {
        apply(Controls{});
        if (quit_when_over) engine().quit();
    }
}

void PlayBot::watch_progress() {
    Record& r = record();
    if (r.done) return;
    if (r.clock - r.last_progress > kStuckSeconds) {
        char text[200];
        std::snprintf(text, sizeof text, "no_progress_for_%.0fs_while_%s", kStuckSeconds, r.doing.c_str());
        stuck(text);
    }
}

// Panels come first, as they do for a player: the revive offers, the mission-passed panel, the
// hint and the dialogue's next button. True while one is being dealt with.
bool PlayBot::panels() {
    Record& r = record();
    hero::Player_Tps_Controller& h = *hero_;
    auto read_then_tap = [&](const char* button, const std::string& what) {
        if (!reading_) {
            reading_ = true;
            wait_ = kReadSeconds;
            return;
        }
        if (wait_ > 0.0f) return;
        if (tap(button)) {
            reading_ = false;
            wait_ = 0.2f;
            progress(what);
        }
    };
    if (shown(h.health_reward_panel.get())) {
        if (!reading_) ++r.revives;
        read_then_tap("WatchHealth", "reviving");
        return true;
    }
    if (shown(h.stamina_reward_panel.get())) {
        read_then_tap("WatchStamina", "stamina");
        return true;
    }
    const bool reviving = hero::Player_Tps_Controller::retrieve_now;
    if (shown(h.lose_panel.get()) && !reviving) {
        // Paid if the balance allows, else by the video; either only if nothing covers it.
        using content::ui::TouchTap;
        const char* revive = TouchTap::reachable(scene(), "RetrieveMoney") ? "RetrieveMoney" : "RetrieveVideo";
        if (TouchTap::reachable(scene(), revive)) {
            read_then_tap(revive, "reviving");
            return true;
        }
    }
    // The revive's wait runs on game time: a panel that stops the clock meanwhile (a hint) is
    // dealt with first, as a player would.
    if (reviving && time().time_scale() != 0.0f) return true;
    // The tutorial is the menu's scripted player's; after it, that player's hands are off the
    // controls, and the tips' buttons are this one's.
    auto* menu_player = scene().find_component<content::ui::MenuAutopilot>();
    if (::ui::Tutorial_ingame::tutorial_mode) {
        if (menu_player) menu_player->set_enabled(true);
        progress("tutorial");
        return true;
    }
    if (menu_player && menu_player->enabled()) {
        menu_player->set_enabled(false);
        return true;
    }
    for (const char* name : {"TutorialContinue", "TipOk"}) {
        vc::GameObject* o = scene().find(name);
        if (o && o->active_in_hierarchy()) {
            read_then_tap(name, "tip");
            return true;
        }
    }
    ::missions::Mission_Generic_System& chain = *ui.system;
    if (shown(ui.passed_panel)) {
        if (!reading_) {
            // The mission just passed is the last cleared one; those cleared before the bot's
            // run (a saved chain played on) are not its own.
            int cleared = 0;
            for (const auto& m : chain.missions) cleared += m.mission_cleared ? 1 : 0;
            if (cleared > 0 && cleared > r.cleared_counted) {
                r.cleared_counted = cleared;
                const auto& m = chain.missions[static_cast<std::size_t>(cleared - 1)];
                char text[120];
                std::snprintf(text, sizeof text, "%s:%.1f", m.mission_name.c_str(),
                              r.mission_started >= 0.0 ? r.clock - r.mission_started : 0.0);
                r.missions.push_back(text);
                r.mission_started = r.clock;
            }
        }
        read_then_tap(ui.passed_continue->game_object().name().c_str(), "mission_passed");
        return true;
    }
    if (shown(ui.guide_panel)) {
        if (ui.guide->guide_show_text->text == ui.guide->guide_text)
            read_then_tap(ui.guide_continue->game_object().name().c_str(), "hint");
        return true;
    }
    if (shown(&ui.next_button->game_object())) {
        read_then_tap(ui.next_button->game_object().name().c_str(), "dialogue");
        return true;
    }
    if (time().time_scale() == 0.0f) return true;  // a line is being typed
    reading_ = false;
    return false;
}

// One upgrade of the pistol's damage through the market's buttons, before the story.
bool PlayBot::buy_upgrade() {
    Record& r = record();
    hero::Player_Tps_Controller& h = *hero_;
    if (r.upgrade_bought) return false;
    if (r.upgrade_step == 0) r.pistol_damage_before = pistol_damage(h);
    if (wait_ > 0.0f) return true;
    if (r.upgrade_step >= static_cast<int>(std::size(kUpgradeTaps))) {
        r.upgrade_bought = true;
        return false;
    }
    const char* name = kUpgradeTaps[r.upgrade_step];
    if (tap(name)) {
        ++r.upgrade_step;
        wait_ = 0.5f;
        progress(std::string("market_") + name);
    }
    return true;
}

::city::main_car_ai_script* PlayBot::car_near(const vc::Vec3& place, float radius) const {
    ::city::main_car_ai_script* best = nullptr;
    float best_d = radius;
    for (::city::main_car_ai_script* car : scene().find_components<::city::main_car_ai_script>()) {
        if (!car->game_object().active_in_hierarchy() || !car->car_Trigger || !car->car_rigidbody) continue;
        // A parked car, not one the story keeps for a mission: a moving one is not caught on foot.
        if (car->Car_health <= 0.0f || car->police_car || !car->environment_car) continue;
        const std::string& name = car->game_object().name();
        if (name.rfind("StealMe", 0) == 0 || name == "SalsTaxi") continue;
        const float d = flat_distance(car->transform().position(), place);
        if (d < best_d) {
            best_d = d;
            best = car;
        }
    }
    return best;
}

bool PlayBot::seated() const {
    const hero::Player_Tps_Controller& h = *hero_;
    return h.Drive && !h.go_towards_car_door && !h.car_door_open_smoothness && !h.car_door_close_smoothness &&
           !h.get_out_of_car && !h.close_door_outing_car;
}

// Walks to the car's door volume and presses Car there; true once seated. With `this_one`, only
// that car will do; otherwise any car whose door the hero reaches first.
bool PlayBot::board(::city::main_car_ai_script& car, Controls& c, bool this_one) {
    hero::Player_Tps_Controller& h = *hero_;
    if (h.Drive) {
        if (!seated()) return false;
        ::city::main_car_ai_script* in = h.car_ai_get_components.get();
        if (this_one && in != &car) {
            leave_car();
            return false;
        }
        if (car_.get() != in || !counted_) {
            car_.reset(in);
            counted_ = true;
            progress("seated");
        }
        return true;
    }
    counted_ = false;
    vc::GameObject* door = h.object_that_hit.get();
    vc::Transform* door_car = door ? door->transform().parent() : nullptr;
    const bool right_door =
        door_car && (!this_one || door_car->game_object().get_component<::city::main_car_ai_script>() == &car);
    if (shown(h.car_drive_btn.get()) && right_door) {
        press("Car");
        return false;
    }
    walk_to(car.car_Trigger->transform().position(), c, 0.3f);
    return false;
}

void PlayBot::leave_car() {
    hero::Player_Tps_Controller& h = *hero_;
    if (h.Drive && seated() && shown(h.car_exit_btn.get())) press("Car");
}

// Keeps the path from `me` to `place` (made anew when the place moves or the path is `max_age`
// seconds old) and moves on past each corner once within `reach` of it. The path runs along the
// streets' middles with `on_streets`, else it is the navigation surface's.
void PlayBot::follow_path(const vc::Vec3& me, const vc::Vec3& place, double max_age, float reach, bool on_streets) {
    path_age_ += time().unscaled_delta_time();
    if (flat_distance(place, path_goal_) > 1.0f || path_age_ > max_age || corner_ >= path_.size()) {
        vc::NavPath path;
        path_.clear();
        if (on_streets && !streets_.empty()) {
            path_ = streets_.route(me, place);
            path_.insert(path_.begin(), me);
        } else if (scene().system<vc::NavigationWorld>().calculate_path(me, place, path) && path.corners.size() >= 2) {
            path_ = path.corners;
            path_.back() = place;
        } else {
            path_ = {me, place};
        }
        path_goal_ = place;
        corner_ = 1;
        path_age_ = 0.0;
    }
    while (corner_ + 1 < path_.size() && flat_distance(me, path_[corner_]) < reach) ++corner_;
}

// Follows the navigation path to `place` with the stick, relative to the camera, and turns the
// camera along the way; runs when the camera looks where the hero goes.
void PlayBot::walk_to(const vc::Vec3& place, Controls& c, float arrive) {
    hero::Player_Tps_Controller& h = *hero_;
    const vc::Vec3 me = h.transform().position();
    follow_path(me, place, 2.0, 1.5f, false);
    if (flat_distance(me, place) < arrive) return;
    vc::Vec3 towards = flat(path_[std::min(corner_, path_.size() - 1)] - me);
    // Pushing into a wall starts a climb: a player lets go and steps back from it instead.
    if (h.wall_ray_on_wall) back_off_until_ = record().clock + 0.6;
    if (record().clock < back_off_until_) {
        towards = -flat(h.transform().forward());
        path_age_ = 10.0;  // a new path from where the hero lands
    }
    // Held up by something the surface does not know (a kerb the feet catch on, a prop, a
    // person): a hop first, then a step to the side, one way and then the other.
    const double now = record().clock;
    if (now - blocked_check_ > 1.0) {
        if (flat_distance(me, blocked_at_) < 0.3f && now > side_step_until_) {
            if (++blocked_tries_ % 2 == 1) {
                press("Jump");
            } else {
                side_step_until_ = now + 0.8;
                side_ = -side_;
            }
        } else if (flat_distance(me, blocked_at_) > 1.0f) {
            blocked_tries_ = 0;
        }
        blocked_at_ = me;
        blocked_check_ = now;
    }
    if (now < side_step_until_) {
        const vc::Vec3 ahead = vc::normalized(towards);
        towards = vc::Vec3{-ahead.z, 0.0f, ahead.x} * side_ - ahead * 0.3f;
        path_age_ = 10.0;
    }
    if (vc::length(towards) < 1e-3f) return;
    const vc::Vec3 d = vc::normalized(towards);
    const vc::Transform& cam = h.cam->transform();
    const vc::Vec3 f = vc::normalized(flat(cam.forward()));
    const vc::Vec3 right = vc::normalized(flat(cam.right()));
    c.v = vc::dot(d, f);
    c.h = vc::dot(d, right);
    // The camera turns towards the way ahead, as a player's thumb does.
    const AimStep look = aim_step(h, me + d * 10.0f + vc::Vec3{0.0f, 1.2f, 0.0f});
    c.look = vc::Vec2{look.mouse.x, 0.0f};
    c.run = c.v > 0.95f && flat_distance(me, place) > 4.0f && h.player_stamina > 25.0f;
    if (c.run) c.h = std::clamp(c.h * 2.0f, -1.0f, 1.0f);
}

// Drives the seated car along the navigation path with the car's buttons.
void PlayBot::drive_to(const vc::Vec3& place, Controls& c, float arrive) {
    hero::Player_Tps_Controller& h = *hero_;
    ::city::main_car_ai_script* car = h.car_ai_get_components.get();
    if (!car || !car->car_rigidbody) return;
    const vc::Vec3 me = car->transform().position();
    const float now = static_cast<float>(record().clock);
    follow_path(me, place, 3.0, 4.0f, true);
    const float speed = vc::length(flat(car->car_rigidbody->velocity()));
    const float left_to_go = flat_distance(me, place);
    if (left_to_go < arrive) {
        c.brake = speed > 0.5f;
        return;
    }
    const vc::Vec3 towards = vc::normalized(flat(path_[std::min(corner_, path_.size() - 1)] - me));
    const vc::Vec3 fwd = vc::normalized(flat(car->transform().forward()));
    const vc::Vec3 right = vc::normalized(flat(car->transform().right()));
    const float ahead = vc::dot(towards, fwd);
    const float side = vc::dot(towards, right);
    // Stuck against something: back off a moment with the wheel the other way.
    if (now < reverse_until_) {
        c.brake = true;
        c.left = side > 0.0f;
        c.right = side <= 0.0f;
        return;
    }
    // Held where it is (the wheels may still turn against a wall): it has not gone a metre in
    // two and a half seconds.
    if (slow_since_ < 0.0 || flat_distance(me, slow_from_) > 1.0f) {
        slow_since_ = now;
        slow_from_ = me;
    } else if (now - slow_since_ > 2.5) {
        reverse_until_ = now + 1.5;
        slow_since_ = -1.0;
    }
    c.left = side < -0.08f || ahead < 0.0f;
    c.right = side > 0.08f && ahead >= 0.0f;
    // Slow for the turn at the next crossing, and near the end.
    const std::size_t at = std::min(corner_, path_.size() - 1);
    const bool turn_ahead = at + 1 < path_.size() && flat_distance(me, path_[at]) < 16.0f;
    const float limit = left_to_go < 20.0f || turn_ahead ? 6.0f : (ahead > 0.9f ? 14.0f : 7.0f);
    c.race = speed < limit;
    c.brake = speed > limit + 3.0f;
}

// Goes to a place on foot, or by car when it is far and a car stands near.
void PlayBot::go_to(const vc::Vec3& place, Controls& c, bool may_drive) {
    hero::Player_Tps_Controller& h = *hero_;
    const vc::Vec3 me = h.transform().position();
    const float d = flat_distance(me, place);
    if (h.Drive) {
        if (!seated()) return;
        if (d < 12.0f) {
            leave_car();
            return;
        }
        drive_to(place, c, 8.0f);
        return;
    }
    if (may_drive && d > kDriveAbove) {
        if (!car_ || flat_distance(car_->transform().position(), me) > 25.0f) {
            if (record().clock - car_for_goal_checked_ > 3.0) {
                car_for_goal_checked_ = record().clock;
                car_.reset(car_near(me, 25.0f));
            }
        }
        if (car_) {
            board(*car_, c, false);
            return;
        }
    }
    walk_to(place, c);
}

// The mission's fighters: the gun from afar, punches up close.
bool PlayBot::fight(Controls& c) {
    Record& r = record();
    hero::Player_Tps_Controller& h = *hero_;
    const vc::Vec3 me = h.transform().position();
    combat::EnemySubscribe* target = nullptr;
    float best = 120.0f;
    for (combat::EnemySubscribe* e : scene().find_components<combat::EnemySubscribe>()) {
        if (!e->mission_enemy || !fighter_alive(e)) continue;
        const float d = flat_distance(e->transform().position(), me);
        if (d < best) {
            best = d;
            target = e;
        }
    }
    if (!target) {
        fighter_health_ = -1.0f;
        return false;
    }
    if (h.Drive) {
        leave_car();
        return true;
    }
    const float health = target->health_script ? target->health_script->health : 0.0f;
    if (fighter_health_ < 0.0f || health < fighter_health_) {
        progress("fighting");
        hurt_at_ = r.clock;
    }
    fighter_health_ = health;
    const vc::Vec3 chest = chest_of(*target);
    const AimStep aim = aim_step(h, chest);
    c.look = aim.mouse;
    const bool armed = !h.gun_name_selected.empty();
    const bool ammo = h.bullets_in_clip > 0 || h.total_bullets_selected > 0;
    if (best < 4.0f || (!ammo && armed) || (!armed && h.guns.empty())) {
        // Up close: the combo's punches. Blows that keep missing (a fist short of a body on the
        // kerb, say) mean a step closer.
        const bool missing = r.clock - hurt_at_ > 3.0;
        if (best > 1.4f || (missing && best > 0.7f)) walk_to(target->transform().position(), c, missing ? 0.6f : 1.2f);
        if (r.clock >= next_press_ && aim.error_degrees < 25.0f) {
            press("Punch");
            ++r.punches;
            next_press_ = r.clock + 0.3;
        }
        return true;
    }
    if (!armed) {
        if (r.clock >= next_press_) {
            press("Gun1");
            next_press_ = r.clock + 0.5;
        }
        return true;
    }
    // Shots that keep missing (something in the way): closer, to the fists if need be.
    const bool missing = r.clock - hurt_at_ > 4.0;
    if (best > 30.0f || missing) walk_to(target->transform().position(), c, missing ? 1.5f : 25.0f);
    if (h.bullets_in_clip == 0) {
        if (r.clock >= next_press_) {
            press("Reload");
            next_press_ = r.clock + 1.0;
        }
        return true;
    }
    c.fire = aim.error_degrees < 1.5f;
    return true;
}

// The cars in the lot. A car in and out of the lot's edge is no progress: only a new most. The
// last car ends the mission and hides the lot, so this is read every frame, panels or not.
void PlayBot::count_lot() {
    if (!lot_) {
        vc::GameObject* lot = scene().find("CarLot");  // found while shown, kept once hidden
        if (lot) lot_.reset(lot->get_component<::missions::Car_Trigger_stay_mission_based>());
    }
    ::missions::Car_Trigger_stay_mission_based* drop = lot_.get();
    if (!drop || drop->count <= lot_count_) return;
    Record& r = record();
    r.cars_delivered = std::max(r.cars_delivered, drop->count);
    if (lot_count_ >= 0) progress("car_in_lot");
    lot_count_ = drop->count;
}

// The car-lot mission: each of the waiting cars taken and left in the lot.
bool PlayBot::steal_cars_for_the_lot(Controls& c) {
    Record& r = record();
    hero::Player_Tps_Controller& h = *hero_;
    vc::GameObject* lot = scene().find("CarLot");
    vc::GameObject* cars = scene().find("CarsToSteal");
    auto* drop = lot ? lot->get_component<::missions::Car_Trigger_stay_mission_based>() : nullptr;
    if (!drop || !shown(lot)) return false;
    const vc::Vec3 centre = lot->transform().position();
    auto in_lot = [&](const vc::Vec3& p) { return std::abs(p.x - centre.x) < 5.5f && std::abs(p.z - centre.z) < 5.5f; };
    if (!shown(cars)) {
        // The cars show once the hero reaches their place: the marked destination.
        vc::GameObject* waiting = scene().find("CarsWaiting");
        if (!shown(waiting)) return false;
        go_to(waiting->transform().position(), c, true);
        r.doing = "to_the_waiting_cars";
        return true;
    }
    if (h.Drive) {
        if (!seated()) return true;
        ::city::main_car_ai_script* car = h.car_ai_get_components.get();
        const bool lot_car = car && (car->game_object().name().rfind("StealMe", 0) == 0 || car == stand_in_.get());
        if (!lot_car) {
            leave_car();
            return true;
        }
        const vc::Vec3 slot = centre + kLotSlots[lot_slot_ % std::size(kLotSlots)];
        const vc::Vec3 at = car->transform().position();
        const float speed = vc::length(flat(car->car_rigidbody->velocity()));
        if (in_lot(at) && (flat_distance(at, slot) < 2.0f || leaving_)) {
            leaving_ = true;
            c.brake = speed > 0.4f;
            if (speed <= 0.4f) {
                leave_car();
                ++lot_slot_;
            }
            return true;
        }
        drive_to(slot, c, 1.5f);
        r.doing = "driving_to_the_lot";
        return true;
    }
    leaving_ = false;
    // The nearest waiting car not yet in the lot.
    ::city::main_car_ai_script* next = nullptr;
    float best = 1e9f;
    // The lot's cars leave their group once driven, so they are known by name.
    for (::city::main_car_ai_script* car : scene().find_components<::city::main_car_ai_script>()) {
        const vc::Transform* t = &car->transform();
        if (car->game_object().name().rfind("StealMe", 0) != 0 || in_lot(t->position()) || car->Car_health <= 0.0f)
            continue;
        const float d = flat_distance(t->position(), h.transform().position());
        if (d < best) {
            best = d;
            next = car;
        }
    }
    // Any make will do: with the waiting cars wrecked or gone, a parked car stands in.
    if (!next) {
        if (!stand_in_ || in_lot(stand_in_->transform().position()) || stand_in_->Car_health <= 0.0f)
            stand_in_.reset(car_near(h.transform().position(), 150.0f));
        next = stand_in_.get();
    }
    if (!next) return false;
    board(*next, c, true);
    r.doing = "taking_a_car_for_the_lot";
    return true;
}

// A mission that leaves a car for the hero at its spot: it is taken and driven to the next goal.
bool PlayBot::take_the_mission_car(Controls& c) {
    hero::Player_Tps_Controller& h = *hero_;
    vc::GameObject* getaway = scene().find("GetawayCar");
    vc::GameObject* checkpoint = scene().find("Checkpoint");
    if (!shown(getaway) || !shown(checkpoint)) return false;
    if (h.Drive) {
        if (!seated()) return true;
        drive_to(checkpoint->transform().position(), c, 0.5f);
        record().doing = "driving_to_the_checkpoint";
        return true;
    }
    ::city::main_car_ai_script* car = nullptr;
    for (::city::main_car_ai_script* c2 : scene().find_components<::city::main_car_ai_script>()) {
        if (c2->game_object().name() == "SalsTaxi") car = c2;
    }
    if (!car) return false;
    board(*car, c, true);
    record().doing = "taking_the_mission_car";
    return true;
}

void PlayBot::play(Controls& c) {
    Record& r = record();
    hero::Player_Tps_Controller& h = *hero_;
    ::missions::Mission_Generic_System& chain = *ui.system;
    wait_ -= time().unscaled_delta_time();
    if (panels()) return;
    if (buy_upgrade()) return;
    const int current = chain.current_mission();
    if (current < 0) {
        r.done = true;
        progress("done");
        return;
    }
    if (r.mission_started < 0.0) r.mission_started = r.clock;
    if (r.cleared_counted < 0) {
        r.cleared_counted = 0;
        for (const auto& m : chain.missions) r.cleared_counted += m.mission_cleared ? 1 : 0;
    }
    // A new stage of the story is progress.
    vc::GameObject* destination = chain.destiny_point_selected.get();
    const std::string stage =
        std::to_string(current) + "/" + (destination ? destination->name() : "-") + "/" + (h.Drive ? "car" : "foot");
    if (stage != stage_) {
        stage_ = stage;
        best_distance_ = 1e9f;
        progress("mission_" + std::to_string(current + 1));
    }
    if (fight(c)) return;
    if (take_the_mission_car(c)) return;
    if (steal_cars_for_the_lot(c)) return;
    if (!destination || !destination->active_in_hierarchy()) {
        // Nowhere marked: out of a car, and wait for the story.
        leave_car();
        return;
    }
    const vc::Vec3 place = destination->transform().position();
    const float d = flat_distance(h.transform().position(), place);
    if (d < best_distance_ - 1.0f) {
        best_distance_ = d;
        progress("to_" + destination->name());
    }
    go_to(place, c, true);
}

std::string PlayBot::summary(vc::Engine& /*engine*/) {
    const Record& r = record();
    if (!r.started) return {};
    std::ostringstream o;
    o << "bot=" << (!r.stuck.empty() ? "stuck" : r.done ? "done" : "unfinished");
    if (!r.stuck.empty()) o << " reason=" << r.stuck;
    o << " bot_missions=";
    for (std::size_t i = 0; i < r.missions.size(); ++i) o << (i ? "," : "") << r.missions[i];
    if (r.missions.empty()) o << "none";
    char clock[32];
    std::snprintf(clock, sizeof clock, "%.1f", r.clock);
    o << " bot_seconds=" << clock << " bot_balance=" << r.balance_start << ">" << r.balance
      << " bot_upgrade=" << (r.upgrade_bought ? "bought" : "no") << " bot_pistol_damage=" << r.pistol_damage_before
      << ">" << r.pistol_damage_after << " bot_shots=" << r.shots << " bot_punches=" << r.punches
      << " bot_cars_taken=" << r.cars_taken << " bot_cars_delivered=" << r.cars_delivered
      << " bot_revives=" << r.revives << " bot_last=" << r.doing;
    return o.str();
}

}  // namespace content::missions
