#pragma once
// The game's pause flag. While it is set the hero, the city characters and the cars freeze
// without any change to the time scale; the menus, offers and tutorial panels set and clear it.
// One value for the whole run.
namespace vc {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace vc

class Pause_functionality {
public:
    static inline bool pause = false;

    // The freeze every paused body shares, called first in its per-frame logic: while paused it
    // stops the animator, makes the body kinematic, switches the agent off, notes `pause_once` and
    // returns true (the caller skips the rest of its frame). On the first frame after the pause it
    // switches them back on once; `thaw_body` false keeps the body kinematic (a hero at the wheel).
    // Any part may be null.
    static bool freeze_while_paused(bool& pause_once, vc::Animator* animator, vc::Rigidbody* body,
                                    vc::NavMeshAgent* agent = nullptr, bool thaw_body = true);
};
