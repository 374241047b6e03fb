/*
 * Turns a button name into a pointer press and a later release at one stored point; down_ links
 * the two calls, so after a successful tap the next needs a lift first.
 */
#include "content/ui/TouchTap.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"

namespace content::ui {

vc::Button* TouchTap::reachable(vc::Scene& scene, std::string_view name) {
    const vc::UiSystem& ui = scene.system<vc::UiSystem>();
    for (vc::Button* b : scene.find_components<vc::Button>()) {
        vc::GameObject& o = b->game_object();
        // Several objects may share the name, so a hidden or disabled one is passed over and the
        // search goes on.
        if (o.name() != name || !b->is_active_and_enabled() || !b->interactable) continue;
        const auto* place = o.get_component<vc::UiElement>();
        // Requiring a UiElement here is what lets tap use it without a null check.
        if (place && ui.hit_test(place->screen_rect().center()) == b) return b;
    }
    return nullptr;
}

bool TouchTap::tap(vc::Scene& scene, vc::Input& input, std::string_view name) {
    if (down_) return false;
    vc::Button* b = reachable(scene, name);
    if (!b) return false;
    at_ = b->game_object().get_component<vc::UiElement>()->screen_rect().center();
    down_ = true;
    input.set_pointer(at_, true);
    return true;
}

void TouchTap::lift(vc::Input& input) {
    if (!down_) return;
    down_ = false;
    input.set_pointer(at_, false);
}

}  // namespace content::ui
