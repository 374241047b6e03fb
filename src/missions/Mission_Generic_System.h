#pragma once
// The one controller of the story's mission chain. It knows the missions in story order, keeps
// each one's cleared flag in its own save file ("<mission_name>.dat" in the data folder), walks
// the chain past cleared missions when the scene starts, completes the current mission when an
// objective or a dialogue says so (reward into the balance, the mission-passed panel), and points
// the player at the current destination with a marker that sticks to a frame at 90 % of the
// half-screen when the destination is out of view. It also owns the label dialogues type into.
//
// A save file that exists but is refused (damaged, truncated, another record) is set aside under
// another name, logged with the reason, and the mission's file is written anew from the designer
// value; nothing of a refused file is ever applied.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Weak.h"
#include "platform/serial/NrbfRecord.h"

namespace vc {
class Camera;
class GameObject;
class RichLabel;
class UiElement;
}  // namespace vc

namespace missions {

// One mission of the chain, filled by designers; the array order is the story order.
struct Missions {
    std::string mission_name;  // also the name of its save file
    int mission_number = 0;    // for the designers only
    bool mission_cleared = false;
    int mission_clear_reward = 0;
    vc::GameObject* current_misssion_gameobject = nullptr;
    vc::GameObject* Next_misssion_gameobject = nullptr;
};

class Mission_Generic_System : public vc::Component {
public:
    static constexpr const char* kDefaultPassedMessage = "Congratulations \n Mission Passed \n";
    // The record in a mission save file.
    static const vc::NrbfLayout& serialized_data();

    // The first controller created; the mission marker other parts reach.
    static inline vc::Weak<Mission_Generic_System> instance;

    // Designer values.
    std::vector<Missions> missions;
    vc::GameObject* mission_pass_panel = nullptr;
    vc::Weak<vc::RichLabel> mission_pass_things_text;
    std::string mission_passed_message;
    vc::Weak<vc::RichLabel> textmesh_display;
    vc::Weak<vc::GameObject> destiny_point_selected;
    vc::Weak<vc::RichLabel> distance_to_destination;
    vc::Weak<vc::UiElement> myRectTransform;
    vc::Vec3 offset{0.0f};

    // Run-time state.
    vc::Camera* mainCamera = nullptr;
    bool loaded = false;
    int getting_score = 0;
    vc::Vec3 screencenter{0.0f};
    vc::Vec3 screenBounds{0.0f};
    float angle = 0.0f, cos = 0.0f, sin = 0.0f, n = 0.0f;

    Mission_Generic_System();
    void awake() override;
    void late_update() override;
    void on_destroy() override;

    void Mission_Complete();
    void Load(const std::string& filename);
    void Save_ALL(const std::string& filename, bool cleared);

    // Where the marker goes for a projected point p (pixels from the bottom-left, z the depth in
    // front of the camera) on a screen of `screen` pixels: p itself when it is on screen, else on
    // the 90 % frame along the line from the centre toward it.
    static vc::Vec2 marker_position(vc::Vec3 p, const vc::Vec2& screen);
    // The marker's object (shown while a destination is set).
    vc::GameObject* marker_object() const;
    // Points the marker at `destination` and shows it; null clears the destination and hides it.
    void set_destination(vc::GameObject* destination);

    // Index of the current mission (the first not cleared), or -1 when all are cleared.
    int current_mission() const;

private:
    // Empty when `filename` makes a usable save file name, else why not (logged once per name).
    std::string file_problem(const std::string& filename) const;
    void apply_cleared(const std::string& filename);
};

}  // namespace missions
