#include "missions/Mission_Guide_panel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RichLabel.h"

namespace missions {

Mission_Guide_panel::Mission_Guide_panel() {
    bind("continue_btn", &Mission_Guide_panel::continue_btn);
}

void Mission_Guide_panel::on_enable() {
    time().set_time_scale(0.0f);
    // Typing appends; a fresh showing starts from an empty label.
    if (vc::RichLabel* label = guide_show_text.get()) label->text.clear();
    typing_ = start_routine(Type_writer(guide_text));
}

vc::Routine Mission_Guide_panel::Type_writer(std::string text) {
    for (char ch : text) {
        if (vc::RichLabel* label = guide_show_text.get()) label->text.push_back(ch);
        co_await vc::next_frame();
    }
}

void Mission_Guide_panel::continue_btn() {
    time().set_time_scale(1.0f);
    if (vc::RichLabel* label = guide_show_text.get()) label->text.clear();
    stop_routine(typing_);
    game_object().set_active(false);
}

void Mission_Guide_panel::show(const std::string& text) {
    guide_text = text;
    // Showing types the text; a panel already up is shown afresh so the new text is typed.
    if (game_object().active_self()) game_object().set_active(false);
    game_object().set_active(true);
}

void Mission_Guide_panel::show_on(vc::GameObject* panel_object, const std::string& text) {
    if (!panel_object) return;
    if (auto* panel = panel_object->get_component<Mission_Guide_panel>()) panel->show(text);
}

}  // namespace missions
