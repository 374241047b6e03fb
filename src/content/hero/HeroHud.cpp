#include "content/hero/HeroHud.h"

#include <string>

#include "hero/Cash_Manager.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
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
                       const std::string& operation) {
        vc::GameObject& o = element(name, parent, kCentre, vc::Vec2{260.0f, 70.0f}, position);
        o.add_component<vc::Image>().color = vc::Color{0.15f, 0.45f, 0.85f, 1.0f};
        auto& b = o.add_component<vc::Button>();
        b.on_click.add(c_, operation);
        label(name + "Caption", o, kCentre, vc::Vec2{250.0f, 60.0f}, vc::Vec2{0.0f}, caption, 26.0f);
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

    vc::GameObject& run_guide =
        h.element("RunJoystickGuide", foot, vc::Vec2{0.85f, 0.2f}, vc::Vec2{120.0f, 40.0f}, vc::Vec2{0.0f});
    run_guide.add_component<vc::Label>().text = "Hold Run";
    run_guide.set_active(false);
    c.run_joystick_guide.reset(&run_guide);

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
}

}  // namespace content::hero
