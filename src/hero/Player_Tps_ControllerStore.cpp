// The hero controller's store: what the market sold, read back at start-up (upgrade prices,
// owned and worn outfits, owned combo sets), and the gun save files.
#include <string>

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

namespace hero {

using controller_parts::framed;
using controller_parts::show;

namespace {

// The gun file's record: "serialized_objects" with its six members in this order.
const vc::NrbfLayout& gun_file_layout() {
    static const vc::NrbfLayout layout{"serialized_objects",
                                       {{"gun_prize_data", vc::NrbfType::Int32},
                                        {"total_bullets_data", vc::NrbfType::Int32},
                                        {"clip_size_data", vc::NrbfType::Int32},
                                        {"damage_data", vc::NrbfType::Int32},
                                        {"gun_range_data", vc::NrbfType::Int32},
                                        {"equipped_or_not", vc::NrbfType::Boolean}}};
    return layout;
}

void set_text(const vc::Weak<vc::Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}
void set_usable(const vc::Weak<vc::Button>& button, bool usable) {
    if (button) button->interactable = usable;
}

}  // namespace

void Player_Tps_Controller::start_store() {
    if (const int p = Save_Playerpref::Get_Save_int(foundation::keys::kHealthIncPrice); p != 0)
        buy_price_health_storething = p;
    if (show_price_btn_health_text) show_price_btn_health_text->text = std::to_string(buy_price_health_storething);
    if (const int p = Save_Playerpref::Get_Save_int(foundation::keys::kStaminaIncPrice); p != 0)
        buy_price_stamina_storething = p;
    if (show_price_btn_stamina_text) show_price_btn_stamina_text->text = std::to_string(buy_price_stamina_storething);

    Save_Playerpref::Save_string(foundation::keys::kP1Text, "p1_tex");

    // Owned outfits show their "equipped" button; the stored outfit is worn.
    for (const clothes_store_system& c : clothes_system) {
        if (Save_Playerpref::Get_Save_string(c.texture) == c.texture) {
            show(c.buy_button, false);
            show(c.equipped_btn, true);
        }
    }
    const std::string worn = Save_Playerpref::Get_Save_string(foundation::keys::kClothesSave);
    for (const std::string& texture : clothes_texture) {
        if (texture == worn) {
            if (Player_render) Player_render->material.main_texture = texture;
            break;
        }
    }

    load_gun_files();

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
    for (std::size_t i = 0; i < guns.size(); ++i) {
        const std::string name = guns[i].name();
        Load(name);
        if (loaded) continue;
        const Guns& g = guns[i];
        Save_ALL(name, g.gun_prize, g.total_bullets, g.clip_size, g.damage, g.gun_Range, g.equipped_gun_bool);
        Load(name);
    }
}

bool Player_Tps_Controller::Save_ALL(const std::string& filename, int gun_prize, int total_bullets_, int clip_size,
                                     int damage, int gun_range, bool equipped) {
    if (filename.empty() || engine().data_dir().empty()) return false;  // no gun, or nowhere to keep files
    vc::NrbfRecord record;
    record.class_name = "serialized_objects";
    record.add_int32("gun_prize_data", gun_prize)
        .add_int32("total_bullets_data", total_bullets_)
        .add_int32("clip_size_data", clip_size)
        .add_int32("damage_data", damage)
        .add_int32("gun_range_data", gun_range)
        .add_bool("equipped_or_not", equipped);
    const std::string error = vc::SaveFolder(engine().data_dir()).write(filename + ".dat", record);
    if (!error.empty()) engine().log().warn(error);
    return error.empty();
}

void Player_Tps_Controller::Load(const std::string& filename) {
    loaded = false;
    if (filename.empty() || engine().data_dir().empty()) return;
    vc::SaveFolder folder(engine().data_dir());
    const vc::SaveFolder::ReadResult r = folder.read(filename + ".dat", &gun_file_layout());
    if (r.status == vc::SaveFolder::ReadResult::Status::Refused) {
        // A file that does not hold the record is kept under another name and reported; the
        // designer values replace it at this start-up. One that cannot be moved is left alone.
        std::string moved;
        if (std::string why = folder.set_aside(filename + ".dat", moved); !why.empty()) {
            engine().log().warn("gun save refused (" + r.error + ") and left in place: " + why);
            loaded = true;
            return;
        }
        engine().log().warn("gun save refused (" + r.error + "); set aside as " + moved + ", written anew");
        return;
    }
    if (!r.loaded()) return;
    loaded = true;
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
        set_usable(g.damage_increment_btn, owned);
        set_usable(g.clipsize_increment_btn, owned);
        set_usable(g.bullets_increment_btn, owned);
        set_usable(g.range_increment_btn, owned);
        if (owned) {
            if (g.buy_btn) g.buy_btn->game_object().set_active(false);
            show(g.Eqp_btn, true);
        }
    }
}

}  // namespace hero
