#include "content/hero/HeroHud.h"

#include <string>

#include "hero/Cash_Manager.h"
#include "hero/PlayerFightInput.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiElement.h"

namespace content::hero {

namespace {

// Anchors of the 1280x720 layout.
const vc::Vec2 kTopLeft{0.0f, 1.0f};
const vc::Vec2 kTopRight{1.0f, 1.0f};
const vc::Vec2 kCentre{0.5f, 0.5f};

class Hud {
public:
    Hud(vc::Scene& scene, ::hero::Player_Tps_Controller& c) : scene_(scene), c_(c) {}

    vc::GameObject& element(const std::string& name, vc::GameObject& parent, vc::Vec2 anchor, vc::Vec2 size,
                            vc::Vec2 position) {
        vc::GameObject& o = scene_.create_object(name, &parent);
        o.add_component<vc::UiElement>().set_fixed(anchor, size, position);
        return o;
    }
    vc::Image& image(const std::string& name, vc::GameObject& parent, vc::Vec2 anchor, vc::Vec2 size, vc::Vec2 position,
                     vc::Color color) {
        vc::GameObject& o = element(name, parent, anchor, size, position);
        auto& i = o.add_component<vc::Image>();
        i.color = color;
        return i;
    }
    template <class L = vc::Label>
    L& label(const std::string& name, vc::GameObject& parent, vc::Vec2 anchor, vc::Vec2 size, vc::Vec2 position,
             const std::string& text, float font_size = 24.0f) {
        vc::GameObject& o = element(name, parent, anchor, size, position);
        auto& l = o.add_component<L>();
        l.text = text;
        l.font_size = font_size;
        return l;
    }
    vc::Button& button(const std::string& name, vc::GameObject& parent, vc::Vec2 position, const std::string& caption,
                       const std::string& operation, vc::OpArg arg = {}, vc::Vec2 size = vc::Vec2{260.0f, 70.0f},
                       vc::Vec2 anchor = kCentre) {
        vc::GameObject& o = element(name, parent, anchor, size, position);
        o.add_component<vc::Image>().color = vc::Color{0.15f, 0.45f, 0.85f, 1.0f};
        auto& b = o.add_component<vc::Button>();
        b.on_click.add(c_, operation, std::move(arg));
        label(name + "Caption", o, kCentre, size - vc::Vec2{10.0f}, vc::Vec2{0.0f}, caption, 26.0f);
        return b;
    }
    // A full-screen dimmed panel with a title, hidden until the controller shows it.
    vc::GameObject& panel(const std::string& name, vc::GameObject& parent, const std::string& title) {
        vc::GameObject& p = scene_.create_object(name, &parent);
        p.add_component<vc::UiElement>().stretch();
        p.add_component<vc::Image>().color = vc::Color{0.0f, 0.0f, 0.0f, 0.6f};
        label(name + "Title", p, kCentre, vc::Vec2{800.0f, 80.0f}, vc::Vec2{0.0f, 140.0f}, title, 44.0f);
        p.set_active(false);
        return p;
    }
    // A bar: a dark back and a filled front whose fill shows current / maximum.
    vc::Image& bar(const std::string& name, vc::GameObject& parent, vc::Vec2 position, vc::Color color) {
        image(name + "Back", parent, kTopLeft, vc::Vec2{300.0f, 22.0f}, position, vc::Color{0.1f, 0.1f, 0.1f, 0.7f});
        vc::Image& front = image(name, parent, kTopLeft, vc::Vec2{300.0f, 22.0f}, position, color);
        front.type = vc::ImageType::Filled;
        front.fill_method = vc::FillMethod::Horizontal;
        return front;
    }

private:
    vc::Scene& scene_;
    ::hero::Player_Tps_Controller& c_;
};

const vc::Vec2 kBottomRight{1.0f, 0.0f};

// The ammunition display, the icon of what is held, the quick-selection panel (a button per gun
// in the order of the hero's guns and one per combo set) with its button, and the super-kick
// button beside a traffic car.
void build_fight_hud(Hud& h, vc::Scene& scene, vc::GameObject& foot, vc::GameObject& canvas,
                     ::hero::Player_Tps_Controller& c) {
    vc::GameObject& counter =
        h.element("BulletsCounter", foot, kTopLeft, vc::Vec2{220.0f, 50.0f}, vc::Vec2{150.0f, -120.0f});
    c.bullets_in_clip_remain.reset(
        &h.label("BulletsInClip", counter, kCentre, vc::Vec2{90.0f, 44.0f}, vc::Vec2{-50.0f, 0.0f}, "0", 34.0f));
    c.total_bullets.reset(
        &h.label("BulletsReserve", counter, kCentre, vc::Vec2{120.0f, 44.0f}, vc::Vec2{50.0f, 0.0f}, " / 0", 26.0f));
    counter.set_active(false);
    c.bullets_counter_object.reset(&counter);

    // What is held: one icon per gun and per combo set, named after it.
    vc::GameObject& icons = h.element("HeldIcons", foot, kTopLeft, vc::Vec2{200.0f, 40.0f}, vc::Vec2{360.0f, -120.0f});
    std::vector<std::string> names;
    for (const auto& g : c.guns) names.push_back(g.name());
    names.insert(names.end(), {"Combo1", "Combo2", "Combo3"});
    for (const std::string& n : names) {
        vc::Label& icon = h.label(n, icons, kCentre, vc::Vec2{200.0f, 40.0f}, vc::Vec2{0.0f}, n, 28.0f);
        icon.color = vc::Color{1.0f, 0.9f, 0.4f, 1.0f};
        icon.game_object().set_active(false);
        c.instant_selection_icons.emplace_back(&icon.game_object());
    }
    vc::GameObject* combo_icon[3] = {};
    for (const auto& icon : c.instant_selection_icons) {
        for (int i = 0; i < 3; ++i) {
            if (icon->name() == "Combo" + std::to_string(i + 1)) combo_icon[i] = icon.get();
        }
    }

    vc::GameObject& panel = h.panel("InstantActionPanel", canvas, "Pick a gun or a fighting style");
    float x = -390.0f;
    for (const auto& g : c.guns) {
        vc::Button& b = h.button("Pick" + g.name(), panel, vc::Vec2{x, 20.0f}, g.name(),
                                 "Equipped_guns_for_instant_action", vc::OpArg(g.name()), vc::Vec2{240.0f, 70.0f});
        b.interactable = false;  // usable once owned (Instant_action)
        c.instant_gun_buttons.emplace_back(&b);
        x += 260.0f;
    }
    h.button("PickCombo1", panel, vc::Vec2{-260.0f, -80.0f}, "Fists", "fight_combo1_Equipped", vc::OpArg(combo_icon[0]),
             vc::Vec2{240.0f, 70.0f});
    vc::Button& combo2 = h.button("PickCombo2", panel, vc::Vec2{0.0f, -80.0f}, "Street", "fight_combo2_Equipped",
                                  vc::OpArg(combo_icon[1]), vc::Vec2{240.0f, 70.0f});
    vc::Button& combo3 = h.button("PickCombo3", panel, vc::Vec2{260.0f, -80.0f}, "Master", "fight_combo3_Equipped",
                                  vc::OpArg(combo_icon[2]), vc::Vec2{240.0f, 70.0f});
    combo2.interactable = combo3.interactable = false;  // usable once bought
    c.Combo_2_instant_btn.reset(&combo2);
    c.Combo_3_instant_btn.reset(&combo3);
    h.button("CloseInstantAction", panel, vc::Vec2{0.0f, -180.0f}, "Close", "cross_instant_action_panel");
    c.instant_action_gun_combo_panel.reset(&panel);
    h.button("InstantAction", foot, vc::Vec2{-90.0f, -200.0f}, "Guns", "Instant_action", {}, vc::Vec2{140.0f, 56.0f},
             kTopRight);

    vc::Button& kick = h.button("SuperKick", foot, vc::Vec2{-480.0f, 250.0f}, "Kick car", "super_kick", {},
                                vc::Vec2{160.0f, 60.0f}, kBottomRight);
    kick.game_object().set_active(false);
    c.kick_btn.reset(&kick.game_object());
    if (auto* input = c.game_object().get_component<::hero::PlayerFightInput>())
        input->combo1_icon.reset(combo_icon[0]);

    // The on-screen fighting buttons beside the stick and "Fire": they hold the same named
    // buttons as their keys.
    auto& touch = scene.system<vc::TouchControls>();
    auto add = [&](const char* name, float dx, float dy, float r) {
        if (touch.find(name)) return;
        vc::TouchControl t;
        t.name = name;
        t.group = "foot";
        t.offset = {dx, dy};
        t.radius = r;
        touch.controls().push_back(t);
    };
    add("Reload", -250.0f, -330.0f, 38.0f);
    add("Laser", -370.0f, -200.0f, 38.0f);
    add("Punch", -380.0f, -320.0f, 44.0f);
    add("Kick", -500.0f, -110.0f, 38.0f);
}

// Flight and the football form: buttons that say what a press does now ("Fly" or "Land",
// "Football" or "Hero") take the place of the round on-screen "Fly" and "Football" controls; the
// keys of those controls press the shown button.
void build_power_buttons(Hud& h, vc::Scene& scene, vc::GameObject& foot, ::hero::Player_Tps_Controller& c) {
    auto power = [&](const char* name, vc::Vec2 position, const char* caption, const char* operation, bool on) {
        vc::Button& b = h.button(name, foot, position, caption, operation, {}, vc::Vec2{120.0f, 56.0f}, kBottomRight);
        b.game_object().set_active(on);
        return &b.game_object();
    };
    c.flyon_btn.reset(power("FlyButton", vc::Vec2{-250.0f, 230.0f}, "Fly", "fly_click", true));
    c.flyoff_btn.reset(power("LandButton", vc::Vec2{-250.0f, 230.0f}, "Land", "fly_off", false));
    c.transform_on_btn.reset(
        power("FootballButton", vc::Vec2{-380.0f, 90.0f}, "Football", "Transform_to_football", true));
    c.transform_off_btn.reset(power("HeroButton", vc::Vec2{-380.0f, 90.0f}, "Hero", "Transform_back_to_player", false));
    auto& touch = scene.system<vc::TouchControls>();
    for (const char* replaced : {"Fly", "Football"}) {
        // Out of the "foot" group too, which is shown again after driving and behind panels.
        if (vc::TouchControl* t = touch.find(replaced)) t->group = "replaced_by_hud_buttons";
        touch.set_visible(replaced, false);
    }
    // The on-screen "Jump" holds the key "Space" too, as the space bar does: against a wall it
    // is the wall run's control.
    if (vc::TouchControl* jump = touch.find("Jump")) jump->also_key = "Space";
}

}  // namespace

vc::GameObject& build_hud_canvas(vc::Scene& scene) {
    vc::GameObject& canvas = scene.create_object("HUD");
    canvas.add_component<vc::Canvas>();
    // On the canvas, which is always on (hidden objects never start). Made before the hero, so
    // the starting cash is in the balance when the hero first shows it.
    canvas.add_component<::hero::Cash_Manager>();
    return canvas;
}

void build_hero_hud(vc::Scene& scene, vc::GameObject& canvas, ::hero::Player_Tps_Controller& c) {
    Hud h(scene, c);

    // The on-foot and driving controls (the touch controls draw the sticks and buttons).
    vc::GameObject& foot = scene.create_object("PlayerControlUI", &canvas);
    foot.add_component<vc::UiElement>().stretch();
    c.player_control_ui.reset(&foot);
    vc::GameObject& drive = scene.create_object("DriveCarUI", &canvas);
    drive.add_component<vc::UiElement>().stretch();
    drive.set_active(false);
    c.drive_car_ui.reset(&drive);

    c.player_health_bar.reset(
        &h.bar("HealthBar", foot, vc::Vec2{190.0f, -40.0f}, vc::Color{0.85f, 0.15f, 0.15f, 1.0f}));
    c.total_health_text_show.reset(&h.label<vc::RichLabel>("HealthText", foot, kTopLeft, vc::Vec2{100.0f, 30.0f},
                                                           vc::Vec2{400.0f, -40.0f}, "100%", 22.0f));
    c.player_stamina_bar.reset(
        &h.bar("StaminaBar", foot, vc::Vec2{190.0f, -72.0f}, vc::Color{0.2f, 0.6f, 0.95f, 1.0f}));
    c.total_stamina_text_show.reset(&h.label<vc::RichLabel>("StaminaText", foot, kTopLeft, vc::Vec2{100.0f, 30.0f},
                                                            vc::Vec2{400.0f, -72.0f}, "100%", 22.0f));
    c.total_score_gameplay.reset(&h.label<vc::RichLabel>("MoneyText", foot, kTopRight, vc::Vec2{260.0f, 40.0f},
                                                         vc::Vec2{-150.0f, -40.0f}, "$0", 30.0f));
    h.image("AimMark", foot, kCentre, vc::Vec2{8.0f, 8.0f}, vc::Vec2{0.0f}, vc::Color{1.0f, 1.0f, 1.0f, 0.9f});

    // Money notices: "+amount$" for a second each, stacked under the balance.
    for (int i = 0; i < 3; ++i) {
        vc::Label& notice = h.label("MoneyInformer" + std::to_string(i + 1), foot, kTopRight, vc::Vec2{200.0f, 34.0f},
                                    vc::Vec2{-150.0f, -80.0f - 34.0f * static_cast<float>(i)}, "+0$", 26.0f);
        notice.color = vc::Color{0.3f, 0.95f, 0.3f, 1.0f};
        notice.game_object().set_active(false);
        c.money_informer_text.emplace_back(&notice.game_object());
    }

    // The market's money and price labels, and the starting cash label.
    vc::GameObject& market = h.panel("MarketPanel", canvas, "Market");
    c.total_score_market.reset(&h.label<vc::RichLabel>("MarketMoney", market, kTopRight, vc::Vec2{260.0f, 40.0f},
                                                       vc::Vec2{-150.0f, -40.0f}, "$0", 30.0f));
    c.show_price_btn_health_text.reset(
        &h.label("HealthPrice", market, kCentre, vc::Vec2{200.0f, 40.0f}, vc::Vec2{-200.0f, 0.0f}, "0"));
    c.show_price_btn_stamina_text.reset(
        &h.label("StaminaPrice", market, kCentre, vc::Vec2{200.0f, 40.0f}, vc::Vec2{200.0f, 0.0f}, "0"));
    vc::Label& cash_label =
        h.label("CashText", market, kTopLeft, vc::Vec2{260.0f, 40.0f}, vc::Vec2{150.0f, -40.0f}, "$0");
    canvas.get_component<::hero::Cash_Manager>()->score_text.reset(&cash_label);

    // Out of health: time stops until one of the answers.
    vc::GameObject& health_offer = h.panel("HealthRewardPanel", canvas, "Out of health");
    h.button("WatchHealth", health_offer, vc::Vec2{-150.0f, -40.0f}, "Watch for health", "watch_reward_health");
    h.button("CrossHealth", health_offer, vc::Vec2{150.0f, -40.0f}, "No thanks", "cross_health");
    c.health_reward_panel.reset(&health_offer);

    vc::GameObject& stamina_offer = h.panel("StaminaRewardPanel", canvas, "Out of stamina");
    h.button("WatchStamina", stamina_offer, vc::Vec2{-150.0f, -40.0f}, "Watch for stamina", "watch_reward_stamina");
    h.button("CrossStamina", stamina_offer, vc::Vec2{150.0f, -40.0f}, "No thanks", "cross_stamina");
    c.stamina_reward_panel.reset(&stamina_offer);

    vc::GameObject& lose = h.panel("LosePanel", canvas, "Knocked out");
    vc::Button& pay = h.button("RetrieveMoney", lose, vc::Vec2{-150.0f, -40.0f}, "Get up", "Retrieve_with_money");
    c.retrieve_money_btn.reset(&pay);
    c.money_revive_deduction_text.reset(&h.label<vc::RichLabel>(
        "ReviveDeduction", lose, kCentre, vc::Vec2{260.0f, 40.0f}, vc::Vec2{-150.0f, -100.0f}, "-0$", 26.0f));
    h.button("RetrieveVideo", lose, vc::Vec2{150.0f, -40.0f}, "Watch to get up", "Retrieve_With_Rewarded_video");
    c.lose_panel.reset(&lose);

    build_fight_hud(h, scene, foot, canvas, c);

    // Cars: "Get in" beside a car's door (as the "Car" control), "Get out" while driving.
    vc::Button& get_in = h.button("CarDriveButton", foot, vc::Vec2{-480.0f, 330.0f}, "Get in", "drive_car", {},
                                  vc::Vec2{160.0f, 60.0f}, kBottomRight);
    get_in.game_object().set_active(false);
    c.car_drive_btn.reset(&get_in.game_object());
    vc::Button& get_out = h.button("CarExitButton", canvas, vc::Vec2{-90.0f, -200.0f}, "Get out", "Exit_car", {},
                                   vc::Vec2{160.0f, 60.0f}, kTopRight);
    get_out.game_object().set_active(false);
    c.car_exit_btn.reset(&get_out.game_object());

    build_power_buttons(h, scene, foot, c);
}

}  // namespace content::hero
