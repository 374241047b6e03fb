#pragma once
// On each member of a kill-the-men group: shows the objective label and, half a second after
// creation, sets the member (and its neighbours within 30 units) on the hero. Its death is
// counted by the group's judge on `multi_enemy_count_judge`.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
class RichLabel;
}  // namespace vc

namespace missions {

class Give_player_target_to_enemy_mission_based : public vc::Component {
public:
    static constexpr const char* kObjective = "Kill All 3 Men";

    vc::GameObject* multi_enemy_count_judge = nullptr;
    vc::Weak<vc::RichLabel> kill_people_text;

    Give_player_target_to_enemy_mission_based();
    void awake() override;
    void late();

private:
    vc::GameObject* player = nullptr;
};

}  // namespace missions
