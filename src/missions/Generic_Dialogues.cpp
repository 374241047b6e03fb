/*
 * Plays a mission character's visits in list order, one per accepted trigger entry. The trigger
 * copies the first uncovered visit's lines into dialogues_selected, Type writes the line at index
 * into the mission controller's label while the time scale is 0, and the button calls
 * Next_Dialogue, which starts Type on the following line or closes the visit. Closing marks the
 * visit covered, hands its destination to the mission controller, restores time scale 1 and hides
 * this object. playing_ spans the whole visit, so a second entry cannot restart it.
 */
#include "missions/Generic_Dialogues.h"

#include "foundation/GameTags.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"

namespace missions {

Generic_Dialogues::Generic_Dialogues() {
    bind("Next_Dialogue", &Generic_Dialogues::Next_Dialogue);
}

void Generic_Dialogues::awake() {
    if (btn) btn->on_click.add(*this, "Next_Dialogue");
}

dialogues_and_destinations* Generic_Dialogues::first_uncovered() {
    for (dialogues_and_destinations& d : dialogue_destination) {
        if (!d.destination_covered) return &d;
    }
    return nullptr;
}

void Generic_Dialogues::clear_label() {
    if (missions_system) {
        if (vc::RichLabel* label = missions_system->textmesh_display.get()) label->text.clear();
    }
}

void Generic_Dialogues::on_trigger_enter(vc::Collider& other) {
    if (playing_ || !other.game_object().compare_tag(foundation::tags::kPlayer)) return;
    dialogues_and_destinations* visit = first_uncovered();
    if (!visit || visit->dialogues.empty()) return;
    dialogues_selected = visit->dialogues;
    index = 0;
    playing_ = true;
    // The typed text is appended, and the button appears only when the label equals the line.
    clear_label();
    typing_ = start_routine(Type());
}

vc::Routine Generic_Dialogues::Type() {
    time().set_time_scale(0.0f);
    if (dialogues_bg_img) dialogues_bg_img->set_active(true);
    if (index < 0 || index >= static_cast<int>(dialogues_selected.size())) co_return;
    // Held as a copy, since the routine resumes over many frames and dialogues_selected may be
    // cleared in between.
    const std::string line = dialogues_selected[static_cast<std::size_t>(index)];
    vc::RichLabel* label = missions_system ? missions_system->textmesh_display.get() : nullptr;
    for (char ch : line) {
        if (label) {
            label->text.push_back(ch);
            // For the line "Go", the text "G" does not match yet and "Go" does, so the button
            // shows together with the last letter.
            if (label->text == line && btn) btn->game_object().set_active(true);
        }
        co_await vc::next_frame();
    }
}

void Generic_Dialogues::Next_Dialogue() {
    // The next button may be shared by every dialogue of the chain: only the one telling a visit
    // answers it.
    if (!playing_) return;
    if (btn) btn->game_object().set_active(false);
    // With three lines, index 0 and 1 advance and 2 falls through to the close. The cast makes an
    // empty list give -1 instead of a wrapped size.
    if (index < static_cast<int>(dialogues_selected.size()) - 1) {
        ++index;
        clear_label();
        // Two routines running at once would mix their letters in the one label.
        stop_routine(typing_);
        typing_ = start_routine(Type());
        return;
    }
    stop_routine(typing_);
    if (dialogues_and_destinations* visit = first_uncovered()) {
        visit->destination_covered = true;
        if (visit->Next_Destination) {
            visit->Next_Destination->set_active(true);
            if (missions_system) missions_system->set_destination(visit->Next_Destination);
        }
        // Comparing addresses works because first_uncovered returns a pointer into
        // dialogue_destination itself.
        const bool last = visit == &dialogue_destination.back();
        if (last && visit->Next_Destination && visit->Next_Destination->name() == kCompleteName && missions_system) {
            missions_system->Mission_Complete();
            missions_system->set_destination(nullptr);
        }
    }
    index = 0;
    time().set_time_scale(1.0f);
    if (dialogues_bg_img) dialogues_bg_img->set_active(false);
    if (btn) btn->game_object().set_active(false);
    clear_label();
    playing_ = false;
    dialogues_selected.clear();
    game_object().set_active(false);
}

}  // namespace missions
