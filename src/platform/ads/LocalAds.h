#pragma once
// The local stand-in for the advertising SDK, one per scene. Headless runs and tests (the
// default presentation) complete every advertisement at once. The windowed game sets the
// Overlay presentation: each advertisement then covers the screen with a plain full-screen
// "Advertisement" panel for `overlay_seconds` of real time (it takes every touch meanwhile), and a
// rewarded video reports completion when the panel closes. Nothing is fetched or sent anywhere.
#include <functional>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Weak.h"

namespace vc {

class GameObject;
class Label;

enum class AdPresentation { Immediate, Overlay };

class LocalAds : public SceneSystem, public AdService {
public:
    // Chosen by the executable for the whole run (windowed: Overlay).
    static inline AdPresentation presentation = AdPresentation::Immediate;
    static inline float overlay_seconds = 1.5f;

    explicit LocalAds(Scene& scene) : SceneSystem(scene) {}

    void set_consent(bool personalised) override {
        consent_answered = true;
        consent_personalised = personalised;
    }
    void initialize() override { initialized = true; }
    void show_interstitial() override;
    void show_rewarded_video(std::function<void(bool completed)> on_complete) override;

    // What the game asked for so far (tests and the headless summary read these).
    int interstitials_shown = 0;
    int rewarded_videos_shown = 0;
    bool consent_answered = false;
    bool consent_personalised = false;
    bool initialized = false;
    bool showing() const { return overlay_.get() != nullptr; }

    int order() const override { return 40; }
    void late_update(float dt) override;
    void shutdown() override;

private:
    void open_overlay(bool rewarded);
    void close_overlay();

    Weak<GameObject> overlay_;
    Weak<Label> countdown_;
    float remaining_ = 0.0f;
    std::vector<std::function<void(bool)>> waiting_;  // rewarded videos on screen, in order
};

}  // namespace vc
