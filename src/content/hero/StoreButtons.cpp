/*
 * Builds the market's store widgets and ties them to the hero controller in both directions. Each
 * button calls a controller operation by its name, mostly with a gun or texture name as argument,
 * and the labels and buttons are written back into the controller's gun, outfit and combo fields
 * so that it can update them later. Maker does the creating and binding, and one function per
 * section decides the layout. The controller's guns, outfits and icons must be filled beforehand,
 * because the sections loop over them and an empty list yields no widgets.
 */
#include "content/hero/StoreButtons.h"

#include <string>

#include "hero/Player_Tps_Controller.h"
#include "hero/gun_on.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"

namespace content::hero {

namespace {

// Used as the anchor of every fixed box, which is why all positions in this code are offsets from
// the parent's middle, with positive y upwards.
const vc::Vec2 kCentre{0.5f, 0.5f};
const vc::Color kButtonColour{0.15f, 0.45f, 0.85f, 1.0f};
const vc::Color kPanelColour{0.05f, 0.08f, 0.12f, 0.85f};

// `before` and the number, appended piece by piece (GCC 12 warns falsely about `"$" + to_string`).
std::string with_number(const char* before, int number) {
    std::string t = before;
    t += std::to_string(number);
    return t;
}

// Every piece is placed from its parent's centre, in pixels of the 1280x720 layout.
class Maker {
public:
    // Holds only references, so a Maker must not outlive the scene or the controller. It is a
    // local of build_store_buttons and is passed down by reference.
    Maker(vc::Scene& scene, ::hero::Player_Tps_Controller& c) : scene_(scene), c_(c) {}

