// The hero controller's store: the market's purchases (guns, gun upgrades, health and stamina
// upgrades, outfits, combo sets), what the market sold read back at start-up (upgrade prices,
// owned and worn outfits, owned combo sets), and the gun save files. Every purchase is one
// read-check-write of the balance through Money; a refused one changes nothing.
#include <cstdint>
#include <string>

#include "foundation/Money.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/Player_Tps_ControllerParts.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/serial/SaveFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "ui/Tutorial_ingame.h"

namespace hero {

using controller_parts::framed;
using controller_parts::show;
using controller_parts::shown;

namespace {

// The gun file's record: "serialized_objects" with its six members in this order.
const vc::NrbfLayout& gun_file_layout() {
    // Built once on the first call and returned by reference, so the pointer handed to the
    // folder's read stays valid. The names and types must agree with what Save_ALL adds and what
    // Load takes out; change all three together.
    static const vc::NrbfLayout layout{"serialized_objects",
                                       {{"gun_prize_data", vc::NrbfType::Int32},
                                        {"total_bullets_data", vc::NrbfType::Int32},
                                        {"clip_size_data", vc::NrbfType::Int32},
                                        {"damage_data", vc::NrbfType::Int32},
                                        {"gun_range_data", vc::NrbfType::Int32},
                                        {"equipped_or_not", vc::NrbfType::Boolean}}};
    return layout;
}

// An unset label is skipped, so a gun may lack part of its store panel without stopping a load or
// a purchase. The text is taken by value and moved into the label.
void set_text(const vc::Weak<vc::Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}
void set_usable(const vc::Weak<vc::Button>& button, bool usable) {
    if (button) button->interactable = usable;
}

// The four upgrade buttons change together: Load passes the stored ownership, Buy passes true. The
// increment methods test ownership again themselves, so a call that does not come from a button is
// held to the same rule.
void set_upgrades_usable(Guns& g, bool usable) {
    set_usable(g.damage_increment_btn, usable);
    set_usable(g.clipsize_increment_btn, usable);
    set_usable(g.bullets_increment_btn, usable);
    set_usable(g.range_increment_btn, usable);
}

// `value` + `step` within `cap`, counted wide so that figures near the 32-bit limit never wrap.
bool within_cap(int value, int step, int cap) {
    // The whole step must fit, and landing exactly on the cap is allowed. With a cap of 100 and a
    // step of 10, a value of 90 passes (100 <= 100), while 95 is refused (105) and stays at 95
    // instead of being trimmed to the cap.
    return static_cast<std::int64_t>(value) + step <= cap;
}

}  // namespace

// Operations are reached by these text names, so a changed string cuts off whatever calls it by
// the old one. Those that need a gun or texture name unpack it from the argument; the health,
// stamina and combo purchases take none and bind directly.
void Player_Tps_Controller::bind_store_operations() {
    bind("Buy", [this](const vc::OpArg& a) { Buy(a.as_string()); });
    bind("bullets_increment_store", [this](const vc::OpArg& a) { bullets_increment_store(a.as_string()); });
    bind("damage_increment_store", [this](const vc::OpArg& a) { damage_increment_store(a.as_string()); });
    bind("clipsize_increment_store", [this](const vc::OpArg& a) { clipsize_increment_store(a.as_string()); });
    bind("gunrange_increment_store", [this](const vc::OpArg& a) { gunrange_increment_store(a.as_string()); });
    bind("health_increment_functionality", &Player_Tps_Controller::health_increment_functionality);
    bind("stamina_increment_functionality", &Player_Tps_Controller::stamina_increment_functionality);
    bind("change_material_texture", [this](const vc::OpArg& a) { change_material_texture(a.as_string()); });
    bind("just_show_reel_on_player", [this](const vc::OpArg& a) { just_show_reel_on_player(a.as_string()); });
    bind("fight_combo2_Buy", &Player_Tps_Controller::fight_combo2_Buy);
    bind("fight_combo3_Buy", &Player_Tps_Controller::fight_combo3_Buy);
}

void Player_Tps_Controller::start_store() {
    // Zero counts as no stored price, so the value already in the field stays until a purchase
    // saves a doubled one.
    if (const int p = Save_Playerpref::Get_Save_int(foundation::keys::kHealthIncPrice); p != 0)
        buy_price_health_storething = p;
    if (show_price_btn_health_text) show_price_btn_health_text->text = std::to_string(buy_price_health_storething);
    if (const int p = Save_Playerpref::Get_Save_int(foundation::keys::kStaminaIncPrice); p != 0)
        buy_price_stamina_storething = p;
    if (show_price_btn_stamina_text) show_price_btn_stamina_text->text = std::to_string(buy_price_stamina_storething);

    Save_Playerpref::Save_string(foundation::keys::kP1Text, "p1_tex");

    // Owned outfits show their "equipped" button; the stored outfit is worn.
    for (const clothes_store_system& c : clothes_system) {
        // The ownership mark is the texture's name stored under itself as the key, which is how
        // change_material_texture writes it after a purchase. Any other reading leaves both
        // buttons as they are.
        if (Save_Playerpref::Get_Save_string(c.texture) == c.texture) {
            show(c.buy_button, false);
            show(c.equipped_btn, true);
        }
    }
    // Wearing is stored apart from owning: each bought texture has its own mark, while this single
    // key holds the one outfit worn last.
    const std::string worn = Save_Playerpref::Get_Save_string(foundation::keys::kClothesSave);
    for (const std::string& texture : clothes_texture) {
        // The stored name is applied only when the list still holds it, so an unknown name leaves
        // the hero's material untouched.
        if (texture == worn) {
            if (Player_render) Player_render->material.main_texture = texture;
            break;
        }
    }

    load_gun_files();

    // A combo set uses the same kind of self-named mark, written by buy_combo_set. Only the
    // buttons are restored here; melee_combo_selected is not changed.
    if (Save_Playerpref::Get_Save_string(foundation::keys::kCombo2) == foundation::keys::kCombo2) {
        show(buy_combo2_btn, false);
        show(Equipped_combo2_btn, true);
    }
    if (Save_Playerpref::Get_Save_string(foundation::keys::kCombo3) == foundation::keys::kCombo3) {
        show(buy_combo3_btn, false);
        show(Equipped_combo3_btn, true);
    }
}

// ---------------------------------------------------------------- gun save files

void Player_Tps_Controller::load_gun_files() {
    // Gives each gun a file on the first start and reads the existing one on later starts. Without
    // a data folder both Load and Save_ALL return early, and the guns keep their designer values.
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const std::string name = guns[i].name();
        Load(name);
        // `loaded` really means that no new file is to be written: the file was read, or it was
        // refused and could not be moved. In the second case a write would destroy the very file
        // that is to be left in place.
        if (loaded) continue;
        const Guns& g = guns[i];
        Save_ALL(name, g.gun_prize, g.total_bullets, g.clip_size, g.damage, g.gun_Range, g.equipped_gun_bool);
        // Reading the new file back runs the part of Load that fills the labels and sets the
        // buttons, so a first start shows the same panel as a later one.
        Load(name);
    }
}

