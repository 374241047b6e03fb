#pragma once
// Starting cash: every start of a scene that holds one adds 80000 to the stored balance and
// shows the new balance. The first one created is class-wide (`cash`); the money pick-ups write
// into its label.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Label;
}

namespace hero {

class Cash_Manager : public vc::Component {
public:
    static constexpr int kStartingCash = 80000;
    static vc::Weak<Cash_Manager> cash;

    int score = 0;
    vc::Weak<vc::Label> score_text;  // designer

    void awake() override;
    void start() override;
};

}  // namespace hero
