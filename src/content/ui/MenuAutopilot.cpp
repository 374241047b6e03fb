#include "content/ui/MenuAutopilot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace content::ui {

namespace {
// The named button when it is on screen and usable.
vc::Button* shown_button(vc::Scene& scene, const char* name) {
    vc::GameObject* o = scene.find(name);
    vc::Button* b = o ? o->get_component<vc::Button>() : nullptr;
    return b && b->is_active_and_enabled() ? b : nullptr;
}
}  // namespace

bool MenuAutopilot::marker_shown(const char* name) {
    return scene().find(name) != nullptr;
}

// The controls the tutorial's markers point at, used as a player would: held through the next
// frame (the autopilot runs after the hero has read this frame's input).
void MenuAutopilot::follow_markers() {
    vc::Input& in = input();
    ++frame_;
    in.set_button_next_frame("Run", marker_shown("run_joystick_guide"));
    // A press is a change: down on one frame, up on the next.
    const bool press = frame_ % 2 == 0;
    in.set_button_next_frame("Jump", marker_shown("jump_joystick_guide") && press);
    in.set_button_next_frame("Fly", marker_shown("fly_btn_guide") && press);
    in.set_button_next_frame("Football", marker_shown("robot_transform_btn_guide") && press);
    in.set_button_next_frame("Fire", marker_shown("overview_joystick_guide"));
    if (marker_shown("rotate_cam_guide")) in.set_axis_next_frame("Mouse X", 0.5f);
    const bool steer = marker_shown("move_joystick_guide");
    if (steer || steering_) in.set_axis_next_frame("Vertical", steer ? 1.0f : 0.0f);
    steering_ = steer;
}

void MenuAutopilot::update() {
    if (!enabled_for_run) return;
    follow_markers();
    wait_ -= time().unscaled_delta_time();
    if (wait_ > 0.0f) return;
    // A tutorial step or a tip is read for a moment before its button is pressed; so are the
    // buttons the markers point at.
    static constexpr const char* kCityButtons[] = {"TutorialContinue", "TipOk"};
    for (const char* name : kCityButtons) {
        if (vc::Button* next = shown_button(scene(), name)) {
            press_after_reading(*next, reading_seconds);
            return;
        }
    }
    struct Pointed {
        const char* marker;
        const char* button;
    };
    static constexpr Pointed kPointed[] = {
        {"instant_selection_guidence", "InstantAction"},
        {"instant_pistol_selection_guidence", "PickPistol"},
        {"MarketButtonGuidence", "MarketButton"},
        {"GunsSelectionGuidence", "GunsTabButton"},
        {"PistolBtnGuidence", "Pistol"},
        {"pistol_buy_guidence", "PistolBuy"},
        {"exit_market_guidence", "MarketExit"},
    };
    for (const Pointed& p : kPointed) {
        vc::Button* b = marker_shown(p.marker) ? shown_button(scene(), p.button) : nullptr;
        if (b && b->interactable) {
            press_after_reading(*b, step_seconds);
            return;
        }
    }
    static constexpr const char* kSteps[] = {"ConsentAccept", "OfferButton", "PlayButton", "CityButton"};
    if (step_ >= static_cast<int>(std::size(kSteps))) return;
    vc::Button* b = shown_button(scene(), kSteps[step_]);
    if (!b) {
        // The consent panel does not show once accepted: that step is skipped.
        if (step_ == 0 && shown_button(scene(), "PlayButton")) ++step_;
        return;
    }
    if (press_after_reading(*b, step_seconds)) ++step_;
}

bool MenuAutopilot::press_after_reading(vc::Button& b, float seconds) {
    if (!reading_) {
        reading_ = true;
        wait_ = seconds;
        return false;
    }
    reading_ = false;
    b.click();
    wait_ = step_seconds;
    return true;
}

}  // namespace content::ui
