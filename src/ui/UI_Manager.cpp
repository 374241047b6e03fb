/*
 * Answers the buttons of the pause, settings, market and instant-buy panels. Opening the pause,
 * market or instant-buy panel sets the shared pause flag and puts the touch controls away;
 * resuming or closing instant buy clears the flag and brings the controls back as they were. The
 * reward offer is one number, random_int_value: draw_offer picks it and writes it on the labels,
 * and test pays it out. The market opening and the payout are reached through invoke, so their
 * bound names matter as much as the methods.
 */
#include "ui/UI_Manager.h"

#include <cstdint>

#include "city/AI_Manager.h"
#include "foundation/Money.h"
#include "foundation/Pause_functionality.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TouchControls.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RichLabel.h"
#include "ui/Tutorial_ingame.h"

namespace ui {

namespace {

// An empty reference is passed over, so a scene may leave out panels it does not use.
void show(const vc::Weak<vc::GameObject>& object, bool on) {
    if (object) object->set_active(on);
}

void set_text(const vc::Weak<vc::RichLabel>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

// invoke uses two of these names, "aftersometime" and "test", so renaming one here means renaming
// it there too.
UI_Manager::UI_Manager() {
    bind("pause_panel", &UI_Manager::pause_panel);
    bind("resume_pause", &UI_Manager::resume_pause);
    bind("pause", &UI_Manager::pause);
    bind("resume", &UI_Manager::resume);
    bind("settings", &UI_Manager::settings);
    bind("settingsoff", &UI_Manager::settingsoff);
    bind("cross_this_panel", &UI_Manager::cross_this_panel);
    bind("market_btn_click", &UI_Manager::market_btn_click);
    bind("aftersometime", &UI_Manager::aftersometime);
    bind("guns_button_clicked", &UI_Manager::guns_button_clicked);
    bind("clothes_button_clicked", &UI_Manager::clothes_button_clicked);
    bind("Melee_Combat_button_clicked", &UI_Manager::Melee_Combat_button_clicked);
    bind("Great_Quality", &UI_Manager::Great_Quality);
    bind("Normal_Quality", &UI_Manager::Normal_Quality);
    bind("Low_Quality", &UI_Manager::Low_Quality);
    bind("VeryLow_Quality", &UI_Manager::VeryLow_Quality);
    bind("show_rewarded_to_collect_money", &UI_Manager::show_rewarded_to_collect_money);
    bind("test", &UI_Manager::test);
    bind("Instant_Buy_things", &UI_Manager::Instant_Buy_things);
    bind("close_instant_buy", &UI_Manager::close_instant_buy);
    bind("restart", &UI_Manager::restart);
}

std::string UI_Manager::offer_text(int offer) {
    // Starts as a string of one plus sign; an offer of 750 becomes "+750$".
    std::string text(1, '+');
    text += std::to_string(offer);
    text += '$';
    return text;
}

void UI_Manager::refresh_hero_money() {
    // The hero reference can be empty, in which case there is no display to refresh.
    if (auto& hero = hero::Player_Tps_Controller::tps_controller) hero->show_score_or_money();
}

// Each drawing re-seeds from the wall clock's milliseconds, so two openings differ.
void UI_Manager::draw_offer(vc::RichLabel* first, vc::RichLabel* second) {
    random().seed(static_cast<std::uint32_t>(engine().wall_clock().millisecond()));
    // The upper end is exclusive, so offers run from 500 to 1999. The number is kept in the member
    // because test pays it out later.
    random_int_value = random().range(500, 2000);
    const std::string text = offer_text(random_int_value);
    if (first) first->text = text;
    if (second) second->text = text;
}

void UI_Manager::hide_touch_controls() {
    auto* touch = scene().find_system<vc::TouchControls>();
    // A second hiding must not record again: it would store the hidden state as the one to
    // restore. This happens when the market opens from the pause panel, since pause_panel and
    // aftersometime both call this method.
    if (!touch || touch_hidden_) return;
    touch_shown_.clear();
    for (vc::TouchControl& c : touch->controls()) {
        touch_shown_.push_back(c.visible);
        c.visible = false;
    }
    touch->release_all();
    touch_hidden_ = true;
}

void UI_Manager::restore_touch_controls() {
    auto* touch = scene().find_system<vc::TouchControls>();
    if (!touch || !touch_hidden_) return;
    auto& controls = touch->controls();
    // Controls are matched by position, and both lengths bound the loop in case the list has
    // changed. With true, false, true recorded, the second control stays hidden because it was
    // hidden before the panel opened.
    for (std::size_t i = 0; i < controls.size() && i < touch_shown_.size(); ++i) controls[i].visible = touch_shown_[i];
    touch_hidden_ = false;
}

void UI_Manager::pause_panel() {
    Pause_functionality::pause = true;
    hide_touch_controls();
    show(pausepanel, true);
    set_text(total_score_pausepanel, Money::label());
    // Both labels get the same offer, so the amount shown on the pause panel and in play is the
    // one that test adds.
    draw_offer(text_mesh_reward_money_decide_text_pause.get(), text_mesh_reward_money_decide_text_gameplay.get());
}

// Leaves the time scale alone: a slow motion that was running goes on.
void UI_Manager::resume_pause() {
    Pause_functionality::pause = false;
    show(pausepanel, false);
    // The settings can be open on top of the pause panel, so both are closed before play goes on.
    show(settings_panel, false);
    restore_touch_controls();
    refresh_hero_money();
}

// Unlike pause_panel, this neither updates the total nor draws an offer, so the last amount drawn
// stays the one to collect.
void UI_Manager::pause() {
    show(pausepanel, true);
    Pause_functionality::pause = true;
    hide_touch_controls();
}

// Puts the time scale back to 1, which ends a running slow motion.
void UI_Manager::resume() {
    Pause_functionality::pause = false;
    show(pausepanel, false);
    restore_touch_controls();
    time().set_time_scale(1.0f);
}

void UI_Manager::settings() {
    show(settings_panel, true);
}

void UI_Manager::settingsoff() {
    show(settings_panel, false);
}

// Switches off the object that carries this manager, not one of the assigned panels.
void UI_Manager::cross_this_panel() {
    game_object().set_active(false);
}

void UI_Manager::market_btn_click() {
    if (auto& hero = hero::Player_Tps_Controller::tps_controller) hero->cross_instant_action_panel();
    // The flag is set at once, so the game is already frozen during the 0.1 seconds before the
    // market appears.
    Pause_functionality::pause = true;
    invoke("aftersometime", 0.1f);
}

void UI_Manager::aftersometime() {
    show(pausepanel, false);
    show(settings_panel, false);
    show(market_room_with_cam, true);
    // Only the camera component is disabled, so the hero's camera object stays active while the
    // market room is shown.
    if (player_cam) player_cam->set_enabled(false);
    show(selection_ui, false);
    hide_touch_controls();
    if (Tutorial_ingame::tutorial_mode) {
        if (market_button_guidence && market_button_guidence->active_self()) show(market_button_guidence, false);
        // Added before the total is read below, so the market shows the tutorial money straight
        // away.
        Money::add(2000);
        show(Guns_selection_guidence, true);
    }
    show(market_ui, true);
    set_text(total_score_market, Money::label());
    // This replaces the number drawn for the pause panel, so a later collection pays the market's
    // amount.
    draw_offer(text_mesh_reward_money_decide_text_market.get(), nullptr);
}

void UI_Manager::guns_button_clicked() {
    // The guidance moves on to the pistol only while the tab's own marker is shown, so later
    // clicks on the tab do not bring it back.
    if (Tutorial_ingame::tutorial_mode && Guns_selection_guidence && Guns_selection_guidence->active_self()) {
        show(Guns_selection_guidence, false);
        show(pistol_btn_guidence, true);
    }
    show(guns_system, true);
    show(melee_combat_system, false);
    show(clothes_system, false);
}

// The three tabs exclude each other: each handler shows its own system and hides the other two.
void UI_Manager::clothes_button_clicked() {
    show(clothes_system, true);
    show(guns_system, false);
    show(melee_combat_system, false);
}

void UI_Manager::Melee_Combat_button_clicked() {
    show(melee_combat_system, true);
    show(guns_system, false);
    show(clothes_system, false);
}

// The manager's limits and search radii change at once; members already out stay until they
// despawn, and the despawn distances are not touched.
void UI_Manager::quality(int level) {
    // The level is used directly as an index, so it has to be a valid position in quality_presets.
    const QualityPreset& p = quality_presets[static_cast<std::size_t>(level)];
    city::AI_Manager::quality_level = level;
    if (player_cam) player_cam->far_clip_plane = p.far_clip;
    // The static level above is stored with or without a living manager; the limits can be written
    // only when there is one.
    if (auto& m = city::AI_Manager::ai_manager_singleton) {
        m->cars = p.cars;
        m->human = p.human;
        m->radius_for_creating_ai_cars = p.radius_for_creating_ai_cars;
        m->radius_for_creating_ai_humans = p.radius_for_creating_ai_humans;
    }
    engine().quality_level = level;
    auto& render = scene().system<vc::RenderSystem>();
    render.draw_distance = p.far_clip;
    // Fog begins at 45 percent of the draw distance: a far clip of 200 starts it at 90.
    render.fog_start = p.far_clip * 0.45f;
    show(settings_panel, false);
    // The callback is optional and comes last, when the new level is already applied.
    if (keep_quality) keep_quality(level);
}

void UI_Manager::show_rewarded_to_collect_money() {
    // The payout is asked for by its bound name with no delay, so the work itself is in test.
    invoke("test", 0.0f);
}

// Collecting does not draw a new offer: collecting twice adds the same amount twice.
void UI_Manager::test() {
    getting_score = Money::add(random_int_value);
    refresh_hero_money();
    // The label is built from the value that Money::add returned, and only the pause panel's total
    // is updated here.
    set_text(total_score_pausepanel, Money::label_of(getting_score));
}

void UI_Manager::Instant_Buy_things() {
    Pause_functionality::pause = true;
    show(instant_buy_panel, true);
    hide_touch_controls();
}

// The time scale is not touched, so a slow motion that was running continues after the panel
// closes.
void UI_Manager::close_instant_buy() {
    Pause_functionality::pause = false;
    show(instant_buy_panel, false);
    restore_touch_controls();
}

void UI_Manager::restart() {
    engine().scenes().reload();
    // The flag is static and survives the reload, so without this line the new scene would begin
    // frozen.
    Pause_functionality::pause = false;
    refresh_hero_money();
}

}  // namespace ui
