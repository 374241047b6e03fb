#pragma once
// A scripted player of the hero's powers ("--play powers", in the sandbox): it turns into the
// football with the "Football" control, rolls the ball forward and right into the street props,
// turns back, then flies with the "Fly" control towards an aim point raised by looking up, and
// lands with the same control; last, put beside a climbable wall, it holds "Space" for a wall run.
// It feeds the input layer only (but for that one move to the wall), as the devices would, so the
// same run is seen in a window and headless; the summary tells what the powers did.
#include <string>

#include "platform/core/Component.h"

namespace vc {
class Engine;
}

namespace content {

class ScriptedPowers : public vc::Component {
public:
    // Set for the whole run ("--play powers"): the sandbox gets this script instead of its walk
    // and fight.
    static inline bool enabled = false;

    // What the run saw.
    float flight_peak = 0.0f;    // highest the hero rose above its take-off, units
    float landed_height = 0.0f;  // above the take-off at the end
    bool landed = false;         // standing on something at the end, not flying
    float ball_rolled = 0.0f;    // ground distance the ball rolled
    float ball_seconds = 0.0f;   // seconds the ball was out
    int props_loose = 0;         // street props no longer held in place
    bool back_on_foot = false;   // the hero came back from the ball
    bool wall_touched = false;   // put beside a climbable wall, the body touched it
    bool wall_on_right = false;  // and the side rays put it on the right
    float wall_run_rise = 0.0f;  // highest the wall run lifted the hero
    bool done = false;

    void update() override;
    void on_disable() override;

    // "powers=done flight_peak=... landed=... football_s=... ball_rolled=... props_loose=n/m
    // back_on_foot=yes wall_run=right wall_run_rise=...", or empty without the script.
    static std::string summary(vc::Engine& engine);

private:
    void release();
    float elapsed_ = 0.0f;
    float take_off_y_ = 0.0f;
    float wall_y_ = 0.0f;
    int step_ = 0;
};

}  // namespace content