// Writes one gun's whole record, not just the changed figure, so callers must pass the current
// value of every member. Returns true only when the file was written.
bool Player_Tps_Controller::Save_ALL(const std::string& filename, int gun_prize, int total_bullets_, int clip_size,
                                     int damage, int gun_range, bool equipped) {
    if (filename.empty() || engine().data_dir().empty()) return false;  // no gun, or nowhere to keep files
    vc::NrbfRecord record;
    record.class_name = "serialized_objects";
    // The members go in with the same names, types and order as in gun_file_layout, against which
    // Load has the file checked.
    record.add_int32("gun_prize_data", gun_prize)
        .add_int32("total_bullets_data", total_bullets_)
        .add_int32("clip_size_data", clip_size)
        .add_int32("damage_data", damage)
        .add_int32("gun_range_data", gun_range)
        .add_bool("equipped_or_not", equipped);
    // An empty text from write means success; anything else is logged and turned into a false
    // result.
    const std::string error = vc::SaveFolder(engine().data_dir()).write(filename + ".dat", record);
    if (!error.empty()) engine().log().warn(error);
    return error.empty();
}

void Player_Tps_Controller::Load(const std::string& filename) {
    // Cleared before any early return, so a result left from the previous gun cannot pass for this
    // one's.
    loaded = false;
    if (filename.empty() || engine().data_dir().empty()) return;
    vc::SaveFolder folder(engine().data_dir());
    const vc::SaveFolder::ReadResult r = folder.read(filename + ".dat", &gun_file_layout());
    if (r.status == vc::SaveFolder::ReadResult::Status::Refused) {
        // A file that does not hold the record is kept under another name and reported; the
        // designer values replace it at this start-up. One that cannot be moved is left alone.
        std::string moved;
        // An empty `why` means the file was moved. `loaded` then stays false, which is the signal
        // for load_gun_files to write the designer values under the freed name. When the move
        // fails, `loaded` is set to true only to hold that write back; no figures were read.
        if (std::string why = folder.set_aside(filename + ".dat", moved); !why.empty()) {
            engine().log().warn("gun save refused (" + r.error + ") and left in place: " + why);
            loaded = true;
            return;
        }
        engine().log().warn("gun save refused (" + r.error + "); set aside as " + moved + ", written anew");
        return;
    }
    // Nothing was read although nothing was refused; `loaded` stays false, so load_gun_files goes
    // on to create the file.
    if (!r.loaded()) return;
    loaded = true;
    // The file name without its extension is the gun's name, which links the record back to the
    // list. Only the six stored members are replaced; upgrade costs, steps and caps are not in the
    // record and stay as the designer set them.
    for (Guns& g : guns) {
        if (g.name() != filename) continue;
        g.gun_prize = r.record.get_int32("gun_prize_data");
        g.total_bullets = r.record.get_int32("total_bullets_data");
        g.clip_size = r.record.get_int32("clip_size_data");
        g.damage = r.record.get_int32("damage_data");
        g.gun_Range = r.record.get_int32("gun_range_data");
        g.equipped_gun_bool = r.record.get_bool("equipped_or_not");
        set_text(g.gun_price_text, framed("", g.gun_prize, "$"));
        set_text(g.gun_damage_text_store, framed("Damage : ", g.damage, ""));
        set_text(g.damage_increment_cost_text_store, framed("+", g.damage_gain_cost, "$"));
        set_text(g.gun_max_damage_text_store, framed("(Max : ", g.max_damage_reach, ")"));
        set_text(g.gun_clipsize_text_store, framed("ClipSize : ", g.clip_size, " Bullets"));
        set_text(g.clipsize_increment_cost_text_store, framed("+", g.clipsize_gain_cost, "$"));
        set_text(g.gun_max_clipsize_text_store, framed("(Max : ", g.max_clipsize_reach, ")"));
        set_text(g.gun_bullets_text_store, framed("Bullets : ", g.total_bullets, ""));
        set_text(g.bullets_increment_cost_text_store, framed("+", g.bullets_gain_cost, "$"));
        set_text(g.gun_range_text_store, framed("Range : ", g.gun_Range, ""));
        set_text(g.range_increment_cost_text_store, framed("+", g.range_gain_cost, "$"));
        set_text(g.gun_max_range_text_store, framed("(Max : ", g.max_gunrange_reach, ")"));
        const bool owned = g.equipped_gun_bool;
        // Upgrades are locked until the gun is owned, which Buy later undoes for a gun bought in
        // this session.
        set_upgrades_usable(g, owned);
        if (owned) {
            if (g.buy_btn) g.buy_btn->game_object().set_active(false);
            show(g.Eqp_btn, true);
        }
    }
}

