/*
 * Ends the opening panel: asks for an interstitial, then shows controls and hides tutorialP.
 */
#include "spider/Tuts.h"

#include "platform/ads/AdService.h"
#include "platform/core/Scene.h"
#include "spider/StoryHelpers.h"

namespace spider {

Tuts::Tuts() {
    bind("disable", &Tuts::disable);
}

void Tuts::disable() {
    vc::ads(scene()).show_interstitial();
    set_active(controls, true);
    set_active(tutorialP, false);
}

}  // namespace spider
