/*
 * Plays the hero without a person at the controls and keeps count of what happens. Each update
 * takes a star sample when one is due, deals with a fallen hero, then acts for the chosen mode:
 * work through the mission chain, or shoot passers-by and wait out the police. Fire and panel
 * clicks act at once, while gun and reload presses and camera turns are stored and reach the input
 * in fixed_update. The public counters fill up along the way and summary() turns them into the
 * run's line of text.
 */
#include "content/missions/StoryAutopilot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "city/AI_Manager.h"
#include "city/Police_Five_Stars.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "content/ScriptedAim.h"
#include "content/ScriptedInput.h"
#include "content/missions/MissionUi.h"
#include "foundation/Money.h"
#include "hero/CrossHair.h"
#include "hero/Player_Tps_Controller.h"
#include "missions/Mission_Generic_System.h"
#include "missions/Mission_Guide_panel.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"

namespace content::missions {

namespace {

// Held outside the component, so the choice outlives a scene; empty until it is set.
std::string script_name;

bool shown(const vc::GameObject* o) {
    return o && o->active_in_hierarchy();
}

// A line is read once it is whole; a reader takes a moment more.
constexpr int kReadFrames = 20;

}  // namespace

void set_story_script(const std::string& name) {
    script_name = name;
}

const std::string& story_script() {
    return script_name;
}

void StoryAutopilot::start() {
    // The walk of the sandbox's script would fight this one for the controls.
    if (auto* walk = scene().find_component<ScriptedInput>()) walk->set_enabled(false);
    balance_before = Money::balance();
    if (ui.system) {
        // Missions cleared before the run must not count as passed in it. With two cleared at the
        // start, the first one to be recorded is the third.
        for (const auto& m : ui.system->missions) start_cleared_ += m.mission_cleared ? 1 : 0;
    }
}

void StoryAutopilot::on_disable() {
    release();
}

void StoryAutopilot::press(const char* button) {
    pending_.push_back(button);
}

// A press must be down before the hero's controls read it in the frame, and this component's
// update may come after theirs: presses go down at a physics step, which comes first.
void StoryAutopilot::fixed_update() {
    // Last step's buttons go up before the queued ones go down, so a press lasts one physics step
    // and a button queued twice in a row is still seen as two presses. The other order would lift
    // a repeated button as soon as it was pressed.
    for (const char* b : down_) input().set_button(b, false);
    down_ = pending_;
    pending_.clear();
    for (const char* b : down_) input().set_button(b, true);
    // The look axes last one frame, so they too are set before the camera reads them.
    input().set_axis("Mouse X", mouse_.x);
    input().set_axis("Mouse Y", mouse_.y);
}

// Fire is held rather than queued, so it stays down until someone lifts it here or in shoot().
// mouse_ is zeroed too, since the next fixed_update would otherwise send the old turn again.
void StoryAutopilot::release() {
    vc::Input& in = input();
    for (const char* b : {"Gun1", "Fire", "Reload"}) in.set_button(b, false);
    in.set_axis("Mouse X", 0.0f);
    in.set_axis("Mouse Y", 0.0f);
    mouse_ = vc::Vec2{0.0f};
}

bool StoryAutopilot::aim_at(const vc::Vec3& point) {
    const AimStep step = aim_step(*hero_, point);
    // Only stored here: the turn reaches the camera after the next fixed_update, so the answer
    // below is about the aim before this turn.
    mouse_ = step.mouse;
    return step.error_degrees < 1.5f;
}

// Equips the first gun once, then aims and fires; true once the target is down.
bool StoryAutopilot::shoot(combat::EnemySubscribe& target) {
    hero::Player_Tps_Controller& h = *hero_;
    vc::Input& in = input();
    if (h.gun_name_selected.empty()) {
        // Pressed on the first call and then once in 30 while no gun is selected, which leaves
        // time for the gun to come out before another press.
        if (equip_frames_++ % 30 == 0) press("Gun1");
        return false;
    }
    const bool on = aim_at(chest_of(target));
    in.set_button("Fire", on && h.bullets_in_clip > 0);
    // The counter is shared with the gun press above and moves on here only while the clip is
    // empty, so reload is pressed at most once in 60 such frames.
    if (h.bullets_in_clip == 0 && equip_frames_++ % 60 == 0) press("Reload");
    return !fighter_alive(&target);
}

void StoryAutopilot::go_to(vc::GameObject& destination) {
    // One jump per destination. Without this the hero would be put back on the spot in each frame
    // for as long as the marker stays there.
    if (visited_.get() == &destination) return;
    visited_.reset(&destination);
    if (auto* body = hero_->game_object().get_component<vc::Rigidbody>()) {
        body->move_position(destination.transform().position() + vc::Vec3{0.0f, 0.1f, 0.0f});
    } else {
        hero_->transform().set_position(destination.transform().position());
    }
    // Half a second at 60 frames a second for the physics and the trigger at the destination to
    // notice the hero before the next decision.
    wait_frames_ = 30;
}

void StoryAutopilot::update() {
    if (!hero_) hero_.reset(hero::Player_Tps_Controller::tps_controller.get());
    const int level = static_cast<int>(city::AI_Manager::police_star);
    if (time().time() >= next_sample_) {
        stars.push_back(level);
        // Advancing by five from the planned time, not from now, keeps samples from drifting: one
        // taken at 5.02 is still followed by one due at 10.
        next_sample_ += 5.0;
    }
    if (!hero_ || !hero_->cam || !hero_->crosshair || done) return;
    most_stars = std::max(most_stars, level);
    if (auto* police = city::Police_Five_Stars::instance.get()) officers_placed = police->officers_placed;
    if (revive()) return;
    if (mode == Mode::Missions) {
        play_missions();
    } else {
        play_wanted();
    }
    balance_after = Money::balance();
}

// Down: take the free health offer, then pay for the revive, as a player would.
bool StoryAutopilot::revive() {
    hero::Player_Tps_Controller& h = *hero_;
    if (shown(h.health_reward_panel.get())) {
        release();
        ++deaths;
        h.game_object().send("watch_reward_health");
        return true;
    }
    if (shown(h.lose_panel.get())) {
        // The money revive is not sent again while retrieve_now is set. Both branches return true,
        // which keeps the mode's script from acting for a hero who is down.
        if (!hero::Player_Tps_Controller::retrieve_now) h.game_object().send("Retrieve_with_money");
        return true;
    }
    return false;
}

void StoryAutopilot::play_missions() {
    if (!ui.system) return;
    ::missions::Mission_Generic_System& chain = *ui.system;
    if (wait_frames_ > 0) {
        --wait_frames_;
        return;
    }
    // Panels first: the passed panel, the hint, the dialogue's next button.
    if (shown(ui.passed_panel)) {
        // Read the panel first.
        if (!reading_panel_) {
            reading_panel_ = true;
            wait_frames_ = 60;
            return;
        }
        reading_panel_ = false;
        int cleared = 0;
        for (const auto& m : chain.missions) cleared += m.mission_cleared ? 1 : 0;
        // Missions clear in chain order, so the number cleared less one is the index of the
        // latest.
        const int i = cleared - 1;
        // Keeps a panel from being recorded twice. With two cleared at the start and three now, 0
        // < 1 records the mission; if the panel is still up later, 1 < 1 does not.
        if (i >= 0 && static_cast<int>(passed.size()) < cleared - start_cleared_) {
            const auto& m = chain.missions[static_cast<std::size_t>(i)];
            passed.push_back(m.mission_name + "@" + std::to_string(time().frame_count()) + ":+" +
                             std::to_string(m.mission_clear_reward));
        }
        ui.passed_continue->click();
        wait_frames_ = kReadFrames;
        if (static_cast<int>(passed.size()) >= missions_to_play || chain.current_mission() < 0) {
            done = true;
            release();
        }
        return;
    }
    if (shown(ui.guide_panel)) {
        // The hint is typed out bit by bit; it is whole once the shown text equals the full one.
        if (ui.guide->guide_show_text->text == ui.guide->guide_text) {
            ui.guide_continue->click();
            wait_frames_ = kReadFrames;
        }
        return;
    }
    if (shown(&ui.next_button->game_object())) {
        ui.next_button->click();
        wait_frames_ = kReadFrames;
        return;
    }
    if (time().time_scale() == 0.0f) return;  // a line is being typed
    // A mission fighter standing: shoot it.
    if (target_ && !fighter_alive(target_.get())) ++kills;
    // The kill was counted just above; dropping the dead target here is what stops it from being
    // counted again next frame.
    if (!fighter_alive(target_.get())) {
        target_.reset();
        for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
            if (c->mission_enemy && fighter_alive(c)) {
                target_.reset(c);
                break;
            }
        }
    }
    if (combat::EnemySubscribe* t = target_.get()) {
        if (shoot(*t)) release();
        return;
    }
    release();
    vc::GameObject* destination = chain.destiny_point_selected.get();
    // A hidden destination is one the story has not opened yet, so the hero waits where he is.
    if (destination && destination->active_in_hierarchy()) go_to(*destination);
}

