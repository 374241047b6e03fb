#pragma once
// The judge of a kill-the-men group: counts its members' deaths and, 2 seconds after the last,
// hides the objective label and completes the mission with the long closing message.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
class RichLabel;
}  // namespace vc
namespace combat {
class Generic_Health_System;
}

namespace missions {

class Mission_Generic_System;

class multiple_enemy_death_judge_mission_based : public vc::Component {
public:
    static constexpr const char* kClosingMessage =
        "Congratulations \n Mission Passed \n LVL +1\n You are now in a threat of 'IRON VULTURE' \n Story will be "
        "continue from here \n Wait for the second part\n Dont forget to say some words about this game session \n "
        "Thankyou for playing this game :)\n";

    std::vector<combat::Generic_Health_System*> enemy_health;
    Mission_Generic_System* mission = nullptr;
    vc::Weak<vc::RichLabel> win_text;
    vc::Weak<vc::GameObject> kill_people_text_off;  // may be gone by the time the group is down
    int count = 0;                                  // deaths counted

    multiple_enemy_death_judge_mission_based();
    void mission_pass();
    void little_late();
};

}  // namespace missions
