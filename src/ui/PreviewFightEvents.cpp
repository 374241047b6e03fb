/*
 * Binds handlers with an empty body to the fight event names on the given component, so the events
 * find a receiver there and change nothing.
 */
#include "ui/PreviewFightEvents.h"

namespace ui {

void bind_ignored_fight_events(vc::Component& component, PreviewEvents which) {
    static constexpr const char* kEvents[] = {
        "LeftPunchHitAnim",        "LeftPunchHitRoundAnim",   "Hit_Rabbit_Punch_Left",    "RightPunchHitAnim",
        "Right_Punch_Overhand",    "Hit_Rabbit_Punch_Right",  "LeftKickMidHitAnim",       "LeftKickMidComboHitAnim",
        "RightKickUpperHitAnim",   "RightKickMidHitAnim",     "RightKickDownHitAnim",     "RightKickLowRoundHitAnim",
        "Hit_Right_Kick_Uppercut", "Left_Punch_Sound_Effect", "Right_Punch_Sound_Effect", "Left_Kick_Sound_Effect",
        "Right_Kick_Sound_Effect",
    };
    // The handler accepts the event's argument and drops it, so one form fits events with or
    // without a useful value.
    for (const char* e : kEvents) component.bind(e, vc::OperationTable::Fn([](const vc::OpArg&) {}));
    // With CombosOnly these two names stay unbound, so a component whose model plays the finishers
    // has to ask for WithFinishers.
    if (which == PreviewEvents::WithFinishers) {
        for (const char* e : {"Superpunch_Right", "Mid_kickRound_left"})
            component.bind(e, vc::OperationTable::Fn([](const vc::OpArg&) {}));
    }
}

}  // namespace ui