// ---------------------------------------------------------------- guns

void Player_Tps_Controller::Buy(const std::string& name_of_weapon) {
    // The tutorial's purchase step: the pistol bought, the way out of the market is shown next.
    if (ui::Tutorial_ingame::tutorial_mode && name_of_weapon == "Pistol" && shown(buy_gun_guidence_btn)) {
        show(buy_gun_guidence_btn, false);
        show(exit_market_guidence, true);
    }
    // Taken before the search and the payment, so after a successful purchase getting_score still
    // holds the balance from before it.
    getting_score = Money::balance();
    Guns* bought = nullptr;
    for (Guns& g : guns) {
        // The models of guns with other names are hidden. The first match is the one sold; a later
        // entry with the same name is neither hidden nor bought.
        if (g.name() != name_of_weapon) {
            if (g.Gun) g.Gun->set_active(false);
        } else if (!bought) {
            bought = &g;
        }
    }
    // An unknown name ends here, before any money is touched.
    if (!bought) return;
    Guns& g = *bought;
    // try_spend comes last because it takes the money when it succeeds, so no later test may
    // refuse the sale. With a balance of 500 and a prize of 700 the comparison already ends it and
    // try_spend is not called.
    if (getting_score < g.gun_prize || !Money::try_spend(g.gun_prize)) {
        engine().log().write("Not enough cash");
        return;
    }
    // Owned from here on, so equipping writes the file with the gun owned; the figures are the
    // record's, as the store's equip button takes them.
    g.equipped_gun_bool = true;
    // Runs after the payment and the ownership flag. The money display is refreshed afterwards, so
    // it shows the balance left over.
    take_up_gun(name_of_weapon, true);
    show_score_or_money();
    if (g.buy_btn) g.buy_btn->game_object().set_active(false);
    show(g.Eqp_btn, true);
    set_upgrades_usable(g, true);
}

