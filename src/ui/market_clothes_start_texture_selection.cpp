/*
 * Compares the saved outfit name with the known outfit textures once, at start, and dresses the
 * preview model in the one that matches.
 */
#include "ui/market_clothes_start_texture_selection.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/render/MeshRenderer.h"
#include "ui/PreviewFightEvents.h"

namespace ui {

market_clothes_start_texture_selection::market_clothes_start_texture_selection() {
    bind_ignored_fight_events(*this, PreviewEvents::WithFinishers);
}

void market_clothes_start_texture_selection::start() {
    const std::string worn = Save_Playerpref::Get_Save_string(foundation::keys::kClothesSave);
    // The renderer is checked here once, because the loop writes through it without a test of its
    // own.
    if (worn.empty() || !player_clone) return;
    for (const std::string& texture : clothes) {
        if (texture == worn) {
            player_clone->material.main_texture = texture;
            return;
        }
    }
}

}  // namespace ui
