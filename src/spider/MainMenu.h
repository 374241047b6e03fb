#pragma once
// The spider mode's menu: consent and start-up of the advertising service at creation, the play
// button that slides the two menu panels off screen and then shows the loading screen of the
// story scene, the button that plays the menu's cut-scene, three outside links and quitting.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class UiElement;
}

namespace spider {

class MainMenu : public vc::Component {
public:
    // Names of the outside links (settings) the three link buttons open.
    static constexpr const char* kStorePageLink = "store_page";
    static constexpr const char* kOtherAppsLink = "other_apps";
    static constexpr const char* kPrivacyPolicyLink = "privacy_policy";

    vc::Weak<vc::UiElement> Upper, Lower;
    vc::Weak<vc::GameObject> loading, cutscene, menu;

    MainMenu();
    void awake() override;

    void Menu();
    void loads();
    void cutt();
    void sceneCut();
    void rateUS();
    void MoreApps();
    void PP();
    void Exit();

private:
    void open_link(const char* name);
};

}  // namespace spider
