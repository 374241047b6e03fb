#pragma once
// A mission character's dialogue. Each time the hero walks into its trigger, the next visit not
// yet played is told: the world stops (time scale 0), each line is typed one letter per displayed
// frame into the mission controller's dialogue label, and the next button appears when the line
// is whole. After the visit's last line the mission moves on to the visit's next destination
// (shown and marked), or, for a last visit whose destination is named "Complete", the mission is
// complete; then the world runs again and the dialogue's own object is hidden until a script
// shows it for the next visit.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace vc {
class Button;
class GameObject;
}  // namespace vc

namespace missions {

class Mission_Generic_System;

struct dialogues_and_destinations {
    std::vector<std::string> dialogues;
    vc::GameObject* Next_Destination = nullptr;
    bool destination_covered = false;
};

class Generic_Dialogues : public vc::Component {
public:
    static constexpr const char* kCompleteName = "Complete";

    std::vector<dialogues_and_destinations> dialogue_destination;
    Mission_Generic_System* missions_system = nullptr;
    vc::Button* btn = nullptr;
    vc::GameObject* dialogues_bg_img = nullptr;
    int index = 0;
    std::vector<std::string> dialogues_selected;

    Generic_Dialogues();
    void awake() override;
    void on_trigger_enter(vc::Collider& other) override;

    void Next_Dialogue();
    vc::Routine Type();
    // A visit is being told (its lines are on screen).
    bool playing() const { return playing_; }

private:
    dialogues_and_destinations* first_uncovered();
    void clear_label();
    bool playing_ = false;
    vc::RoutineId typing_ = 0;
};

}  // namespace missions
