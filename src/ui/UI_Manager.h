#pragma once
// The screens over the city during play: the pause panel and its settings with the four
// graphics-quality presets, the money offer collected from the pause panel or the market, the
// market room with its tabs, the instant-buy panel and restarting the scene. It also sets and
// clears the game-wide pause flag the hero, the characters and the cars obey. Every operation is
// a button handler, bound by name.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Camera;
class GameObject;
class RichLabel;
}  // namespace vc

namespace ui {

// What one graphics-quality preset gives the population manager and the view (0 = best).
struct QualityPreset {
    int cars = 10;
    int human = 10;
    int radius_for_creating_ai_cars = 90;
    int radius_for_creating_ai_humans = 80;
    float far_clip = 220.0f;  // the gameplay camera's far clip and the renderer's draw distance
};

class UI_Manager : public vc::Component {
public:
    // Tutorial markers of the market steps.
    vc::Weak<vc::GameObject> market_button_guidence;
    vc::Weak<vc::GameObject> Guns_selection_guidence;
    vc::Weak<vc::GameObject> pistol_btn_guidence;
    vc::Weak<vc::GameObject> pausepanel;
    vc::Weak<vc::GameObject> settings_panel;
    vc::Weak<vc::GameObject> instant_buy_panel;
    vc::Weak<vc::Camera> player_cam;
    vc::Weak<vc::GameObject> selection_ui;  // the gameplay controls, hidden while the market is open
    vc::Weak<vc::GameObject> market_room_with_cam;
    vc::Weak<vc::GameObject> market_ui;
    vc::Weak<vc::GameObject> clothes_system;
    vc::Weak<vc::GameObject> guns_system;
    vc::Weak<vc::GameObject> melee_combat_system;
    vc::Weak<vc::RichLabel> total_score_pausepanel;
    vc::Weak<vc::RichLabel> total_score_market;
    vc::Weak<vc::RichLabel> text_mesh_reward_money_decide_text_pause;
    vc::Weak<vc::RichLabel> text_mesh_reward_money_decide_text_market;
    vc::Weak<vc::RichLabel> text_mesh_reward_money_decide_text_gameplay;
    int random_int_value = 0;                        // the current money offer
    int getting_score = 0;                           // the balance after the latest collected offer
    std::array<QualityPreset, 4> quality_presets{};  // the city's designer figures per level

    // Keeps a chosen quality level for the next start (the windowed game fills it in).
    static inline std::function<void(int level)> keep_quality;

    UI_Manager();

    void pause_panel();
    void resume_pause();
    void pause();
    void resume();
    void settings();
    void settingsoff();
    void cross_this_panel();
    void market_btn_click();
    void aftersometime();
    void guns_button_clicked();
    void clothes_button_clicked();
    void Melee_Combat_button_clicked();
    void Great_Quality() { quality(0); }
    void Normal_Quality() { quality(1); }
    void Low_Quality() { quality(2); }
    void VeryLow_Quality() { quality(3); }
    void show_rewarded_to_collect_money();
    void test();
    void Instant_Buy_things();
    void close_instant_buy();
    void restart();

    // "+" offer "$", e.g. "+750$".
    static std::string offer_text(int offer);

private:
    void quality(int level);
    void draw_offer(vc::RichLabel* first, vc::RichLabel* second);
    static void refresh_hero_money();
    // The on-screen sticks and buttons would sit over the panels: put away while a panel is open,
    // each one's own visibility brought back when play goes on (the driving and walking sets differ).
    void hide_touch_controls();
    void restore_touch_controls();
    std::vector<bool> touch_shown_;
    bool touch_hidden_ = false;
};

}  // namespace ui
