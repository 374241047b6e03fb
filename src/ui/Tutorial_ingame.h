#pragma once
// The in-game tutorial of the hero mode's first play: explanation steps shown one at a time in a
// panel that pauses the game. A step's continue button unpauses, remembers the step as seen (its
// `save_key` stored under itself) and shows the step's guidance marker on the control to use next;
// using that control hides the marker and asks for the next panel (next_tutorial). A step whose
// marker is named "complete" ends the tutorial for good ("Tutorial_ingame" = "1") and hands over
// to the mission guidance. Steps already confirmed are skipped when the scene loads again.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}
namespace missions {
class Mission_Generic_System;
}

namespace ui {

class next_tutorial_guide_continue_btn;

class Tutorial_ingame : public vc::Component {
public:
    static constexpr const char* kCompleteMarker = "complete";
    static constexpr float kFirstPanelDelay = 1.3f;
    static constexpr float kSimpleStepDelay = 2.0f;

    // The tutorial is running (the hero, the market and the gun list check it).
    static inline bool tutorial_mode = false;
    // The first tutorial component created.
    static inline vc::Weak<Tutorial_ingame> tutorial_ingame_script;

    // Designer values.
    vc::Weak<vc::GameObject> main_tutorial_panel;
    std::vector<vc::Weak<vc::GameObject>> tuts;  // in order; each one's first child has the continue button
    vc::Weak<missions::Mission_Generic_System> missions_system;
    vc::Weak<vc::GameObject> Next_Destination;

    Tutorial_ingame();
    void awake() override;
    void start() override;

    void game_start_delay_panel();
    void continue_btn(const std::string& id);
    void continue_simple(const std::string& id);
    void next_tutorial(float time);

    // The controls' reactions to their guided actions. Each acts only in tutorial mode with
    // `marker` shown (true when it acted): it hides the marker, then asks the tutorial for its
    // next panel after `time` seconds, or shows the `next` marker.
    static bool guided_action_next_panel(vc::GameObject* marker, float time);
    static bool guided_action_next_marker(vc::GameObject* marker, vc::GameObject* next);

    // The continue button of step `i`; null when the step has none.
    next_tutorial_guide_continue_btn* step_button(std::size_t i) const;

private:
    void hide_panel_and_steps();
};

// On the continue button of a step.
class next_tutorial_guide_continue_btn : public vc::Component {
public:
    std::string save_key;
    vc::Weak<vc::GameObject> guidence_object_in_canvas;
};

}  // namespace ui