// After a bullets or clip-size upgrade: the held gun takes the upgraded figures at once (clip
// filled from the new reserve, ammunition display shown). An upgrade of a gun not held leaves the
// held gun, its display and its file alone: the upgraded figures come with the next equip.
void Player_Tps_Controller::after_ammunition_upgrade(Guns& g) {
    // An empty name means no gun is in hand, as after buy_combo_set. Both callers have already
    // raised the figures in `g`, so the code below works with the upgraded values.
    if (gun_name_selected.empty() || g.name() != gun_name_selected) return;
    show(bullets_counter_object, true);
    clip_size_selected = g.clip_size;  // later reloads fill the upgraded clip
    bullet_clips_calculation_startup(g.total_bullets, g.clip_size);
    refresh_ammunition_labels();
}

namespace {

// The gun named `name`, or null.
Guns* gun_named(std::vector<Guns>& guns, const std::string& name) {
    // The first match wins. The result points into the vector, so it holds only as long as no gun
    // is added or removed.
    for (Guns& g : guns) {
        if (g.name() == name) return &g;
    }
    return nullptr;
}

}  // namespace

// The shared last step of the four gun upgrades. It must follow the change to `g`, since it saves
// the figures as they stand, and the payment, since it shows the new balance.
void Player_Tps_Controller::show_and_save_upgrade(const Guns& g) {
    show_score_or_money();
    Save_ALL(g.name(), g.gun_prize, g.total_bullets, g.clip_size, g.damage, g.gun_Range, g.equipped_gun_bool);
}

void Player_Tps_Controller::bullets_increment_store(const std::string& name_of_weapon) {
    Guns* g = gun_named(guns, name_of_weapon);
    // The tests run from left to right and stop at the first failure, so a missing or unowned gun
    // is never charged. Payment is the last condition, and past this line the upgrade must be
    // carried out.
    if (!g || !g->equipped_gun_bool || !Money::try_spend(g->bullets_gain_cost)) return;
    // The sum stops at the 32-bit limit, which matters here because no designer cap bounds the
    // reserve.
    g->total_bullets = Money::saturating_add(g->total_bullets, g->how_much_bullets_add);  // no cap
    set_text(g->gun_bullets_text_store, framed("Bullets : ", g->total_bullets, ""));
    after_ammunition_upgrade(*g);
    show_and_save_upgrade(*g);
}

