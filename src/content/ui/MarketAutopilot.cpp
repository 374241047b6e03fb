/*
 * Presses a fixed list of market buttons on a timer and reports the resulting state as text. A
 * step counts once its button is found, active and interactable, so a screen that opens late
 * delays the script instead of losing a press. The summary reads the market's own components, so
 * it also works without an autopilot and then reports zero reels.
 */
#include "content/ui/MarketAutopilot.h"

#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "ui/UI_Manager.h"
#include "ui/market_clothes_start_texture_selection.h"

namespace content::ui {

namespace {

// The named button when it is on screen and usable.
vc::Button* shown_button(vc::Scene& scene, const char* name) {
    vc::GameObject* o = scene.find(name);
    vc::Button* b = o ? o->get_component<vc::Button>() : nullptr;
    return b && b->is_active_and_enabled() && b->interactable ? b : nullptr;
}

// The order matters: a tab button can be pressed once the market is open, and the show-reel once
// the melee tab is. Index 3 is the show-reel that `update` counts, so keep the two in step.
constexpr const char* kPresses[] = {"MarketButton", "ClothesTabButton", "MeleeTabButton", "Combo3ShowReel",
                                    "GunsTabButton"};
bool shown(const vc::Weak<vc::GameObject>& o) {
    return o && o->active_in_hierarchy();
}

}  // namespace

void MarketAutopilot::update() {
    if (step_ >= static_cast<int>(std::size(kPresses))) return;
    clock_ += time().unscaled_delta_time();
    // With the defaults, steps 0 to 4 fall due at 1, 2, 3, 4 and 5 seconds. The clock keeps
    // running while a button is awaited, so overdue steps then follow at one per frame. Unscaled
    // time keeps the script going when the game is paused.
    if (clock_ < first_press_seconds + step_seconds * static_cast<float>(step_)) return;
    if (vc::Button* b = shown_button(scene(), kPresses[step_])) {
        b->click();
        if (step_ == 3) ++reels_;
        ++step_;
    }
}

std::string MarketAutopilot::summary(vc::Engine& engine) {
    if (!engine.scene()) return {};
    const ::ui::UI_Manager* m = engine.scene()->find_component<::ui::UI_Manager>(true);
    if (!m || !m->market_room_with_cam) return {};
    std::string tab = "none";
    // These are separate tests, not a chain, so if several tabs were shown the last match would be
    // reported.
    if (shown(m->guns_system)) tab = "guns";
    if (shown(m->clothes_system)) tab = "clothes";
    if (shown(m->melee_combat_system)) tab = "melee";
    const MarketAutopilot* pilot = engine.scene()->find_component<MarketAutopilot>(true);
    std::string preview = "none";
    if (const auto* c = engine.scene()->find_component<::ui::market_clothes_start_texture_selection>(true);
        c && c->player_clone)
        preview = c->player_clone->material.main_texture;
    return std::string("market=") + (shown(m->market_room_with_cam) ? "open" : "closed") + " market_tab=" + tab +
           " market_reels=" + std::to_string(pilot ? pilot->reels_ : 0) + " market_preview=" + preview;
}

}  // namespace content::ui
