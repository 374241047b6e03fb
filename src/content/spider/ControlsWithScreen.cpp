/*
 * Polls the screen each update and acts just when its state changes; an empty screen reference
 * counts as away.
 */
#include "content/spider/ControlsWithScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TouchControls.h"

namespace content::spider {

void ControlsWithScreen::update() {
    const bool away = !screen || !screen->active_in_hierarchy();
    if (away == away_) return;
    away_ = away;
    auto& touch = scene().system<vc::TouchControls>();
    if (away) {
        touch.release_all();
        for (vc::TouchControl& c : touch.controls()) {
            // Controls that were already hidden are not recorded, so they stay hidden when the
            // screen returns.
            if (!c.visible) continue;
            c.visible = false;
            hidden_.push_back(c.name);
        }
        return;
    }
    for (const std::string& name : hidden_) touch.set_visible(name, true);
    hidden_.clear();
}

}  // namespace content::spider
