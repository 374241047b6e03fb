#pragma once
// The guidance panel: a one-message box. Each time its object is shown the world stops and
// `guide_text` is typed one letter per displayed frame into `guide_show_text`; the continue
// button closes it and lets the world run again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
class RichLabel;
}  // namespace vc

namespace missions {

class Mission_Guide_panel : public vc::Component {
public:
    std::string guide_text;
    vc::Weak<vc::RichLabel> guide_show_text;

    Mission_Guide_panel();
    void on_enable() override;
    void continue_btn();
    vc::Routine Type_writer(std::string text);

    // Writes `text` and shows the panel (typed afresh when it is already up).
    void show(const std::string& text);
    // The same for the panel component on `panel_object`.
    static void show_on(vc::GameObject* panel_object, const std::string& text);

private:
    vc::RoutineId typing_ = 0;
};

}  // namespace missions