void StoryAutopilot::play_wanted() {
    hero::Player_Tps_Controller& h = *hero_;
    const int level = static_cast<int>(city::AI_Manager::police_star);
    // Officers fighting now, and the health the hero loses while one of them is in shooting range.
    int fighting = 0;
    bool in_range = false;
    for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
        if (!fighter_alive(c) || (c->types_of_ai != AI_Types::Police_AI && c->types_of_ai != AI_Types::Army_AI))
            continue;
        if (c->ai_behaviour_action != AI_Behaviour_Actions::Melee_Fight_and_shooting) continue;
        ++fighting;
        in_range =
            in_range || glm::length(c->transform().position() - h.transform().position()) <= c->distance_to_shoot;
    }
    police_fighting_most = std::max(police_fighting_most, fighting);
    // A negative health_seen_ means there is no earlier reading. A fall from 100 to 92 with an
    // officer in range adds 8; healing adds nothing. It goes by nearness, not by who dealt the
    // blow.
    if (health_seen_ >= 0.0f && h.player_health < health_seen_ && in_range)
        hero_health_lost_to_police += health_seen_ - h.player_health;
    health_seen_ = h.player_health;
    // Tests the highest level reached, not the present one, so shooting does not start again as
    // the stars fade from three to zero.
    if (most_stars >= 3) {
        // Hold fire; the run is over once the level has cleared.
        release();
        if (level == 0) done = true;
        return;
    }
    if (target_ && !fighter_alive(target_.get())) ++kills;
    // Someone who cannot be hit from here (behind a wall, out of range) is given up after a while.
    if (target_ && time().time() - target_since_ > 8.0) {
        // These pointers are only compared, never followed, so an entry may outlast its person.
        given_up_.push_back(target_.get());
        target_.reset();
    }
    if (!fighter_alive(target_.get())) {
        target_.reset();
        // Passers-by first: they run rather than shoot back.
        float best = 1e9f;
        for (combat::EnemySubscribe* c : scene().find_components<combat::EnemySubscribe>()) {
            if (!fighter_alive(c) || c->types_of_ai == AI_Types::Police_AI || c->types_of_ai == AI_Types::Army_AI)
                continue;
            if (std::find(given_up_.begin(), given_up_.end(), c) != given_up_.end()) continue;
            // Anyone but a civilian is scored 25 further off: a gangster at 10 scores 35 and loses
            // to a civilian at 30. The limit of 60 applies to the score, so such a person must be
            // nearer than 35.
            const float d = glm::length(c->transform().position() - h.transform().position()) +
                            (c->types_of_ai == AI_Types::Civilian_AI ? 0.0f : 25.0f);
            if (d < best && d < 60.0f) {
                best = d;
                target_.reset(c);
            }
        }
        target_since_ = time().time();
        // Forgetting the list after nine entries gives people who have since moved another chance.
        if (given_up_.size() > 8) given_up_.clear();
    }
    if (combat::EnemySubscribe* t = target_.get()) {
        shoot(*t);
    } else {
        release();
    }
}

