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

void MenuAutopilot::update() {
    if (!enabled_for_run) return;
    // In the city: hold Run while the tutorial's run marker is up.
    vc::GameObject* run_marker = scene().find("RunJoystickGuide");
    input().set_button("Run", run_marker != nullptr);
    wait_ -= time().unscaled_delta_time();
    if (wait_ > 0.0f) return;
    // A tutorial step is read for a moment before its continue button is pressed.
    if (vc::Button* next = shown_button(scene(), "TutorialContinue")) {
        if (!reading_) {
            reading_ = true;
            wait_ = reading_seconds;
            return;
        }
        reading_ = false;
        next->click();
        wait_ = step_seconds;
        return;
    }
    static constexpr const char* kSteps[] = {"ConsentAccept", "OfferButton", "PlayButton", "CityButton"};
    if (step_ >= static_cast<int>(std::size(kSteps))) return;
    vc::Button* b = shown_button(scene(), kSteps[step_]);
    if (!b) {
        // The consent panel does not show once accepted: that step is skipped.
        if (step_ == 0 && shown_button(scene(), "PlayButton")) ++step_;
        return;
    }
    // Each button is on screen a moment before it is pressed.
    if (!reading_) {
        reading_ = true;
        wait_ = step_seconds;
        return;
    }
    reading_ = false;
    b->click();
    ++step_;
    wait_ = step_seconds;
}

}  // namespace content::ui
