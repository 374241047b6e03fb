/*
 * Holds the menu's actions, bound by name so that they can be called from outside and by invoke.
 * Menu and cutt only schedule their follow-up steps, loads and sceneCut, so that something can
 * finish on screen first. The three link actions share open_link, which looks the address up in
 * the engine's settings.
 */
#include "spider/MainMenu.h"

#include <string>

#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "spider/StoryHelpers.h"

namespace spider {

MainMenu::MainMenu() {
    bind("Menu", &MainMenu::Menu);
    bind("loads", &MainMenu::loads);
    bind("cutt", &MainMenu::cutt);
    bind("sceneCut", &MainMenu::sceneCut);
    bind("rateUS", &MainMenu::rateUS);
    bind("MoreApps", &MainMenu::MoreApps);
    bind("PP", &MainMenu::PP);
    bind("Exit", &MainMenu::Exit);
}

void MainMenu::awake() {
    vc::AdService& ads = vc::ads(scene());
    ads.set_consent(true);
    ads.initialize();
}

void MainMenu::Menu() {
    slide(scene(), Upper, vc::Vec2(0.0f, 140.0f), 0.5f);
    slide(scene(), Lower, vc::Vec2(0.0f, -130.0f), 0.5f);
    // The slides take 0.5 seconds, so the loading screen appears 0.1 seconds after they end. A
    // longer slide needs a longer delay here.
    invoke("loads", 0.6f);
}

void MainMenu::loads() {
    set_active(loading, true);
}

void MainMenu::cutt() {
    invoke("sceneCut", 0.4f);
}

void MainMenu::sceneCut() {
    set_active(cutscene, true);
    set_active(menu, false);
}

void MainMenu::open_link(const char* name) {
    const auto it = engine().outside_links.find(name);
    // A missing entry and an empty address are treated alike: the name is logged and nothing is
    // opened.
    if (it == engine().outside_links.end() || it->second.empty()) {
        engine().log().write(std::string("no outside link set for ") + name);
        return;
    }
    engine().open_url(it->second);
}

void MainMenu::rateUS() {
    open_link(kStorePageLink);
}

void MainMenu::MoreApps() {
    open_link(kOtherAppsLink);
}

void MainMenu::PP() {
    open_link(kPrivacyPolicyLink);
}

void MainMenu::Exit() {
    engine().quit();
}

}  // namespace spider
