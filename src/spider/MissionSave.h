#pragma once
// The menu of the second story chain: its play button restores the furthest of the chain's five
// scenes from their flags in the store (each later flag overriding the earlier ones) and brings
// the on-screen controls out a moment later. Flags are compared exactly, case included.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace spider {

class MissionSave : public vc::Component {
public:
    static constexpr const char* kFirst = "First";
    static constexpr const char* kSecond = "second";
    static constexpr const char* kThird = "third";
    static constexpr const char* kFourth = "fourth";
    static constexpr const char* kFifth = "fifth";
    static constexpr const char* kStorePageLink = "store_page";
    static constexpr const char* kOtherAppsLink = "other_apps";

    std::string first, seconds, third, fourth, fifth;  // read from the store at creation
    vc::Weak<vc::GameObject> _first, second, env, menuPanel, _startDia;
    vc::Weak<vc::GameObject> level1, level2, level3, level4, level5;
    vc::Weak<vc::GameObject> controls, lastscene, points, enjoyfree;

    MissionSave();
    void awake() override;

    void Menu();
    void _controls();
    void rateUS();
    void MoreApps();
    void Exit();

private:
    void open_link(const char* name);
};

}  // namespace spider
