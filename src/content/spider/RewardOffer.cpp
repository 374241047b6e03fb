/*
 * Binds "watch" for a button and passes the video's outcome on to another component by operation
 * name.
 */
#include "content/spider/RewardOffer.h"

#include "platform/ads/AdService.h"
#include "platform/core/Scene.h"

namespace content::spider {

RewardOffer::RewardOffer() {
    bind("watch", &RewardOffer::watch);
}

void RewardOffer::watch() {
    // The callback holds copies, not this object, so the panel may be gone when the video ends;
    // the weak target is tested again then.
    vc::Weak<vc::Component> t = target;
    const std::string op = operation;
    vc::ads(scene()).show_rewarded_video([t, op](bool completed) {
        if (completed && t) t->call(op);
    });
}

}  // namespace content::spider
