#pragma once
// What a mission character's death tells the mission scripts on its object: an
// enemy_death_mission_based completes the mission (or, on an army man, shows the way to the
// boss); otherwise a Give_player_target_to_enemy_mission_based counts the death at its group's
// judge; and, either way, a Delegate_Creator_mission_based raises the all-enemies-died event.
// Installed in the scene's combat links by every mission script that listens, so the health
// component needs no knowledge of the missions.
namespace vc {
class Scene;
}
namespace combat {
class Generic_Health_System;
}

namespace missions {

class Mission_Death_Report {
public:
    static void install(vc::Scene& scene);
    static void report(combat::Generic_Health_System& health);
};

}  // namespace missions