std::string StoryAutopilot::summary(vc::Engine& engine) {
    if (!engine.scene()) return {};
    StoryAutopilot* p = engine.scene()->find_component<StoryAutopilot>(true);
    if (!p) return {};
    std::ostringstream o;
    o << "play=" << (p->mode == Mode::Missions ? "missions" : "wanted") << " balance_before=" << p->balance_before
      << " balance_after=" << p->balance_after << " kills=" << p->kills << " hero_revived=" << p->deaths;
    if (p->mode == Mode::Missions) {
        o << " passed=";
        for (std::size_t i = 0; i < p->passed.size(); ++i) o << (i ? "," : "") << p->passed[i];
        if (p->passed.empty()) o << "none";
    } else {
        o << " most_stars=" << p->most_stars << " officers_placed=" << p->officers_placed
          << " police_fighting_most=" << p->police_fighting_most
          << " hero_health_lost_with_police_in_range=" << static_cast<int>(p->hero_health_lost_to_police);
    }
    o << " done=" << (p->done ? 1 : 0) << " stars_every_5s=";
    // Levels are written without separators, one digit each: 0, 0, 1, 3 prints as 0013.
    for (std::size_t i = 0; i < p->stars.size(); ++i) o << p->stars[i];
    return o.str();
}

}  // namespace content::missions