void Player_Tps_Controller::damage_increment_store(const std::string& name_of_weapon) {
    Guns* g = gun_named(guns, name_of_weapon);
    // The cap is tested before the payment, so an upgrade that no longer fits costs nothing. With
    // damage 45, a step of 10 and a cap of 50, the call returns with money and damage unchanged.
    if (!g || !g->equipped_gun_bool || !within_cap(g->damage, g->how_much_damage_add, g->max_damage_reach) ||
        !Money::try_spend(g->damage_gain_cost))
        return;
    g->damage += g->how_much_damage_add;  // the held gun hits harder from its next equip
    set_text(g->gun_damage_text_store, framed("Damage : ", g->damage, ""));
    show_and_save_upgrade(*g);
}

void Player_Tps_Controller::clipsize_increment_store(const std::string& name_of_weapon) {
    Guns* g = gun_named(guns, name_of_weapon);
    if (!g || !g->equipped_gun_bool || !within_cap(g->clip_size, g->how_much_clipsize_add, g->max_clipsize_reach) ||
        !Money::try_spend(g->clipsize_gain_cost))
        return;
    // A plain addition is enough, as within_cap has already shown that the sum stays within the
    // cap.
    g->clip_size += g->how_much_clipsize_add;
    set_text(g->gun_clipsize_text_store, framed("ClipSize : ", g->clip_size, " Bullets"));
    // Comes after the new clip size is set, because a held gun is refilled from the figures in
    // `g`. The damage and range upgrades leave this call out and wait for the next equip.
    after_ammunition_upgrade(*g);
    show_and_save_upgrade(*g);
}

void Player_Tps_Controller::gunrange_increment_store(const std::string& name_of_weapon) {
    Guns* g = gun_named(guns, name_of_weapon);
    // Same order as the other capped upgrades: gun found, gun owned, step fits, and only then the
    // payment.
    if (!g || !g->equipped_gun_bool || !within_cap(g->gun_Range, g->how_much_range_add, g->max_gunrange_reach) ||
        !Money::try_spend(g->range_gain_cost))
        return;
    g->gun_Range += g->how_much_range_add;  // the held gun reaches further from its next equip
    set_text(g->gun_range_text_store, framed("Range : ", g->gun_Range, ""));
    show_and_save_upgrade(*g);
}

// ---------------------------------------------------------------- health and stamina

namespace {

// One hero upgrade: pays `price`, raises the maximum by `step` and fills up to it, stores the
// maximum and the doubled price (both saturate at the 32-bit limit instead of wrapping).
bool buy_hero_upgrade(int& price, int step, int& maximum, float& current, const char* maximum_key,
                      const char* price_key) {
    // The references are the controller's own fields, so a refused payment must return before any
    // of them is written.
    if (!Money::try_spend(price)) return false;
    // With a maximum of 100, a step of 20 and a current value of 35, both the maximum and the
    // current value end at 120.
    maximum = Money::saturating_add(maximum, step);
    current = static_cast<float>(maximum);
    Save_Playerpref::Save_int(maximum_key, maximum);
    // Doubled only after the old price was paid: a price of 100 is charged as 100, then 200, then
    // 400. A price of 1,500,000,000 would double past the 32-bit limit and stops at 2,147,483,647.
    price = Money::saturating_add(price, price);
    Save_Playerpref::Save_int(price_key, price);
    return true;
}

}  // namespace

// The helper changes the fields and stores them; this method only refreshes the display. On a
// refusal the labels are left alone, as they still show the right figures.
void Player_Tps_Controller::health_increment_functionality() {
    if (!buy_hero_upgrade(buy_price_health_storething, player_health_increment_storething, default_saved_health,
                          player_health, foundation::keys::kHealth, foundation::keys::kHealthIncPrice))
        return;
    if (total_health_text_show) total_health_text_show->text = framed("", default_saved_health, "%");
    set_text(show_price_btn_health_text, std::to_string(buy_price_health_storething));
    show_score_or_money();
}

