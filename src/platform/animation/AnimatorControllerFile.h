#pragma once
// Animation controllers authored as JSON files (under data/), loaded with vc::DataFile and
// checked whole at load: a bad file gives one message naming the file and the fault, e.g.
//   data/animation/hero.json: layer "Base": transition from "Grounded" to "Jmup": unknown state "Jmup"
//   data/animation/hero.json: "layers[0].states[2].lenght": unknown key
// The format (every key not marked optional is required):
//   { "name": "hero",
//     "parameters": [ {"name": "Forward", "type": "float|bool|int|trigger", "default": 0 (optional)} ],
//     "layers": [ { "name": "Base", "weight": 1 (opt), "upper_body": false (opt), "default_state": "Grounded" (opt),
//       "states": [ { "name": "Grounded", "length": 1.0 (opt, seconds), "loop": true (opt), "speed": 1 (opt),
//                     "speed_parameter": "" (opt), "pose": "locomotion" (opt, see pose_kind_name),
//                     "pose_parameter": "Forward" (opt),
//                     "root_motion": {"velocity": [0, 0, 1.4], "yaw_rate": 0, "velocity_parameter": "Forward",
//                                     "yaw_parameter": "Turn"} (opt, each key optional),
//                     "events": [ {"time": 0.25 | "seconds": 0.3, "function": "walksound",
//                                  "arg": 10 | 1.5 | "text" (opt)} ] (opt),
//                     "behaviours": ["reloading_Exit_Behaviour"] (opt) } ],
//       "transitions": [ { "from": "Grounded" | "*" (any state), "to": "Airborne",
//                          "conditions": [ {"parameter": "OnGround",
//                                           "mode": "true|false|trigger|greater|less|equals|not_equal",
//                                           "threshold": 0 (for comparisons)} ] (opt),
//                          "exit_time": 0.9 (opt), "duration": 0.1 (opt, seconds), "offset": 0 (opt),
//                          "can_transition_to_self": false (opt) } ] (opt) } ] }
// State behaviours are named in the file and made from the table the caller passes; a name the
// table lacks is a fault.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/animation/AnimatorController.h"

namespace vc {

// Named state-behaviour factories that controller files may attach to states.
class StateBehaviourTable {
public:
    void add(const std::string& name, StateBehaviourFactory factory) { factories_[name] = std::move(factory); }
    template <class T>
    void add(const std::string& name) {
        add(name, [] { return std::make_unique<T>(); });
    }
    const StateBehaviourFactory* find(const std::string& name) const {
        auto it = factories_.find(name);
        return it == factories_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, StateBehaviourFactory> factories_;
};

struct AnimatorControllerLoad {
    std::shared_ptr<const AnimatorController> controller;  // null on a fault
    std::string error;                                     // "<file>: <fault>"
    bool ok() const { return controller != nullptr; }
};

class AnimatorControllerFile {
public:
    static AnimatorControllerLoad load(const std::filesystem::path& path,
                                       const StateBehaviourTable* behaviours = nullptr);
    // `relative` is resolved against the game's data folder (vc::game_data_root()).
    static AnimatorControllerLoad load_data(const std::string& relative,
                                            const StateBehaviourTable* behaviours = nullptr);
    // Text already in memory; `name` stands for the file in messages.
    static AnimatorControllerLoad parse(const std::string& text, const std::string& name,
                                        const StateBehaviourTable* behaviours = nullptr);
};

}  // namespace vc
