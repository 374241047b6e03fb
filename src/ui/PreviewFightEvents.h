#pragma once
// The hero's fight animation events, as the market's preview model fires them when it plays the
// hero's combos: the preview components accept them so that they reach nothing, and do nothing.
#include "platform/core/Component.h"

namespace ui {

enum class PreviewEvents {
    CombosOnly,     // the blows, hits and swing sounds of the combo sets
    WithFinishers,  // also "Superpunch_Right" and "Mid_kickRound_left"
};

void bind_ignored_fight_events(vc::Component& component, PreviewEvents which);

}  // namespace ui
