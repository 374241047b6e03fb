/*
 * Runs the mission chain from saved flags to completion and places the destination marker. awake
 * goes through the missions in list order, loading each flag or writing the designer value when no
 * file could be used. Mission_Complete takes the first uncleared entry, saves it, pays the reward
 * and swaps the mission objects. set_destination chooses the target that late_update projects and
 * marker_position keeps on the screen. loaded carries Load's outcome back to awake and is reset by
 * the next Load, so it has to be read straight after the call.
 */
#include "missions/Mission_Generic_System.h"

#include <cmath>
#include <filesystem>

#include "foundation/Money.h"
#include "hero/Player_Tps_Controller.h"
#include "missions/Mission_Death_Report.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/serial/SaveFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiElement.h"

namespace missions {

namespace {
constexpr const char* kEnding = ".dat";
}

// Load checks files against this layout, so the record and field names that Save_ALL writes must
// stay equal to these.
const vc::NrbfLayout& Mission_Generic_System::serialized_data() {
    static const vc::NrbfLayout layout{"serialized_data", {{"mission_clear_data", vc::NrbfType::Boolean}}};
    return layout;
}

Mission_Generic_System::Mission_Generic_System() {
    bind("Mission_Complete", &Mission_Generic_System::Mission_Complete);
}

// Load and Save_ALL return silently on a problem and awake does the logging, which keeps it to one
// warning per listed mission.
std::string Mission_Generic_System::file_problem(const std::string& filename) const {
    if (engine().data_dir().empty()) return "no data folder: mission progress is not kept";
    if (std::string bad = vc::SaveFolder::check_name(filename + kEnding); !bad.empty())
        return "mission \"" + filename + "\" has no save file: " + bad;
    return {};
}

void Mission_Generic_System::awake() {
    if (!instance) instance.reset(this);
    Mission_Death_Report::install(scene());
    mainCamera = vc::Camera::main(scene());
    for (const Missions& m : missions) {
        if (std::string bad = file_problem(m.mission_name); !bad.empty()) {
            engine().log().warn(bad);
            continue;
        }
        Load(m.mission_name);
        // False means the file was missing or has been moved aside. A refused file that could not
        // be moved reports true, so it is not overwritten here.
        if (!loaded) Save_ALL(m.mission_name, m.mission_cleared);
    }
}

void Mission_Generic_System::on_destroy() {
    if (instance.get() == this) instance.reset();
}

void Mission_Generic_System::Load(const std::string& filename) {
    loaded = false;
    if (!file_problem(filename).empty()) return;
    vc::SaveFolder folder(engine().data_dir());
    const std::string file = filename + kEnding;
    const vc::SaveFolder::ReadResult r = folder.read(file, &serialized_data());
    if (r.status == vc::SaveFolder::ReadResult::Status::Missing) return;
    if (r.status == vc::SaveFolder::ReadResult::Status::Refused) {
        // Kept for a look under another name; the mission counts as never saved.
        std::string moved;
        if (std::string why = folder.set_aside(file, moved); !why.empty()) {
            // Leave it alone rather than overwrite what could not be kept; the mission plays from its
            // designer state for this run.
            engine().log().warn("mission save refused (" + r.error + ") and left in place: " + why);
            loaded = true;
            return;
        }
        engine().log().warn("mission save refused (" + r.error + "); set aside as " + moved + ", written anew");
        return;
    }
    loaded = true;
    // A stored false changes nothing, which leaves the designer's state standing.
    if (r.record.get_bool("mission_clear_data")) apply_cleared(filename);
}

// List order matters when awake replays several cleared missions. If A leads to B and B to C, with
// A and B cleared, A shows B's object, then B hides it again and shows C's.
void Mission_Generic_System::apply_cleared(const std::string& filename) {
    for (Missions& m : missions) {
        if (m.mission_name != filename) continue;
        if (m.current_misssion_gameobject) m.current_misssion_gameobject->set_active(false);
        m.mission_cleared = true;
        if (m.Next_misssion_gameobject) m.Next_misssion_gameobject->set_active(true);
    }
}

void Mission_Generic_System::Save_ALL(const std::string& filename, bool cleared) {
    if (std::string bad = file_problem(filename); !bad.empty()) return;
    vc::NrbfRecord record;
    record.class_name = "serialized_data";
    record.add_bool("mission_clear_data", cleared);
    if (std::string why = vc::SaveFolder(engine().data_dir()).write(filename + kEnding, record); !why.empty())
        engine().log().warn(why);
}

int Mission_Generic_System::current_mission() const {
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (!missions[i].mission_cleared) return static_cast<int>(i);
    }
    return -1;
}

