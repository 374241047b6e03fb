#pragma once
// The advertising calls the game makes (consent, initialise, interstitial, rewarded video with
// its completion), behind one small interface. The only implementation is the local stand-in
// (LocalAds): no advertising library, no network, ever.
#include <functional>

namespace vc {

class Scene;

class AdService {
public:
    virtual ~AdService() = default;
    // The player's answer to the consent question (personalised advertising or not).
    virtual void set_consent(bool personalised) = 0;
    virtual void initialize() = 0;
    virtual void show_interstitial() = 0;
    // `on_complete(true)` once the video has played to its end (the reward is then earned).
    virtual void show_rewarded_video(std::function<void(bool completed)> on_complete) = 0;
};

// The scene's advertising service (the stand-in, made on first use).
AdService& ads(Scene& scene);

}  // namespace vc
