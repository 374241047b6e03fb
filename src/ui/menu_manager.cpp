/*
 * Runs the menu from handlers bound by name in the constructor. At start it draws the balance,
 * rolls one offer and hides the consent panel if an answer is already stored; the rest waits for a
 * button. Balance drawing goes through show_balance, outside links through open_link and level
 * choices through load_through_panel, which leaves the chosen name in the shared static
 * scene_name.
 */
#include "ui/menu_manager.h"

#include "foundation/Money.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RichLabel.h"
#include "ui/UI_Manager.h"

namespace ui {

namespace {
// An unset or expired reference is skipped, so the handlers can call this without checks of their
// own.
void show(const vc::Weak<vc::GameObject>& o, bool on) {
    if (o) o->set_active(on);
}
// "+", the amount and "$".
std::string offer_text(std::int32_t amount) {
    // Builds a string of one '+' to append to; an amount of 750 ends up as "+750$".
    std::string t(1, '+');
    t.append(std::to_string(amount));
    t.push_back('$');
    return t;
}
}  // namespace

menu_manager::menu_manager() {
    bind("Play_btn", &menu_manager::Play_btn);
    bind("back", &menu_manager::back);
    bind("gdpr_yes", &menu_manager::gdpr_yes);
    bind("firstscene", &menu_manager::firstscene);
    bind("spiderscene", &menu_manager::spiderscene);
    bind("settings_btn", &menu_manager::settings_btn);
    bind("low_quality_seeting", &menu_manager::low_quality_seeting);
    bind("verylow_quality_seeting", &menu_manager::verylow_quality_seeting);
    bind("privacy_policy_btn", &menu_manager::privacy_policy_btn);
    bind("youtube_sharing_btn", &menu_manager::youtube_sharing_btn);
    bind("store_page_btn", &menu_manager::store_page_btn);
    bind("more_apps_btn", &menu_manager::more_apps_btn);
    bind("Exit_Game", &menu_manager::Exit_Game);
    bind("test", &menu_manager::test);
    bind("play_btn_sound", &menu_manager::play_btn_sound);
}

void menu_manager::start() {
    show_balance();
    // The offer: the generator seeded with the wall clock's millisecond, so two starts in the same
    // millisecond offer the same amount.
    random().seed(static_cast<std::uint32_t>(engine().wall_clock().millisecond()));
    random_int_value = random().range(kOfferMin, kOfferMax);
    if (text_mesh_reward_money_decide_text) text_mesh_reward_money_decide_text->text = offer_text(random_int_value);
    // This only hides the panel; with no stored answer it stays as the scene set it.
    if (!Save_Playerpref::Get_Save_string(foundation::keys::kGdpr).empty()) show(gdpr_panel, false);
    scene().system<vc::LocalAnalytics>().log_event("menu_start");
}

void menu_manager::show_balance() {
    getting_score = Money::balance();
    if (text_mesh_money_score) text_mesh_money_score->text = Money::label_of(getting_score);
}

void menu_manager::Play_btn() {
    // The component switches off its own object here, and back reverses both steps.
    game_object().set_active(false);
    show(Selection_panel, true);
}

void menu_manager::back() {
    game_object().set_active(true);
    show(Selection_panel, false);
}

void menu_manager::gdpr_yes() {
    show(gdpr_panel, false);
    // The text itself does not matter as long as it is not empty: start only tests for emptiness.
    Save_Playerpref::Save_string(foundation::keys::kGdpr, "gdpr");
    // Analytics collects only once the player has agreed.
    auto& analytics = scene().system<vc::LocalAnalytics>();
    // Collection goes on before the event is logged, so the consent event is not sent to a layer
    // still switched off.
    analytics.set_collection_enabled(true);
    analytics.log_event("consent_given");
}

void menu_manager::load_through_panel(const std::string& name) {
    // Stored before the loading panel is shown, so the panel finds the new name as soon as it
    // becomes active.
    scene_name = name;
    show(Selection_panel, false);
    show(loading_panel, true);
    scene().system<vc::LocalAnalytics>().log_event("load " + name);
}

void menu_manager::firstscene() {
    load_through_panel("first");
}

void menu_manager::spiderscene() {
    load_through_panel(kSpiderScene);
}

void menu_manager::settings_btn() {
    show(settings_panel, true);
}

void menu_manager::low_quality_seeting() {
    // Level 0 is the best, so low is 2 and very low is 3, the same numbers UI_Manager's own
    // quality buttons pass.
    engine().quality_level = 2;
    show(settings_panel, false);
    // Kept for the next start, the same way as the choice made in the game's own settings.
    if (UI_Manager::keep_quality) UI_Manager::keep_quality(2);
}

void menu_manager::verylow_quality_seeting() {
    engine().quality_level = 3;
    show(settings_panel, false);
    // Kept for the next start, the same way as the choice made in the game's own settings.
    if (UI_Manager::keep_quality) UI_Manager::keep_quality(3);
}

void menu_manager::open_link(const char* key) {
    // A lookup with find, unlike operator[], adds no entry for an unknown key. A missing key and
    // an empty address end the same way, with a log line and nothing opened.
    const auto it = engine().outside_links.find(key);
    if (it == engine().outside_links.end() || it->second.empty()) {
        engine().log().write(std::string("no outside link set for ") + key);
        return;
    }
    engine().open_url(it->second);
}

void menu_manager::privacy_policy_btn() {
    open_link(kPrivacyPolicyLink);
}

void menu_manager::youtube_sharing_btn() {
    open_link(kVideoChannelLink);
}

void menu_manager::store_page_btn() {
    open_link(kStorePageLink);
}

void menu_manager::more_apps_btn() {
    open_link(kOtherAppsLink);
}

void menu_manager::Exit_Game() {
    engine().quit();
}

void menu_manager::test() {
    // show_balance reads the balance again right after this, so the label and getting_score both
    // follow what Money holds.
    getting_score = Money::add(random_int_value);
    show_balance();
    scene().system<vc::LocalAnalytics>().log_event("offer_collected " + std::to_string(random_int_value));
}

void menu_manager::play_btn_sound() {
    if (audio_source && btn_sound_clip) audio_source->play_one_shot(btn_sound_clip);
}

}  // namespace ui
