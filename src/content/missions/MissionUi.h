#pragma once
// The screens of the story: the mission controller with its destination marker (an arrow with
// the distance), the dialogue box (backdrop, typed line, next button), the guidance panel
// (typed hint, continue button), the mission-passed panel (text, continue button), the objective
// label and the wanted level's star image. One canvas above the hero's HUD.
namespace vc {
class Button;
class GameObject;
class Image;
class RichLabel;
class Scene;
}  // namespace vc

namespace missions {
class Mission_Generic_System;
class Mission_Guide_panel;
}  // namespace missions

namespace content::missions {

struct MissionUi {
    ::missions::Mission_Generic_System* system = nullptr;
    vc::GameObject* canvas = nullptr;
    vc::GameObject* marker = nullptr;
    vc::GameObject* dialogue_backdrop = nullptr;
    vc::Button* next_button = nullptr;
    vc::GameObject* guide_panel = nullptr;
    ::missions::Mission_Guide_panel* guide = nullptr;
    vc::Button* guide_continue = nullptr;
    vc::GameObject* passed_panel = nullptr;
    vc::Button* passed_continue = nullptr;
    vc::RichLabel* objective = nullptr;    // the kill counter
    vc::RichLabel* steal_count = nullptr;  // the car lot's counter (removed once the lot is full)
    vc::Image* stars = nullptr;
};

// Call inside a build scope; the controller's chain is filled by the caller.
MissionUi build_mission_ui(vc::Scene& scene);

}  // namespace content::missions
