/*
 * Joins two parts that are built separately, the market's screens and the hero's controller, by
 * looking objects up by name. It runs after both exist, pairs each gun with its button and panel,
 * and then wires the clicks.
 */
#include "content/hero/StoreLinks.h"

#include <string>
#include <vector>

#include "hero/Player_Tps_Controller.h"
#include "hero/gun_on.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "ui/UI_Manager.h"
#include "ui/market_clothes_start_texture_selection.h"

namespace content::hero {

namespace {

// Searches depth first and returns the first exact match, or null. The root itself isn't tested,
// and "Pistol" doesn't match "PistolDetail".
vc::GameObject* below(vc::GameObject& root, const std::string& name) {
    for (vc::Transform* child : root.transform().children()) {
        vc::GameObject& o = child->game_object();
        if (o.name() == name) return &o;
        if (vc::GameObject* deeper = below(o, name)) return deeper;
    }
    return nullptr;
}

void link_gun_list(vc::GameObject& guns_tab, ::hero::Player_Tps_Controller& c, vc::GameObject* pistol_btn_guidence) {
    struct Entry {
        vc::Button* button;
        vc::GameObject* detail;
    };
    std::vector<Entry> entries;
    for (const ::hero::Guns& g : c.guns) {
        vc::GameObject* entry = below(guns_tab, g.name());
        vc::GameObject* detail = below(guns_tab, g.name() + "Detail");
        // A gun joins the list only if its button and its panel are both found, so the loop below
        // needs no null checks.
        vc::Button* button = entry ? entry->get_component<vc::Button>() : nullptr;
        if (button && detail) entries.push_back({button, detail});
    }
    // Runs after the collecting loop because each entry must know all the other panels.
    for (const Entry& e : entries) {
        auto& on = e.button->game_object().add_component<::hero::gun_on>();
        on.gun_detail.reset(e.detail);
        for (const Entry& other : entries) {
            if (other.detail != e.detail) on.other_gun_details.emplace_back(other.detail);
        }
        // Matches the literal gun name, so renaming the pistol in the data drops the tutorial
        // marker.
        if (e.button->game_object().name() == "Pistol") on.pistol_btn_guidence.reset(pistol_btn_guidence);
        e.button->on_click.add(on, "press");
    }
}

}  // namespace

void link_store_to_market(vc::Scene& scene, ::ui::UI_Manager& market, ::hero::Player_Tps_Controller& c) {
    if (market.guns_system) link_gun_list(*market.guns_system, c, market.pistol_btn_guidence.get());
    if (auto* preview = scene.find_component<::ui::market_clothes_start_texture_selection>(true))
        c.Player_clone_render_market = preview->player_clone;
}

}  // namespace content::hero
