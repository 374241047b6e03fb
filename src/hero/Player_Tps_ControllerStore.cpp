// The hero controller's store: what the market sold, read back at start-up (upgrade prices,
// owned and worn outfits, owned combo sets), and the gun save files.
#include <string>

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/Player_Tps_ControllerParts.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"

namespace hero {

using controller_parts::show;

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

    if (Save_Playerpref::Get_Save_string(foundation::keys::kCombo2) == foundation::keys::kCombo2) {
        show(buy_combo2_btn, false);
        show(Equipped_combo2_btn, true);
    }
    if (Save_Playerpref::Get_Save_string(foundation::keys::kCombo3) == foundation::keys::kCombo3) {
        show(buy_combo3_btn, false);
        show(Equipped_combo3_btn, true);
    }
}

}  // namespace hero