    // The base of text and button: both start from a box and then add their own components to it.
    vc::GameObject& box(const std::string& name, vc::GameObject& parent, vc::Vec2 size, vc::Vec2 at) {
        vc::GameObject& o = scene_.create_object(name, &parent);
        o.add_component<vc::UiElement>().set_fixed(kCentre, size, at);
        return o;
    }
    vc::Label& text(const std::string& name, vc::GameObject& parent, vc::Vec2 size, vc::Vec2 at,
                    const std::string& words, float font = 22.0f) {
        auto& l = box(name, parent, size, at).add_component<vc::Label>();
        l.text = words;
        l.font_size = font;
        return l;
    }
    // A button calling the controller's `operation`; `caption` is its label (returned through
    // `caption_out` when the caption is a store label the controller rewrites).
    vc::Button& button(const std::string& name, vc::GameObject& parent, vc::Vec2 size, vc::Vec2 at,
                       const std::string& caption, const std::string& operation, vc::OpArg arg = {},
                       vc::Label** caption_out = nullptr) {
        // The background image, the Button and the click binding share one object; the caption is
        // a child, so hiding the object hides everything.
        vc::GameObject& o = box(name, parent, size, at);
        o.add_component<vc::Image>().color = kButtonColour;
        auto& b = o.add_component<vc::Button>();
        // The operation is looked up by its string, so renaming a controller method means changing
        // the string here as well. An empty name binds nothing and leaves the caller to add its
        // own listener, as build_gun_list does for its entries.
        if (!operation.empty()) b.on_click.add(c_, operation, std::move(arg));
        // The caption is 8 smaller than the button each way and centred, leaving a margin of 4 on
        // every side: a 110x48 button gets a 102x40 label.
        vc::Label& l = text(name + "Caption", o, size - vc::Vec2{8.0f}, vc::Vec2{0.0f}, caption);
        if (caption_out) *caption_out = &l;
        return b;
    }
    vc::GameObject& group(const std::string& name, vc::GameObject& parent) {
        vc::GameObject& o = scene_.create_object(name, &parent);
        // Stretched over the parent, so the group shares the market's centre and the offsets used
        // inside it are really offsets from the market's middle.
        o.add_component<vc::UiElement>().stretch();
        return o;
    }

private:
    vc::Scene& scene_;
    ::hero::Player_Tps_Controller& c_;
};

// One gun's detail panel: the figure, cap and upgrade button (its caption is the price) of each
// upgrade, the equip button and, as the last child, the buy button.
vc::GameObject& gun_detail(Maker& m, vc::GameObject& parent, ::hero::Guns& g) {
    // The gun's name prefixes every widget and is also the argument of the gun's operations.
    // StoreLinks searches for "<gun>Detail", so that suffix must stay the same in both places.
    const std::string n = g.name();
    // Centred at -120 and 470 wide, the panel spans -355 to 115, clear of the gun entries, which
    // end at -530 + 85 = -445. All the panels share this spot, so only one should be active at a
    // time.
    vc::GameObject& panel = m.box(n + "Detail", parent, vc::Vec2{470.0f, 440.0f}, vc::Vec2{-120.0f, 0.0f});
    panel.add_component<vc::Image>().color = kPanelColour;
    m.text(n + "Name", panel, vc::Vec2{300.0f, 40.0f}, vc::Vec2{-60.0f, 185.0f}, n, 30.0f);
    g.gun_price_text.reset(&m.text(n + "Price", panel, vc::Vec2{140.0f, 40.0f}, vc::Vec2{150.0f, 185.0f}, "0$", 26.0f));
    // The members are references into the gun's own fields, so resetting them in the loop fills
    // the gun directly. The cap is a pointer because the bullets row has none.
    struct Row {
        const char* what;
        vc::Weak<vc::Label>& figure;
        vc::Weak<vc::Label>* cap;
        vc::Weak<vc::Label>& cost;
        vc::Weak<vc::Button>& button;
        const char* operation;
    };
    Row rows[] = {
        {"Damage", g.gun_damage_text_store, &g.gun_max_damage_text_store, g.damage_increment_cost_text_store,
         g.damage_increment_btn, "damage_increment_store"},
        {"ClipSize", g.gun_clipsize_text_store, &g.gun_max_clipsize_text_store, g.clipsize_increment_cost_text_store,
         g.clipsize_increment_btn, "clipsize_increment_store"},
        {"Bullets", g.gun_bullets_text_store, nullptr, g.bullets_increment_cost_text_store, g.bullets_increment_btn,
         "bullets_increment_store"},
        {"Range", g.gun_range_text_store, &g.gun_max_range_text_store, g.range_increment_cost_text_store,
         g.range_increment_btn, "gunrange_increment_store"},
    };
    // Rows go down by 62: 115, 53, -9 and -71. The last upgrade button ends at -95, above the
    // equip and buy buttons, whose top edge is at -147. A fifth row at -133 would run into them.
    float y = 115.0f;
    for (Row& r : rows) {
        const std::string base = n + r.what;
        r.figure.reset(&m.text(base + "Text", panel, vc::Vec2{230.0f, 40.0f}, vc::Vec2{-110.0f, y}, r.what));
        if (r.cap) r.cap->reset(&m.text(base + "Max", panel, vc::Vec2{110.0f, 40.0f}, vc::Vec2{50.0f, y}, ""));
        vc::Label* cost = nullptr;
        // The caption label doubles as the price label. It shows "+" until the controller writes a
        // price through the handle stored just below.
        vc::Button& b = m.button(base + "Up", panel, vc::Vec2{110.0f, 48.0f}, vc::Vec2{170.0f, y}, "+", r.operation,
                                 vc::OpArg(n), &cost);
        r.cost.reset(cost);
        b.interactable = false;  // usable once the gun is owned
        r.button.reset(&b);
        y -= 62.0f;
    }
    vc::Button& equip = m.button(n + "Equip", panel, vc::Vec2{180.0f, 56.0f}, vc::Vec2{-110.0f, -175.0f}, "Equip",
                                 "Equipped", vc::OpArg(n));
    equip.game_object().set_active(false);  // shown once owned
    g.Eqp_btn.reset(&equip.game_object());
    // Anything new on the panel has to be created above this line, or the buy button stops being
    // the last child. Equip spans -200 to -20 and Buy 20 to 200, so they sit side by side.
    g.buy_btn.reset(
        &m.button(n + "Buy", panel, vc::Vec2{180.0f, 56.0f}, vc::Vec2{110.0f, -175.0f}, "Buy", "Buy", vc::OpArg(n)));
    return panel;
}

// Works in two passes: first an entry and a panel for each gun, then the links between them.
void build_gun_list(Maker& m, vc::GameObject& group, ::hero::Player_Tps_Controller& c) {
    std::vector<vc::GameObject*> details;
    std::vector<::hero::gun_on*> entries;
    float y = 200.0f;
    for (::hero::Guns& g : c.guns) {
        // Entries go down by 70 from 200. Four guns reach y = -10; a fifth at -80 would overlap
        // the health button, whose top edge is at -82 in the same column.
        vc::Button& entry = m.button(g.name(), group, vc::Vec2{170.0f, 56.0f}, vc::Vec2{-530.0f, y}, g.name(), "");
        auto& on = entry.game_object().add_component<::hero::gun_on>();
        // The click goes to the entry's own gun_on and not to the controller, hence the empty
        // operation name above.
        entry.on_click.add(on, "press");
        entries.push_back(&on);
        details.push_back(&gun_detail(m, group, g));
        y -= 70.0f;
    }
    // Needs all the panels to exist, since each entry lists every panel but its own. With three
    // guns, entry 1 opens panel 1 and lists 0 and 2. Both vectors are filled together, so an index
    // means the same gun in each.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i]->gun_detail.reset(details[i]);
        for (std::size_t j = 0; j < details.size(); ++j) {
            if (j != i) entries[i]->other_gun_details.emplace_back(details[j]);
        }
        details[i]->set_active(i == 0);  // the first gun's panel is open when the market opens
    }
}

// Shares the gun list's column and group. The amount is read once, when the caption is made: an
// increment of 10 reads "Health +10" from then on. The prices start as "0" and are left for the
// controller to write.
void build_hero_upgrades(Maker& m, vc::GameObject& group, ::hero::Player_Tps_Controller& c) {
    const float x = -530.0f;
    m.button("BuyHealth", group, vc::Vec2{170.0f, 56.0f}, vc::Vec2{x, -110.0f},
             with_number("Health +", c.player_health_increment_storething), "health_increment_functionality");
    c.show_price_btn_health_text.reset(
        &m.text("HealthPrice", group, vc::Vec2{170.0f, 34.0f}, vc::Vec2{x, -155.0f}, "0"));
    m.button("BuyStamina", group, vc::Vec2{170.0f, 56.0f}, vc::Vec2{x, -210.0f},
             with_number("Stamina +", c.player_stamina_increment_storething), "stamina_increment_functionality");
    c.show_price_btn_stamina_text.reset(
        &m.text("StaminaPrice", group, vc::Vec2{170.0f, 34.0f}, vc::Vec2{x, -255.0f}, "0"));
}

// The texture name serves as caption, as part of the widget names and as the argument of all three
// operations, so each outfit needs its own.
void build_outfits(Maker& m, vc::GameObject& group, ::hero::Player_Tps_Controller& c) {
    float y = 200.0f;
    for (::hero::clothes_store_system& outfit : c.clothes_system) {
        const std::string& t = outfit.texture;
        m.button("Try_" + t, group, vc::Vec2{220.0f, 50.0f}, vc::Vec2{290.0f, y}, t, "just_show_reel_on_player",
                 vc::OpArg(t));
        vc::Button& buy =
            m.button("Buy_" + t, group, vc::Vec2{150.0f, 50.0f}, vc::Vec2{490.0f, y},
                     with_number("$", outfit.amount_to_buy_this_dress), "change_material_texture", vc::OpArg(t));
        // Lies exactly on top of the buy button and calls the same operation with the same
        // argument. Only one of the two should be active, so this one starts hidden and both are
        // stored in the outfit for swapping.
        vc::Button& wear = m.button("Wear_" + t, group, vc::Vec2{150.0f, 50.0f}, vc::Vec2{490.0f, y}, "Wear",
                                    "change_material_texture", vc::OpArg(t));
        wear.game_object().set_active(false);  // shown once owned
        outfit.buy_button.reset(&buy.game_object());
        outfit.equipped_btn.reset(&wear.game_object());
        y -= 60.0f;
    }
}

void build_combo_sets(Maker& m, vc::GameObject& group, ::hero::Player_Tps_Controller& c) {
    // Finds a selection icon by its object's name, skipping empty slots. The result is null when
    // there is none, and the "Use" button then carries that null as its argument.
    auto icon = [&](const char* name) -> vc::GameObject* {
        for (const auto& i : c.instant_selection_icons) {
            if (i && i->name() == name) return i.get();
        }
        return nullptr;
    };
    struct Set {
        const char* name;
        const char* caption;
        int price;
        const char* buy_op;
        const char* choose_op;
        vc::Weak<vc::GameObject>& buy;
        vc::Weak<vc::GameObject>& equipped;
    };
    // The name must equal the icon's object name, while the caption is only what the player reads.
    // The last two members refer to the controller's fields, which the loop fills.
    Set sets[] = {{"Combo2", "Street", c.price_combo_2, "fight_combo2_Buy", "fight_combo2_Equipped", c.buy_combo2_btn,
                   c.Equipped_combo2_btn},
                  {"Combo3", "Master", c.price_combo_3, "fight_combo3_Buy", "fight_combo3_Equipped", c.buy_combo3_btn,
                   c.Equipped_combo3_btn}};
    float y = -110.0f;
    for (Set& s : sets) {
        m.text(std::string(s.name) + "Name", group, vc::Vec2{220.0f, 50.0f}, vc::Vec2{290.0f, y}, s.caption, 26.0f);
        vc::Button& buy = m.button(std::string("Buy") + s.name, group, vc::Vec2{150.0f, 50.0f}, vc::Vec2{490.0f, y},
                                   with_number("$", s.price), s.buy_op);
        // Buying passes no argument, but choosing passes the icon object. The button shares the
        // buy button's place and, like an outfit's "Wear", starts hidden.
        vc::Button& use = m.button(std::string("Use") + s.name, group, vc::Vec2{150.0f, 50.0f}, vc::Vec2{490.0f, y},
                                   "Use", s.choose_op, vc::OpArg(icon(s.name)));
        use.game_object().set_active(false);  // shown once bought
        s.buy.reset(&buy.game_object());
        s.equipped.reset(&use.game_object());
        y -= 70.0f;
    }
}

}  // namespace

// The returned pointers don't own the groups, which are children of `market` and go away with it.
// The groups are all left active; showing one at a time is up to the caller.
StoreGroups build_store_buttons(vc::Scene& scene, vc::GameObject& market, ::hero::Player_Tps_Controller& c) {
    Maker m(scene, c);
    StoreGroups groups;
    groups.guns = &m.group("GunStore", market);
    build_gun_list(m, *groups.guns, c);
    build_hero_upgrades(m, *groups.guns, c);
    groups.clothes = &m.group("ClothesStore", market);
    build_outfits(m, *groups.clothes, c);
    groups.combos = &m.group("ComboStore", market);
    build_combo_sets(m, *groups.combos, c);
    return groups;
}

}  // namespace content::hero
