/*
 * Sweeps for obstacles on its own share of the frames and tells the car when the answer changes.
 */
#include "city/car_sensor.h"

#include "city/main_car_ai_script.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace city {

// The turn number runs on across sensors, spreading the sweeps over the frames: with `check_every`
// 3, sensor 4 looks when the frame number modulo 3 is 1.
void car_sensor::awake() {
    static int next_turn = 0;
    turn = next_turn++;
}

void car_sensor::update() {
    // Police cars brake by their own rules; the hero brakes for himself.
    if (!car || car->check_player || car->police_car) return;
    if (check_every > 1 &&
        static_cast<int>(time().frame_count() % static_cast<std::uint64_t>(check_every)) != turn % check_every)
        return;
    const vc::Rigidbody* own = car->car_rigidbody;
    bool now = false;
    const auto hits = scene().system<vc::PhysicsWorld>().sphere_cast_all(transform().position(), radius,
                                                                         transform().forward(), reach, mask);
    for (const vc::RaycastHit& h : hits) {
        // The car's own body lies within reach of the sweep and must not count as an obstacle.
        if (h.rigidbody && h.rigidbody == own) continue;
        now = true;
        break;
    }
    if (now == blocked) return;
    blocked = now;
    if (blocked)
        car->BrakeApply();
    else
        car->No_Brake();
}

// Forgetting the last report makes an obstacle met after re-enabling count as a change, so the car
// is told to brake again.
void car_sensor::on_disable() {
    blocked = false;
}

}  // namespace city
