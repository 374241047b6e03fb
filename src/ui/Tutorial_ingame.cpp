/*
 * The tutorial alternates between two states: game_start_delay_panel pauses the game and shows the
 * first step whose key is not saved, and a continue button saves a key, hides the steps and
 * unpauses. The next step is found from the saved keys and not from a counter, so the order of
 * `tuts` and the ids the buttons pass decide what comes next. After continue_btn the next panel
 * waits for a guided action on a control; after continue_simple it is scheduled directly.
 */
#include "ui/Tutorial_ingame.h"

#include "foundation/Pause_functionality.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace ui {

Tutorial_ingame::Tutorial_ingame() {
    bind("game_start_delay_panel", &Tutorial_ingame::game_start_delay_panel);
    // These three take a value from the caller, so a lambda unpacks the argument before the call.
    bind("continue_btn", [this](const vc::OpArg& a) { continue_btn(a.as_string()); });
    bind("continue_simple", [this](const vc::OpArg& a) { continue_simple(a.as_string()); });
    bind("next_tutorial", [this](const vc::OpArg& a) { next_tutorial(a.as_float()); });
}

void Tutorial_ingame::awake() {
    // Only an empty reference is filled, so a second tutorial component does not take over the
    // guided actions.
    if (!tutorial_ingame_script) tutorial_ingame_script.reset(this);
}

void Tutorial_ingame::start() {
    // An empty string means the tutorial was not finished. The flag is static and outlives the
    // scene, so it is worked out again at each start.
    tutorial_mode = Save_Playerpref::Get_Save_string(foundation::keys::kTutorialIngame).empty();
    if (tutorial_mode) invoke("game_start_delay_panel", kFirstPanelDelay);
}

// Null also covers an index past the end, a missing step and a first child without the button
// component, so callers test the result before using it.
next_tutorial_guide_continue_btn* Tutorial_ingame::step_button(std::size_t i) const {
    if (i >= tuts.size() || !tuts[i]) return nullptr;
    vc::Transform& step = tuts[i]->transform();
    if (step.child_count() == 0) return nullptr;
    return step.child(0).game_object().get_component<next_tutorial_guide_continue_btn>();
}

void Tutorial_ingame::game_start_delay_panel() {
    for (std::size_t i = 0; i < tuts.size(); ++i) {
        next_tutorial_guide_continue_btn* b = step_button(i);
        if (b && Save_Playerpref::Get_Save_string(b->save_key).empty()) {
            tuts[i]->set_active(true);
            // Stopping at the first unseen step keeps the others hidden: with the keys of steps 0
            // and 1 saved, step 2 is shown.
            break;
        }
    }
    if (main_tutorial_panel) main_tutorial_panel->set_active(true);
    Pause_functionality::pause = true;
}

void Tutorial_ingame::hide_panel_and_steps() {
    if (main_tutorial_panel) main_tutorial_panel->set_active(false);
    for (auto& t : tuts) {
        if (t) t->set_active(false);
    }
}

void Tutorial_ingame::continue_btn(const std::string& id) {
    Pause_functionality::pause = false;
    // The id has to equal the step's save_key, because game_start_delay_panel looks for that key;
    // with another id the same step would come again.
    Save_Playerpref::Save_string(id, id);
    for (std::size_t i = 0; i < tuts.size(); ++i) {
        // The current step is recognised by being active, so this search has to run before
        // hide_panel_and_steps switches the steps off.
        if (!tuts[i] || !tuts[i]->active_self()) continue;
        if (next_tutorial_guide_continue_btn* b = step_button(i); b && b->guidence_object_in_canvas)
            b->guidence_object_in_canvas->set_active(true);
        break;
    }
    hide_panel_and_steps();
}

void Tutorial_ingame::continue_simple(const std::string& id) {
    Pause_functionality::pause = false;
    Save_Playerpref::Save_string(id, id);
    for (std::size_t i = 0; i < tuts.size(); ++i) {
        if (!tuts[i] || !tuts[i]->active_self()) continue;
        next_tutorial_guide_continue_btn* b = step_button(i);
        // The name of the guidance object marks the last step; here the object is only read, not
        // shown as continue_btn does.
        if (b && b->guidence_object_in_canvas && b->guidence_object_in_canvas->name() == kCompleteMarker) {
            Save_Playerpref::Save_string(foundation::keys::kTutorialIngame, "1");
            tutorial_mode = false;
            if (main_tutorial_panel) main_tutorial_panel->set_active(false);
            if (missions_system) missions_system->set_destination(Next_Destination.get());
            // The tutorial's own object goes off last, after the destination is handed over, and
            // the return skips the scheduling of another panel.
            game_object().set_active(false);
            return;
        }
    }
    hide_panel_and_steps();
    // A continue_simple step has no control to use next, so the following panel is scheduled here
    // while the tutorial is unfinished.
    if (Save_Playerpref::Get_Save_string(foundation::keys::kTutorialIngame).empty())
        invoke("game_start_delay_panel", kSimpleStepDelay);
}

void Tutorial_ingame::next_tutorial(float time) {
    invoke("game_start_delay_panel", time);
}

bool Tutorial_ingame::guided_action_next_panel(vc::GameObject* marker, float time) {
    if (!tutorial_mode || !marker || !marker->active_self()) return false;
    // Hiding the marker also makes the action count once: the next use of the control finds it
    // inactive and returns false.
    marker->set_active(false);
    // Without a living tutorial component no panel is scheduled, but the result is still true
    // because the marker was used up.
    if (Tutorial_ingame* t = tutorial_ingame_script.get()) t->next_tutorial(time);
    return true;
}

bool Tutorial_ingame::guided_action_next_marker(vc::GameObject* marker, vc::GameObject* next) {
    if (!tutorial_mode || !marker || !marker->active_self()) return false;
    marker->set_active(false);
    if (next) next->set_active(true);
    return true;
}

}  // namespace ui
