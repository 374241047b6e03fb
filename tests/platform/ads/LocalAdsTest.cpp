// The advertising stand-in: immediate completion in headless runs, and in the windowed
// presentation a full-screen panel that takes touches and completes the video in real time,
// also while the game's time scale is 0.
#include <gtest/gtest.h>

#include "platform/ads/LocalAds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "support/TestSupport.h"

namespace {

struct Presentation {
    explicit Presentation(vc::AdPresentation p) { vc::LocalAds::presentation = p; }
    ~Presentation() { vc::LocalAds::presentation = vc::AdPresentation::Immediate; }
};

TEST(LocalAds, HeadlessCompletesEveryVideoAtOnceAndCountsTheCalls) {
    vctest::World world;
    vc::AdService& ads = vc::ads(world.scene());
    ads.set_consent(false);
    ads.initialize();
    int completed = 0;
    ads.show_rewarded_video([&](bool ok) { completed += ok ? 1 : 100; });
    ads.show_interstitial();
    EXPECT_EQ(completed, 1);
    auto& local = world.scene().system<vc::LocalAds>();
    EXPECT_EQ(local.rewarded_videos_shown, 1);
    EXPECT_EQ(local.interstitials_shown, 1);
    EXPECT_TRUE(local.consent_answered);
    EXPECT_FALSE(local.consent_personalised);
    EXPECT_TRUE(local.initialized);
    EXPECT_FALSE(local.showing());
}

TEST(LocalAds, TheWindowedPanelCoversTheScreenAndCompletesInRealTime) {
    Presentation overlay(vc::AdPresentation::Overlay);
    vctest::World world;
    auto& local = world.scene().system<vc::LocalAds>();
    int completed = 0;
    local.show_rewarded_video([&](bool ok) { completed += ok ? 1 : 0; });
    EXPECT_TRUE(local.showing());
    world.engine->time().set_time_scale(0.0f);  // the world frozen: the advertisement still plays
    world.run(30);
    EXPECT_TRUE(local.showing());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(world.scene().system<vc::UiSystem>().is_over_ui(vc::Vec2(640.0f, 360.0f)))
        << "the panel must take the touches meant for the game behind it";
    world.run(70);
    EXPECT_FALSE(local.showing());
    EXPECT_EQ(completed, 1);
    world.run(5);
    EXPECT_EQ(world.scene().find("AdvertisementOverlay"), nullptr);
}

}  // namespace
