#pragma once
// The five-star wanted level, beside the population manager on its object: the offence counter
// with its thresholds, the star image's fill, the countdown that every raise restarts and that
// clears the level at once, and the police routine that takes officers (army men at five stars)
// from the manager's police pool and places them at pavement nodes out of the camera's view,
// armed and sent at the hero. The level and its counters are the manager's class-wide values;
// the characters report offences through the scene's combat links, which this installs.
#include "foundation/AI_Types.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
class Transform;
}  // namespace vc

namespace city {

class AI_Manager;

class Police_Five_Stars : public vc::Component {
public:
    // One row of the level table: the counter value that makes the next offence raise the level,
    // and what the new level shows and waits.
    struct Rise {
        int threshold;
        five_star_police next;
        float fill;
        float countdown;
    };
    static Rise rise_from(five_star_police level);
    // The fill and countdown of a rise to `level` (one to five stars).
    static Rise rise_to(five_star_police level);
    static constexpr float kFifthStarRepeat = 20.0f;  // countdown after each offence at five stars

    // The first one created (the scene's wanted level).
    static inline vc::Weak<Police_Five_Stars> instance;

    AI_Manager* manager = nullptr;  // on the same object, taken at creation

    // Police routines started so far, and placements made (for summaries and tests).
    int routines_started = 0;
    int officers_placed = 0;

    void awake() override;
    void on_destroy() override;

    void police_five_stars();
    void star_change_first();
    void star_change_second();
    void star_change_third();
    void star_change_fourth();
    void star_change_fifth();
    vc::Routine Update_police_ai();
    void Create_police_man_intelligently(vc::Transform& node);
    void Create_police_cars_smartly(vc::Transform& node);
    // The countdown, run by the manager each frame after its pedestrian passes.
    void countdown();

    Police_Five_Stars();

private:
    void set_level(const Rise& rise);
    void start_police_routine();
    void set_fill(float amount);
    void clear_level();
};

}  // namespace city