void Mission_Generic_System::Mission_Complete() {
    const int i = current_mission();
    if (i < 0) return;
    Missions& m = missions[static_cast<std::size_t>(i)];
    m.mission_cleared = true;
    Save_ALL(m.mission_name, true);

    getting_score = Money::add(m.mission_clear_reward);
    if (auto* hero = ::hero::Player_Tps_Controller::tps_controller.get()) hero->show_score_or_money();

    // The conditional produces a temporary string, and binding it to a const reference keeps it
    // alive until the function ends.
    const std::string& message =
        mission_passed_message.empty() ? std::string(kDefaultPassedMessage) : mission_passed_message;
    if (auto* text = mission_pass_things_text.get())
        text->text = message + std::to_string(m.mission_clear_reward) + " $";
    if (mission_pass_panel) mission_pass_panel->set_active(true);
    set_destination(nullptr);
    if (m.current_misssion_gameobject) m.current_misssion_gameobject->set_active(false);
    if (m.Next_misssion_gameobject) m.Next_misssion_gameobject->set_active(true);
}

vc::GameObject* Mission_Generic_System::marker_object() const {
    vc::UiElement* e = myRectTransform.get();
    return e ? &e->game_object() : nullptr;
}

void Mission_Generic_System::set_destination(vc::GameObject* destination) {
    destiny_point_selected.reset(destination);
    if (vc::GameObject* marker = marker_object()) marker->set_active(destination != nullptr);
}

// On a 1000 by 500 screen the point (1500, 500, 10) is off screen. Relative to the centre it is
// (1000, 250), so m is 0.25 and b is (450, 225). The top edge gives (900, 225), which is wider
// than 450, so the right edge gives (450, 112.5) and the result is (950, 362.5).
vc::Vec2 Mission_Generic_System::marker_position(vc::Vec3 p, const vc::Vec2& screen) {
    if (p.z > 0.0f && p.x > 0.0f && p.x < screen.x && p.y > 0.0f && p.y < screen.y) return vc::Vec2{p.x, p.y};
    if (p.z < 0.0f) p = -p;
    const vc::Vec3 c{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    p -= c;
    const float a = std::atan2(p.y, p.x) - 1.5707964f;
    const float co = std::cos(a);
    const float si = -std::sin(a);
    // Because a is turned back by a quarter, co is the sine and si the cosine of the direction,
    // making m its slope y / x.
    const float m = co / si;
    const vc::Vec3 b = c * 0.9f;
    // The sign of co tells the upper half from the lower, so the line is first cut at the frame's
    // top or bottom edge.
    if (co > 0.0f) {
        p = vc::Vec3{b.y / m, b.y, 0.0f};
    } else {
        p = vc::Vec3{-b.y / m, -b.y, 0.0f};
    }
    // A shallow line meets that edge beyond the frame's side; it is cut at the side instead, with
    // the height taken from the slope.
    if (p.x > b.x) {
        p = vc::Vec3{b.x, b.x * m, 0.0f};
    } else if (p.x < -b.x) {
        p = vc::Vec3{-b.x, -b.x * m, 0.0f};
    }
    return vc::Vec2{p.x + c.x, p.y + c.y};
}

void Mission_Generic_System::late_update() {
    vc::GameObject* destination = destiny_point_selected.get();
    if (!destination) return;
    if (!mainCamera) mainCamera = vc::Camera::main(scene());
    if (!mainCamera) return;
    const vc::Vec3 target = destination->transform().position();
    if (auto* label = distance_to_destination.get()) {
        // Measured to the destination itself, while the marker below is placed at target + offset.
        const float d = glm::length(target - mainCamera->transform().position());
        label->text = std::to_string(std::lround(d));
    }
    const vc::Vec2 screen{static_cast<float>(mainCamera->pixel_width()),
                          static_cast<float>(mainCamera->pixel_height())};
    const vc::Vec3 p = mainCamera->world_to_screen_point(target + offset);
    const vc::Vec2 at = marker_position(p, screen);
    // Kept for the designers' inspection, as the placement computes them.
    screencenter = vc::Vec3{screen * 0.5f, 0.0f};
    screenBounds = screencenter * 0.9f;
    if (vc::UiElement* marker = myRectTransform.get()) {
        vc::Canvas* canvas = marker->canvas();
        const vc::Vec2 units = canvas ? canvas->screen_to_canvas(at) : at;
        // Zero anchors make the position count from the lower left corner, the same origin
        // marker_position uses.
        marker->anchor_min = marker->anchor_max = vc::Vec2{0.0f};
        marker->anchored_position = units;
    }
}

}  // namespace missions
