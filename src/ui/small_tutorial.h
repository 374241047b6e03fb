#pragma once
// A one-shot tip on a trigger volume in the city: the hero (tag "Player") walking in freezes the
// game (time scale 0) and shows the tip's panel; the panel's button (off_tutorial) lets the game
// run again and switches the volume off, so each tip shows once per scene load.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
}

namespace ui {

class small_tutorial : public vc::Component {
public:
    vc::Weak<vc::GameObject> small_tutorial_panel;

    small_tutorial();
    void on_trigger_enter(vc::Collider& other) override;
    void off_tutorial();
};

}  // namespace ui