// The stamina twin of the health upgrade, with its own price, step and keys, so buying one does
// not raise the other's price.
void Player_Tps_Controller::stamina_increment_functionality() {
    if (!buy_hero_upgrade(buy_price_stamina_storething, player_stamina_increment_storething, default_saved_stamina,
                          player_stamina, foundation::keys::kStamina, foundation::keys::kStaminaIncPrice))
        return;
    if (total_stamina_text_show) total_stamina_text_show->text = framed("", default_saved_stamina, "%");
    set_text(show_price_btn_stamina_text, std::to_string(buy_price_stamina_storething));
    show_score_or_money();
}

// ---------------------------------------------------------------- outfits

void Player_Tps_Controller::change_material_texture(const std::string& texture_to_be_selected) {
    const std::string& name = texture_to_be_selected;
    for (clothes_store_system& c : clothes_system) {
        if (c.texture != name) continue;
        // Ownership is tested before the price, so changing back to a bought outfit never reaches
        // try_spend.
        if (Save_Playerpref::Get_Save_string(name) == name) {
            // Owned: worn for nothing, on the hero and on the market's preview model.
            Save_Playerpref::Save_string(foundation::keys::kClothesSave, name);
            if (Player_render) Player_render->material.main_texture = name;
            if (Player_clone_render_market) Player_clone_render_market->material.main_texture = name;
        } else if (Money::try_spend(c.amount_to_buy_this_dress)) {
            // Reached only once the outfit is paid for. Two keys are written: the worn outfit, and
            // the self-named mark that makes later choices free and lets start_store show the
            // equipped button.
            if (Player_render) Player_render->material.main_texture = name;
            Save_Playerpref::Save_string(foundation::keys::kClothesSave, name);
            Save_Playerpref::Save_string(name, name);
            show_score_or_money();
            show(c.buy_button, false);
            show(c.equipped_btn, true);
        }
    }
}

void Player_Tps_Controller::just_show_reel_on_player(const std::string& texture_to_be_selected) {
    // Touches the preview model alone. Nothing is spent or stored, so the hero keeps the worn
    // outfit while the player looks at others.
    for (const clothes_store_system& c : clothes_system) {
        if (c.texture == texture_to_be_selected && Player_clone_render_market)
            Player_clone_render_market->material.main_texture = c.texture;
    }
}

// ---------------------------------------------------------------- combo sets

void Player_Tps_Controller::buy_combo_set(Melee_Combos_Selection set, int price,
                                          const vc::Weak<vc::GameObject>& buy_btn,
                                          const vc::Weak<vc::GameObject>& equipped_btn, const char* mark) {
    getting_score = Money::balance();
    // All changes to the hero's weapons come after this line, so a refused purchase leaves the
    // held gun in hand.
    if (getting_score < price || !Money::try_spend(price)) return;
    show_score_or_money();
    // Needs the held gun's name, so it must run before gun_name_selected is cleared below.
    if (!gun_name_selected.empty()) set_gun_bool(gun_name_selected, false);
    for (Guns& g : guns) {
        if (g.Gun) g.Gun->set_active(false);
    }
    // Name and reference are dropped together; an empty name is also what tells
    // after_ammunition_upgrade that no gun is held.
    gun_name_selected.clear();
    Gun_Selected.reset();
    melee_combo_selected = set;
    melee_attack = true;
    show(buy_btn, false);
    show(equipped_btn, true);
    // The mark is its own key and value, the form start_store compares against to show the set as
    // owned.
    Save_Playerpref::Save_string(mark, mark);
}

void Player_Tps_Controller::fight_combo2_Buy() {
    buy_combo_set(Melee_Combos_Selection::melee_combo2, price_combo_2, buy_combo2_btn, Equipped_combo2_btn,
                  foundation::keys::kCombo2);
}

void Player_Tps_Controller::fight_combo3_Buy() {
    buy_combo_set(Melee_Combos_Selection::melee_combo3, price_combo_3, buy_combo3_btn, Equipped_combo3_btn,
                  foundation::keys::kCombo3);
}

}  // namespace hero
