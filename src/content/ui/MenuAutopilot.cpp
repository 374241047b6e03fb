#include "content/ui/MenuAutopilot.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace content::ui {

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

void MenuAutopilot::on_disable() {
    // A touch left down would hold the button pressed (and block the next touch) while switched off.
    touch_.lift(input());
}

void MenuAutopilot::update() {
    // The touch of the frame before is lifted where it went down: the button under it is clicked
    // now, and the moment to the next step starts. One touch at a time, so a finger lifted on
    // this frame goes down again on a later one.
    const bool lifting = touch_.down();
    touch_.lift(input());
    if (!enabled_for_run) return;
    follow_markers();
    if (lifting) {
        wait_ = step_seconds;
        return;
    }
    const float dt = time().unscaled_delta_time();
    wait_ -= dt;
    // A button read for a moment is touched a frame before the moment ends, so that the touch
    // lifts, and the button clicks, as it ends.
    if (wait_ > (reading_ ? dt : 0.0f)) return;
    // A tutorial step or a tip is read for a moment before its button is pressed; so are the
    // buttons the markers point at.
    static constexpr const char* kCityButtons[] = {"TutorialContinue", "TipOk"};
    for (const char* name : kCityButtons) {
        if (TouchTap::reachable(scene(), name)) {
            press_after_reading(name, reading_seconds);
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
        if (marker_shown(p.marker) && TouchTap::reachable(scene(), p.button)) {
            press_after_reading(p.button, step_seconds);
            return;
        }
    }
    static constexpr const char* kSteps[] = {"ConsentAccept", "OfferButton", "PlayButton", "CityButton"};
    if (step_ >= static_cast<int>(std::size(kSteps))) return;
    if (!TouchTap::reachable(scene(), kSteps[step_])) {
        // The consent panel does not show once accepted: that step is skipped.
        if (step_ == 0 && TouchTap::reachable(scene(), "PlayButton")) ++step_;
        return;
    }
    if (press_after_reading(kSteps[step_], step_seconds)) ++step_;
}

bool MenuAutopilot::press_after_reading(const char* button, float seconds) {
    if (!reading_) {
        reading_ = true;
        wait_ = seconds;
        return false;
    }
    if (!touch_.tap(scene(), input(), button)) return false;
    reading_ = false;
    return true;
}

}  // namespace content::ui
